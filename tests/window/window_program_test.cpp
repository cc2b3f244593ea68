// The whole program in the window: from the logo, by a real key event,
// through the login to the idle screen, then the window closed; and the
// window closed in the middle of a drill.
#include <gtest/gtest.h>

#include "shell/program.h"
#include "support/scenario.h"
#include "window_fixture.h"

namespace {

void close_window(SDL_Window* window) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&close);
}

// Plays the pupil: looks at the screen whenever the program looks for a
// key, and presses keys or closes the window as SDL events. With
// into_drill, the pupil starts the times-table drill from idle and closes
// the window at its first task.
class Pupil : public platform::WindowBackend {
public:
    Pupil(test::Scenario& s, const platform::WindowOptions& o, bool into_drill)
        : WindowBackend(o), s_(s), into_drill_(into_drill) {}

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
    bool saw_task = false;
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
            if (!into_drill_) return close_window(sdl_window());
            test::press(SDLK_ESCAPE);
            test::type_text("r");
            test::type_text("k");
        } else if (saw_idle && !saw_task && hint.find("beendet Eingabe") != std::string::npos) {
            saw_task = true;
            close_window(sdl_window());
        }
    }
    test::Scenario& s_;
    bool into_drill_;
};

// Runs the program in the pupil's window; the exit status it ends with,
// or -1 when it did not end by the window.
int run_in(test::Scenario& s, Pupil& pupil) {
    platform::install_backend(&pupil);
    int status = -1;
    try {
        run_program();
    } catch (const platform::RunEnded& end) {
        status = end.exit_status();
    }
    platform::install_backend(&s.backend());
    return status;
}

platform::WindowOptions small_cells() {
    test::use_offscreen_video();
    platform::WindowOptions options;
    options.cell_width = 8;
    return options;
}

}  // namespace

TEST(WindowProgram, FromTheLogoToIdleAndClosed) {
    test::Scenario s;
    s.one_pupil();
    Pupil pupil(s, small_cells(), false);
    EXPECT_EQ(run_in(s, pupil), 0);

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

// Closed in the middle of an activity, the log ends with the activity's
// start, as after any end of the program there: whole records only.
TEST(WindowProgram, ClosedInADrillTheLogEndsWithTheDrillsStart) {
    test::Scenario s;
    s.one_pupil();
    Pupil pupil(s, small_cells(), true);
    EXPECT_EQ(run_in(s, pupil), 0);

    ASSERT_TRUE(pupil.saw_task);
    const std::string log = s.read(std::string(test::Scenario::kPupilFolder) + "ANNA.log");
    // Each record 75 characters and CR LF, nothing after the last one.
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(log.substr(at, end - at));
    EXPECT_EQ(at, log.size()) << log;
    ASSERT_EQ(lines.size(), 2u) << log;  // the date line and the drill's start
    for (const std::string& line : lines) EXPECT_EQ(line.size(), 75u) << line;
    const std::string& last = lines[1];
    EXPECT_NE(last.find("Einmaleins"), std::string::npos) << last;
    EXPECT_NE(last.find("Beginn"), std::string::npos) << last;
}
