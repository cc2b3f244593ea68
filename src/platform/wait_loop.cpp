/*
 * The blocking waits share one loop: check whether the run ended, draw, then sleep in poll_input
 * until the deadline or, where asked, a key. The derived backend supplies those steps and fills
 * the key queue that read_key_raw takes from. Clock, kept texts and speech are passed on to the
 * host functions and the speech module.
 */
#include "platform/wait_loop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/host_clock.h"
#include "platform/host_state.h"

namespace platform {

double PolledBackend::now() const { return monotonic_seconds(); }

double PolledBackend::seconds_since_midnight() { return host_seconds_since_midnight(); }
std::string PolledBackend::date_text() { return host_date_text(); }
std::string PolledBackend::time_text() { return host_time_text(); }
std::string PolledBackend::kept_text(const std::string& name) { return host_kept_text(name); }
void PolledBackend::keep_text(const std::string& name, const std::string& text) { host_keep_text(name, text); }

std::string PolledBackend::speech_off_reason() { return speech_.off_reason(); }

void PolledBackend::speak(const std::string& text, int words_per_minute) {
    Backend::speak(text, words_per_minute);  // kept for repeat_speech
    speech_.speak(text, words_per_minute);
}

bool PolledBackend::speaking() { return speech_.speaking(); }
void PolledBackend::stop_speech() { speech_.stop(); }

bool PolledBackend::key_waiting() {
    check_ended();
    if (keys_.empty()) poll_input(0);
    check_ended();
    return !keys_.empty();
}

RawKey PolledBackend::read_key_raw() {
    // With no deadline the loop returns only once a key is queued, so front() is valid; an ended
    // run leaves by exception.
    wait_until(std::numeric_limits<double>::infinity(), true);
    const RawKey key = keys_.front();
    keys_.pop_front();
    return key;
}

void PolledBackend::wait(double seconds) { wait_until(now() + seconds, false); }

bool PolledBackend::wait_for_key(double seconds) { return wait_until(now() + seconds, true); }

bool PolledBackend::wait_until(double deadline, bool for_key) {
    for (;;) {
        check_ended();
        draw();
        if (for_key && !keys_.empty()) return true;
        const double remaining = deadline - now();
        if (!(remaining > 0)) break;  // also for a NaN wait
        // Rounded up, so 0.4 ms left sleeps 1 ms instead of spinning with timeout 0. The cap comes
        // before the cast because infinity fits no int.
        const double remaining_ms = std::ceil(remaining * 1000.0);
        poll_input(static_cast<int>(std::min<double>(remaining_ms, std::max(1, longest_sleep_ms()))));
    }
    check_ended();
    return !keys_.empty();
}

}  // namespace platform
