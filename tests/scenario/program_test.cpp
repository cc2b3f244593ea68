#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/pupil_paths.h"
#include "screen/screen_images.h"
#include "screen/windows.h"
#include "shell/program.h"
#include "support/scenario.h"

namespace {

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The idle screen one second after start: the work area cleared, the hint
// on row 25 and the first poll's clock and timers.
const std::string kIdleScreen =
    "   Programm   Diktat   Lückentexte   Rechnen                   │10:15:01│  F 0  \n" +
    [] { std::string rows; for (int r = 2; r <= 24; ++r) rows += blanks(80) + "\n"; return rows; }() +
    "   ESC aktiviert Menü" + blanks(42) + " │ 0: 0 │  0: 1  ";

TEST(Program, StartsAndWaitsInIdle) {
    test::Scenario scenario;
    // The loading second, a key for the logo, then one poll of the key reader.
    scenario.wait(1).key("Enter").wait(0.1);
    ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.rows(1, 25), kIdleScreen);
    EXPECT_EQ(scenario.attr(12, 40), 113) << "blue on light grey";
    EXPECT_EQ(scenario.attr(25, 10), 31) << "hint line in the bar colours";
    EXPECT_EQ(scenario.image_files(), std::vector<std::string>{"SCREEN01.IMG"});
    EXPECT_NEAR(scenario.backend().total_waited(), 1.1, 1e-9) << "the loading message stands one second";
}

TEST(Program, ImageOneHoldsTheScreenFoundAtStart) {
    test::Scenario scenario;
    platform::video().memory[0] = 'C';
    scenario.run_program();
    EXPECT_EQ(platform::read_file("\\SCREEN01.IMG", false)[7], 'C');
}

TEST(Program, AnyKeyRedrawsAndEscapeWithoutChoiceComesBack) {
    test::Scenario scenario;
    scenario.type("x").key("F1").key("ESC").key("ESC").wait(2);
    ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.last_step(), "step 5 (wait 2 s)");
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
// a log that cannot be written) shows its messages and ends in idle.
struct TrapCase {
    std::string name;
    std::function<void(test::Scenario&)> prepare;  // sets LogFilePath
    std::vector<std::string> messages;
};

std::vector<TrapCase> trap_cases() {
    auto log_at = [](const std::string& relative) {
        return [relative](test::Scenario& s) { LogFilePath = s.program_folder() + "\\" + relative; };
    };
    return {
        {"missing folder", [](test::Scenario& s) {
             PupilFolder = s.program_folder() + "\\PROJEKTE\\2A\\SCHUELER\\";
             LogFilePath = PupilFolder + "ANNA.log";
         }, {"Kann Ordner nicht finden!", "Suchte "}},
        {"folder as file", [log_at](test::Scenario& s) {
             std::filesystem::create_directory(s.data_folder() + "/anna.log");
             log_at("ANNA.LOG")(s);
         }, {"Zugriff verboten! Schreibschutz aktiviert?"}},
        {"outside the data folder", [](test::Scenario&) { LogFilePath = "C:\\etc\\anna.log"; },
         {"Zugriff verboten! Schreibschutz aktiviert?"}},
        {"disk full", [log_at](test::Scenario& s) {
             std::filesystem::create_symlink("/dev/full", s.data_folder() + "/anna.log");
             log_at("anna.log")(s);
         }, {"Kann nicht speichern. Platte ist voll!"}},
        {"drive not ready", [log_at](test::Scenario& s) {
             const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = s.data_folder() + "/anna.log";
             path.copy(address.sun_path, sizeof address.sun_path - 1);
             ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             close(sock);
             log_at("anna.log")(s);
         }, {"Kann nicht auf Diskette zugreifen!"}},
        {"media error", [log_at](test::Scenario& s) {
             log_at("anna.log")(s);
             platform::inject_failure_once(EIO, "anna.log");
         }, {"Datei defekt!"}},
        {"internal fault", [log_at](test::Scenario& s) {
             log_at("anna.log")(s);
             platform::inject_failure_once(EINVAL, "anna.log");
         }, {"Die folgende Fehlermeldung bitte an mich weiterleiten!", " - Programmfehler:  51"}},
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
            c.prepare(scenario);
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

TEST(ErrorTrap, MissingFolderNamesThePupilFolder) {
    test::Scenario scenario;
    PupilFolder = scenario.program_folder() + "\\PROJEKTE\\2A\\SCHUELER\\";
    LogFilePath = PupilFolder + "ANNA.log";
    scenario.key("Enter").key("Enter");  // the logo, the first message
    scenario.run_program();
    EXPECT_TRUE(row_shows(scenario, 12, "Suchte " + cp437::to_utf8(PupilFolder))) << scenario.row(12);
}

TEST(ErrorTrap, FailureInsideTheTrapEndsTheProgram) {
    test::Scenario scenario;
    platform::set_image_folder(scenario.data_folder() + "/fehlt");  // no image can be saved
    EXPECT_THROW(scenario.run_program(), platform::FileError);
}

}  // namespace
