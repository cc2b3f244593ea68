#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "platform/file_faults.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/file_chooser.h"
#include "shell/error_trap.h"
#include "shell/login_period.h"
#include "state/folders.h"
#include "state/login_results.h"
#include "state/pupil_paths.h"
#include "screen/screen_images.h"
#include "screen/windows.h"
#include "shell/program.h"
#include "support/scenario.h"

namespace {

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The idle screen after the start-up: the work area cleared, the hint
// on row 25 and the first poll's clock and timers.
const std::string kIdleScreen =
    "   Programm   Diktat   Lückentexte   Rechnen                   │10:15:02│  F 0  \n" +
    [] { std::string rows; for (int r = 2; r <= 24; ++r) rows += blanks(80) + "\n"; return rows; }() +
    "   ESC aktiviert Menü" + blanks(42) + " │ 0: 1 │  0: 0  ";

TEST(Program, StartsAndWaitsInIdle) {
    test::Scenario scenario;
    scenario.one_pupil();
    // The loading second, a key for the logo, the login's two lists (half a
    // second each), then one poll of the key reader.
    scenario.wait(1).key("Enter").wait(1.1);
    ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.rows(1, 25), kIdleScreen);
    EXPECT_EQ(scenario.attr(12, 40), 113) << "blue on light grey";
    EXPECT_EQ(scenario.attr(25, 10), 31) << "hint line in the bar colours";
    EXPECT_EQ(scenario.image_files(), std::vector<std::string>{"SCREEN01.IMG"});
    EXPECT_NEAR(scenario.backend().total_waited(), 1 + 0.5 + 0.5 + 0.5 + 0.1, 1e-9)
        << "the loading message, the configuration, the project and the pupil list, one poll";
}

TEST(Program, ImageOneHoldsTheScreenFoundAtStart) {
    test::Scenario scenario;
    platform::video().memory[0] = 'C';
    scenario.run_program();
    EXPECT_EQ(platform::read_file("\\SCREEN01.IMG", false)[7], 'C');
}

TEST(Program, AnyKeyRedrawsAndEscapeWithoutChoiceComesBack) {
    test::Scenario scenario;
    scenario.one_pupil();
    scenario.key("Enter");  // ends the logo screen
    scenario.type("x").key("F1").key("ESC").key("ESC").wait(2);
    ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.last_step(), "step 6 (wait 2 s)");
    EXPECT_EQ(scenario.text(25, 1, 21), "   ESC aktiviert Menü");
    EXPECT_EQ(scenario.image_files(), std::vector<std::string>{"SCREEN01.IMG"});
}

TEST(Program, QuitRestoresEveryImage) {
    test::Scenario scenario;
    const auto at_start = platform::video().memory;
    scenario.key("Enter");  // closes the title window
    ASSERT_EQ(scenario.run([] {
        save_screen();  // as the start-up does
        open_window(2, 4, 2, 20);  // a window closed again
        close_window();
        open_window(3, 4, 3, 20);  // two left open by an abandoned command
        open_window(5, 4, 5, 20);
        quit_program();
    }), test::Ending::Finished);
    EXPECT_TRUE(scenario.image_files().empty());
    EXPECT_EQ(platform::video().memory, at_start);
}

// A real file failure while the program starts (the login separator goes to
// a pupil's log that cannot be written) shows its messages and ends in idle.
struct TrapCase {
    std::string name;
    std::function<void(test::Scenario&, const std::string& log)> prepare;  // log: ANNA's log, host path
    std::vector<std::string> messages;
};

std::vector<TrapCase> trap_cases() {
    return {
        {"missing folder", [](test::Scenario& s, const std::string&) {
             std::filesystem::remove_all(s.data_folder() + "/" + test::Scenario::kPupilFolder);
         }, {"Kann Ordner nicht finden!", "Suchte "}},
        {"a link out", [](test::Scenario&, const std::string& log) { std::filesystem::create_symlink("/etc/passwd", log); },
         {"Zugriff verboten! Schreibschutz aktiviert?"}},
        {"disk full", [](test::Scenario&, const std::string&) { platform::inject_failure_once(ENOSPC, "ANNA.log"); },
         {"Kann nicht speichern. Platte ist voll!"}},
        {"drive not ready", [](test::Scenario&, const std::string&) { platform::inject_failure_once(ENXIO, "ANNA.log"); },
         {"Kann nicht auf Diskette zugreifen!"}},
        {"media error", [](test::Scenario&, const std::string&) { platform::inject_failure_once(EIO, "ANNA.log"); },
         {"Datei defekt!"}},
        {"internal fault", [](test::Scenario&, const std::string&) { platform::inject_failure_once(EINVAL, "ANNA.log"); },
         {"Die folgende Fehlermeldung bitte an mich weiterleiten!", " - Programmfehler:  51"}},
    };
}

