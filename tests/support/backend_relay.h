// A backend that passes every call on to another one: a test derives from
// it and overrides only the call it watches or steps into.
#pragma once

#include <string>

#include "platform/platform.h"

namespace test {

class BackendRelay : public platform::Backend {
public:
    explicit BackendRelay(platform::Backend& inner) : inner_(inner) {}

    bool key_waiting() override { return inner_.key_waiting(); }
    platform::RawKey read_key_raw() override { return inner_.read_key_raw(); }
    void discard_keys() override { inner_.discard_keys(); }
    double seconds_since_midnight() override { return inner_.seconds_since_midnight(); }
    std::string date_text() override { return inner_.date_text(); }
    std::string time_text() override { return inner_.time_text(); }
    void wait(double seconds) override { inner_.wait(seconds); }

protected:
    platform::Backend& inner_;
};

}  // namespace test
