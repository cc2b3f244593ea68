// A teacher at the headless screen in service mode: the service number in
// the configuration, the code worked out from the time the password window
// shows, and a hook that acts at a chosen point of the key script (to make
// a file operation fail just there).
//
// Header only, like the drill pupil.
#pragma once

#include <functional>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "support/backend_relay.h"
#include "support/scenario.h"

namespace test {

// Three settings: the service number is the third by name.
inline constexpr const char* kServiceNumber = "2718";
inline const std::string kServiceConfig = std::string("a||b||c|") + kServiceNumber + "|";

// The code a teacher works out from the window's "Aktuelle Uhrzeit : hh:mm:ss"
// on row 12: the last two digits of hours + minutes + number. "" when the
// window is not there.
inline std::string code_from_window(const Scenario& s, const std::string& number = kServiceNumber) {
    const std::string row = s.row(12);
    const std::string label = "Aktuelle Uhrzeit : ";
    const std::size_t at = row.find(label);
    if (at == std::string::npos) return "";
    const std::string time = row.substr(at + label.size(), 8);
    const int last_two = (std::stoi(time.substr(0, 2)) + std::stoi(time.substr(3, 2)) + std::stoi(number)) % 100;
    return std::string(1, static_cast<char>('0' + last_two / 10)) + static_cast<char>('0' + last_two % 10);
}

// The program on the one pupil with the service number, the logo's key and
// the login; idle afterwards.
inline Scenario& started_for_service(Scenario& s) {
    s.one_pupil();
    s.write("timbo.cfg", kServiceConfig);
    s.wait(1).key("Enter");
    return s;
}

// The code for the password window that the keys of `to_window` reach
// from the start of the program: a first run stops at the window and
// reads its time. The clock is virtual, so a second run with the same
// keys sees the same time.
inline std::string code_for_run(const std::function<void(Scenario&)>& to_window) {
    Scenario dry;
    to_window(dry);
    dry.run_program();
    return code_from_window(dry);
}

// Passes every call to the scenario's backend; once the script has only
// `steps_left` steps after a key read, runs the action (once).
class KeyHook : public BackendRelay {
public:
    explicit KeyHook(platform::HeadlessBackend& keys) : BackendRelay(keys), keys_(keys) { platform::install_backend(this); }
    ~KeyHook() override { platform::install_backend(&keys_); }

    void at(std::size_t steps_left, std::function<void()> action) {
        steps_left_ = steps_left;
        action_ = std::move(action);
    }

    platform::RawKey read_key_raw() override {
        const platform::RawKey key = keys_.read_key_raw();
        if (action_ && keys_.steps_left() == steps_left_) {
            const auto action = std::move(action_);
            action_ = nullptr;
            action();
        }
        return key;
    }

private:
    platform::HeadlessBackend& keys_;
    std::size_t steps_left_ = 0;
    std::function<void()> action_;
};

}  // namespace test