bool row_shows(const test::Scenario& s, int row, const std::string& text) {
    return s.row(row).find(text) != std::string::npos;
}

TEST(ErrorTrap, EveryFailureShowsItsMessagesAndReturnsToIdle) {
    for (const TrapCase& c : trap_cases()) {
        SCOPED_TRACE(c.name);
        // Each message box waits for its key; after the last, idle.
        for (std::size_t answered = 0; answered <= c.messages.size(); ++answered) {
            test::Scenario scenario;
            scenario.one_pupil();
            c.prepare(scenario, scenario.data_folder() + "/" + test::Scenario::kPupilFolder + "ANNA.log");
            scenario.key("Enter");  // ends the logo screen
            for (std::size_t k = 0; k < answered; ++k) scenario.key("Enter");
            ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
            if (answered < c.messages.size()) {
                EXPECT_TRUE(row_shows(scenario, 12, c.messages[answered])) << scenario.row(12);
                EXPECT_EQ(scenario.text(25, 1, 35), "   ← → ↓ ↑  P D L R  -  ESC beendet") << "the bar and its hint stand behind the message";
            } else {
                EXPECT_EQ(scenario.text(25, 1, 21), "   ESC aktiviert Menü");
                EXPECT_EQ(scenario.rows(2, 24), [] { std::string r; for (int i = 2; i <= 24; ++i) r += blanks(80) + (i < 24 ? "\n" : ""); return r; }());
                EXPECT_EQ(scenario.image_files(), std::vector<std::string>{"SCREEN01.IMG"});
            }
        }
    }
}

// A failure before the login still leaves timers that count from the start
// of the program, not from midnight.
TEST(ErrorTrap, TimersCountFromTheStartAfterAFailedStartUp) {
    test::Scenario scenario;
    scenario.one_pupil();
    std::filesystem::remove(scenario.data_folder() + "/timbo.cfg");
    std::filesystem::create_directory(scenario.data_folder() + "/timbo.cfg");  // cannot be read
    scenario.key("Enter").wait(2);  // the message, then idle
    ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(25, 1, 21), "   ESC aktiviert Menü");
    EXPECT_EQ(scenario.text(25, 64, 8), " │ 0: 3 ") << "the loading second and the two of the script";
}

TEST(ErrorTrap, MissingFolderNamesThePupilFolder) {
    test::Scenario scenario;
    scenario.one_pupil();
    std::filesystem::remove_all(scenario.data_folder() + "/" + test::Scenario::kPupilFolder);
    scenario.key("Enter").key("Enter");  // the logo, the first message
    scenario.run_program();
    EXPECT_EQ(PupilFolder, scenario.program_folder() + "\\projekte\\KL2A\\schueler\\");
    EXPECT_TRUE(row_shows(scenario, 12, "Suchte " + cp437::to_utf8(PupilFolder))) << scenario.row(12);
}

// A class folder the project lacks is the folder the message names.
TEST(ErrorTrap, AMissingClassFolderIsNamedAsSuch) {
    test::Scenario scenario;
    scenario.as_data_folder().one_pupil();
    ASSERT_EQ(scenario.run(start_login_period), test::Ending::Finished);
    ClassFolder = "Klasse3";
    int number = 0;
    try {
        scenario.run([] { choose_text_file("*.LUE"); });
    } catch (const platform::FileError& failure) {
        number = failure.number;
    }
    ASSERT_EQ(number, platform::error::kPathNotFound);
    scenario.key("Enter");  // the first message
    ASSERT_EQ(scenario.run([number] { error_trap(number); }), test::Ending::ScriptExhausted);
    EXPECT_TRUE(row_shows(scenario, 12, "Suchte " + cp437::to_utf8(ProjectFolder) + "Klasse3\\")) << scenario.row(12);
}

TEST(ErrorTrap, FailureInsideTheTrapEndsTheProgram) {
    test::Scenario scenario;
    platform::set_image_folder(scenario.data_folder() + "/fehlt");  // no image can be saved
    EXPECT_THROW(scenario.run_program(), platform::FileError);
}

}  // namespace
