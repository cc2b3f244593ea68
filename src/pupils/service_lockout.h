// The limit on wrong service codes: after three wrong codes in a row
// "Service ein" refuses for ten minutes. The count and the time of the
// refusal are kept for the user on this computer outside the data folder
// (platform::kept_text), so "Neuanmelden" and a new start do not reset
// them, and a pupil cannot change them in the data folder. Every wrong
// code and every refusal goes into the pupil's log under "Service", with
// the time and never the code.
#pragma once

#include <string>

inline constexpr int kWrongCodesAllowed = 3;
inline constexpr long kRefusalSeconds = 10 * 60;

// True, after a plain message and a log record, while a refusal lasts.
bool service_refused();

// What a typed code was: right resets the count, wrong adds one (the third
// starts the refusal).
void note_service_code(bool right);

// The kept state read back: the wrong codes in a row and the start of the
// refusal as "MM-DD-YYYY hh:mm:ss" ("" when none).
struct ServiceLockState {
    int wrong = 0;
    std::string refused_at;
};
ServiceLockState read_service_lock();
