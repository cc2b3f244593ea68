// The window starts only where it can be seen: SDL's offscreen driver,
// which SDL takes by itself where it finds no display, only when
// SDL_VIDEODRIVER asks for it; otherwise a German message for the user.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "window_fixture.h"

namespace {

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(WindowStart, TheOffscreenDriverOnlyWhenAskedFor) {
    const ScopedEnv no_x11("DISPLAY", nullptr);
    const ScopedEnv no_wayland("WAYLAND_DISPLAY", nullptr);
    struct Case {
        const char* asked;  // SDL_VIDEODRIVER, or null
        bool opens;
    };
    for (const Case& c : {Case{nullptr, false}, Case{"offscreen", true}, Case{"x11,offscreen", true}}) {
        const ScopedEnv driver("SDL_VIDEODRIVER", c.asked);
        const std::string name = c.asked != nullptr ? c.asked : "(not set)";
        try {
            platform::WindowBackend window;
            EXPECT_TRUE(c.opens) << name << ": a window nobody sees";
        } catch (const std::runtime_error& refused) {
            EXPECT_FALSE(c.opens) << name << ": " << refused.what();
            EXPECT_NE(std::string(refused.what()).find("Kein Bildschirm für das Fenster"), std::string::npos)
                << refused.what();
        }
    }
}
