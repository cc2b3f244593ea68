// The whole program in the window: from the logo, by a real key event,
// through the login to the idle screen, then the window closed.
#include <gtest/gtest.h>

#include "shell/program.h"
#include "support/scenario.h"
#include "window_fixture.h"

namespace {

// Plays the pupil: looks at the screen whenever the program looks for a
// key, and presses keys or closes the window as SDL events.
class Pupil : public platform::WindowBackend {
public:
    Pupil(test::Scenario& s, const platform::WindowOptions& o) : WindowBackend(o), s_(s) {}

    bool key_waiting() override {
        look();
        return WindowBackend::key_waiting();
    }
    platform::RawKey read_key_raw() override {
        look();
        return WindowBackend::read_key_raw();
    }

    bool saw_logo = false;
    bool saw_idle = false;
    std::string logo_screen, idle_screen, idle_cell_mismatch;

private:
    void look() {
        const std::string hint = s_.row(25);
        if (!saw_logo && hint.find("Beliebige Taste drücken") != std::string::npos) {
            saw_logo = true;
            logo_screen = s_.rows(1, 25);
            test::press(SDLK_RETURN);
        } else if (saw_logo && !saw_idle && hint.find("ESC aktiviert Menü") != std::string::npos) {
            saw_idle = true;
            idle_screen = s_.rows(1, 25);
            show();
            // The hint's first letter, drawn where it belongs.
            idle_cell_mismatch = test::cell_mismatch(*this, 25, 4, s_.ch(25, 4), s_.attr(25, 4));
            SDL_Event close{};
            close.type = SDL_WINDOWEVENT;
            close.window.event = SDL_WINDOWEVENT_CLOSE;
            close.window.windowID = SDL_GetWindowID(sdl_window());
            SDL_PushEvent(&close);
        }
    }
    test::Scenario& s_;
};

}  // namespace

TEST(WindowProgram, FromTheLogoToIdleAndClosed) {
    test::use_offscreen_video();
    test::Scenario s;
    s.one_pupil();
    platform::WindowOptions options;
    options.cell_width = 8;
    Pupil pupil(s, options);
    platform::install_backend(&pupil);
    EXPECT_THROW(run_program(), platform::RunEnded);
    platform::install_backend(&s.backend());

    ASSERT_TRUE(pupil.saw_logo);
    EXPECT_NE(pupil.logo_screen.find("Beliebige Taste drücken"), std::string::npos);
    ASSERT_TRUE(pupil.saw_idle) << pupil.logo_screen;
    EXPECT_NE(pupil.idle_screen.find("Programm"), std::string::npos) << pupil.idle_screen;  // the menu bar
    EXPECT_EQ(s.ch(25, 4), 'E');
    EXPECT_EQ(pupil.idle_cell_mismatch, "");
    // The login wrote its date line; the screen found at start is the one image.
    EXPECT_NE(s.read(std::string(test::Scenario::kPupilFolder) + "ANNA.log").find("====="), std::string::npos);
    EXPECT_EQ(s.image_files(), std::vector<std::string>{"SCREEN01.IMG"});
}
