// The error trap's messages for a file the program was refused: each names
// the file below the data folder and says what the teacher can do. The
// failures are real where the test machine can make them (a FIFO, a folder
// where a file should be, a lock another program holds) and made by the
// file layer's test hook where only modes would refuse (the tests run as
// root, which ignores them).
#include <sys/mount.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_faults.h"
#include "platform/files.h"
#include "support/lock_holder.h"
#include "support/data_tree.h"
#include "support/scenario.h"
#include "support/service_teacher.h"
#include "shell/program.h"
#include "state/pupil_paths.h"

namespace {

struct RefusalCase {
    std::string name;
    std::function<void(test::Scenario&)> prepare;
    std::vector<std::string> lines;  // the message window's lines, in order
};

const std::string kLog = "projekte\\KL2A\\schueler\\ANNA.log";

std::vector<RefusalCase> refusal_cases() {
    const auto log_path = [](test::Scenario& s) { return s.data_folder() + "/" + test::Scenario::kPupilFolder + "ANNA.log"; };
    return {
        {"the log is a FIFO",
         [=](test::Scenario& s) { ASSERT_EQ(::mkfifo(log_path(s).c_str(), 0666), 0); },
         {"Kann diese Datei nicht benutzen:", kLog, "Das ist keine gewöhnliche Datei, sondern ein Ordner oder Gerät."}},
        {"the log is a folder",
         [=](test::Scenario& s) { std::filesystem::create_directory(log_path(s)); },
         {"Kann diese Datei nicht benutzen:", kLog, "Das ist keine gewöhnliche Datei, sondern ein Ordner oder Gerät."}},
        {"the project list may not be read",
         [](test::Scenario&) { platform::inject_failure_once(EACCES, "projekte.dat"); },
         {"Kann diese Datei nicht lesen:", "projekte\\projekte.dat", "Dieser Zugang hat kein Leserecht dafür.",
          "Die Lehrkraft kann das Leserecht geben."}},
        // The login's write check lets the log pass; the separator's append
        // after it is refused.
        {"the log may not be written",
         [=](test::Scenario& s) {
             s.write(std::string(test::Scenario::kPupilFolder) + "ANNA.log", "");
             platform::inject_failure_at(2, EACCES, "ANNA.log");
         },
         {"Kann diese Datei nicht ändern:", kLog, "Dieser Zugang hat kein Schreibrecht dafür.",
          "Die Lehrkraft kann das Schreibrecht geben."}},
        {"the log may not be made", [](test::Scenario&) { platform::inject_failure_at(2, EACCES, "ANNA.log"); },
         {"Kann diese Datei nicht anlegen:", kLog, "Dieser Zugang darf im Ordner der Datei nichts anlegen.",
          "Die Lehrkraft kann das Schreibrecht für den Ordner geben."}},
        {"another workstation holds the log",
         [](test::Scenario& s) {
             s.write("timbo.cfg", "a||b||c||d||e||f|" + s.program_folder() + "|");  // shared mode
         },
         {"Kann diese Datei gerade nicht benutzen:", kLog, "Ein anderer Computer hält sie gesperrt.",
          "Bitte später noch einmal versuchen."}},
    };
}

// The message window's lines as the screen shows them, frame and blanks
// around them taken off.
std::vector<std::string> window_lines(const test::Scenario& s) {
    std::vector<std::string> lines;
    for (int r = 2; r <= 24; ++r) {
        const std::string row = s.row(r);
        const std::size_t left = row.find("│");
        const std::size_t right = row.rfind("│");
        if (left == std::string::npos || right == left) continue;
        std::string inside = row.substr(left + 3, right - left - 3);
        inside.erase(0, inside.find_first_not_of(' '));
        inside.erase(inside.find_last_not_of(' ') + 1);
        if (!inside.empty()) lines.push_back(inside);
    }
    return lines;
}

TEST(FileRefusals, EachRefusalNamesTheFileAndReturnsToIdle) {
    for (const RefusalCase& c : refusal_cases()) {
        SCOPED_TRACE(c.name);
        for (const bool answered : {false, true}) {
            test::Scenario scenario;
            scenario.one_pupil();
            c.prepare(scenario);
            std::unique_ptr<test::LockHolder> log_holder;
            if (c.name == "another workstation holds the log") {
                scenario.write(std::string(test::Scenario::kPupilFolder) + "ANNA.log", "");
                log_holder = std::make_unique<test::LockHolder>(scenario.data_folder() + "/" +
                                                                test::Scenario::kPupilFolder + "ANNA.log");
                ASSERT_TRUE(log_holder->holding);
            }
            scenario.key("Enter");  // ends the logo screen
            if (answered) scenario.key("Enter");
            ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
            platform::inject_failure_once(0);
            if (!answered) {
                EXPECT_EQ(window_lines(scenario), c.lines);
            } else {
                EXPECT_EQ(scenario.text(25, 1, 21), "   ESC aktiviert Menü");
                EXPECT_TRUE(window_lines(scenario).empty());
            }
        }
    }
}

// A pupil whose log or error list could not be written is not logged in:
// the window names what the teacher has to open up, nothing is written,
// and the login begins again (here the same pupil, who now may write).
TEST(FileRefusals, APupilWhoCannotSaveIsNotLoggedIn) {
    const struct {
        std::string name;
        bool log_exists;
        std::string shown;
    } cases[] = {
        {"a new log in a folder that may not be written", false, "projekte\\KL2A\\schueler\\"},
        {"a log that may not be written", true, "projekte\\KL2A\\schueler\\ANNA.log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool answered : {false, true}) {
            test::Scenario scenario;
            scenario.one_pupil();
            scenario.write("timbo.cfg", "");
            if (c.log_exists) scenario.write(std::string(test::Scenario::kPupilFolder) + "ANNA.log", "");
            const auto before = test::tree_of(scenario.data_folder());
            platform::inject_failure_once(EACCES, "ANNA.log");  // the host's answer to the write check
            scenario.key("Enter");  // the logo
            if (answered) scenario.key("Enter");
            ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
            if (!answered) {
                EXPECT_EQ(window_lines(scenario), (std::vector<std::string>{"Hier kann nichts gespeichert werden:", c.shown,
                                                                            "Dieser Zugang hat dort kein Schreibrecht.",
                                                                            "Bitte der Lehrkraft Bescheid sagen."}));
                EXPECT_EQ(scenario.text(25, 1, 26), "   Beliebige Taste drücken");
                EXPECT_EQ(LoggingActive, 0);
                EXPECT_EQ(PupilName, "");
                EXPECT_EQ(test::tree_of(scenario.data_folder()), before) << "nothing written for the pupil";
            } else {
                EXPECT_EQ(scenario.text(25, 1, 21), "   ESC aktiviert Menü") << "logged in on the second try";
                EXPECT_EQ(PupilName, "ANNA");
                EXPECT_EQ(scenario.read(std::string(test::Scenario::kPupilFolder) + "ANNA.log").size(), 77u)
                    << "one separator line: the refused try wrote none";
            }
        }
    }
}

TEST(FileRefusals, ServiceModeFromAnAccountThatMayNotChangeTheLists) {
    for (const bool answered : {false, true}) {
        test::Scenario scenario;
        test::started_for_service(scenario);
        scenario.key("ESC").key("P").key("E");  // "Service ein"
        if (answered) scenario.key("Enter");
        // The login's separator aside, the tree stays as it was.
        const auto without_log = [&] {
            auto tree = test::tree_of(scenario.data_folder(), true);
            tree.erase(std::string(test::Scenario::kPupilFolder) + "ANNA.log");
            return tree;
        };
        const auto before = without_log();
        {
            test::KeyHook hook(scenario.backend());
            hook.at(answered ? 1 : 0, [] { platform::inject_failure_once(EACCES, "projekte"); });
            ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
        }
        platform::inject_failure_once(0);
        if (!answered) {
            EXPECT_EQ(window_lines(scenario),
                      (std::vector<std::string>{"Die Listen können von diesem Zugang aus nicht geändert werden.",
                                                "Bitte mit dem Zugang der Lehrkraft am Computer anmelden."}));
            EXPECT_EQ(scenario.row(12).find("Aktuelle Uhrzeit"), std::string::npos) << "no password window";
        } else {
            EXPECT_EQ(scenario.text(25, 1, 21), "   ESC aktiviert Menü");
            EXPECT_EQ(scenario.row(1).find("Service"), std::string::npos) << "service mode stays off";
        }
        EXPECT_EQ(without_log(), before) << "nothing changed";
    }
}

// A share mounted read-only by mistake: no pupil could save anything. The
// program says so before the logo and ends with status 1.
TEST(FileRefusals, AReadOnlyDataFolderIsSaidAndTheProgramEnds) {
    for (const bool answered : {false, true}) {
        test::Scenario scenario;
        const std::string folder = scenario.data_folder();
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
            GTEST_SKIP() << "no read-only file system can be mounted here: " << std::strerror(errno);
        struct Unmount {
            std::string folder;
            ~Unmount() { ::umount2(folder.c_str(), MNT_DETACH); }
        } unmount{folder};
        if (answered) scenario.key("Enter");
        int status = -1;
        const test::Ending ending = scenario.run([&] { status = run_program(); });
        if (!answered) {
            EXPECT_EQ(ending, test::Ending::ScriptExhausted);
            EXPECT_EQ(window_lines(scenario),
                      (std::vector<std::string>{"Der Datenordner ist schreibgeschützt:", folder,
                                                "Hier kann TIMBO nichts speichern und wird beendet.",
                                                "Die Lehrkraft kann den Ordner mit Schreibrecht freigeben."}));
            EXPECT_EQ(scenario.row(12).find("Grundschulen"), std::string::npos) << "no logo before the message";
        } else {
            EXPECT_EQ(ending, test::Ending::Finished);
            EXPECT_EQ(status, 1);
            EXPECT_TRUE(scenario.image_files().empty()) << "the screen found at start is back";
        }
    }
}

}  // namespace
