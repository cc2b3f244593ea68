// A backend that passes every call on to another one; tests derive from it
// and override only the call they watch or change.
#pragma once

#include "platform/platform.h"

namespace test {

class ForwardingBackend : public platform::Backend {
public:
    explicit ForwardingBackend(platform::Backend& inner) : inner_(inner) {}

    bool key_waiting() override { return inner_.key_waiting(); }
    bool wait_for_key(double seconds) override { return inner_.wait_for_key(seconds); }
    platform::RawKey read_key_raw() override { return inner_.read_key_raw(); }
    void discard_keys() override { inner_.discard_keys(); }
    double seconds_since_midnight() override { return inner_.seconds_since_midnight(); }
    std::string date_text() override { return inner_.date_text(); }
    std::string time_text() override { return inner_.time_text(); }
    void wait(double seconds) override { inner_.wait(seconds); }
    std::string kept_text(const std::string& name) override { return inner_.kept_text(name); }
    void keep_text(const std::string& name, const std::string& text) override { inner_.keep_text(name, text); }

protected:
    platform::Backend& inner_;
};

}  // namespace test
