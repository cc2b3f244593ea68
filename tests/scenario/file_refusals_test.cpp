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
#include "shell/program.h"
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
    // Found at the login: the pupil is not logged in, and the login begins
    // again instead of an idle program with nobody logged in.
    bool at_login = false;
    bool ends = false;  // nobody can log in: the program ends with status 1
};

const std::string kLog = "projekte\\KL2A\\schueler\\ANNA.log";

std::vector<RefusalCase> refusal_cases() {
    const auto log_path = [](test::Scenario& s) { return s.data_folder() + "/" + test::Scenario::kPupilFolder + "ANNA.log"; };
    return {
        {"the log is a FIFO",
         [=](test::Scenario& s) { ASSERT_EQ(::mkfifo(log_path(s).c_str(), 0666), 0); },
         {"Kann diese Datei nicht benutzen:", kLog, "Das ist keine gewöhnliche Datei, sondern ein Ordner oder Gerät.",
          "Bitte der Lehrkraft Bescheid sagen."},
         true},
        {"the error list drill's copy is a FIFO",
         [=](test::Scenario& s) {
             ASSERT_EQ(::mkfifo((s.data_folder() + "/" + test::Scenario::kPupilFolder + "ANNA.alt").c_str(), 0666), 0);
         },
         {"Kann diese Datei nicht benutzen:", "projekte\\KL2A\\schueler\\ANNA.alt",
          "Das ist keine gewöhnliche Datei, sondern ein Ordner oder Gerät.", "Bitte der Lehrkraft Bescheid sagen."},
         true},
        {"the log is a folder",
         [=](test::Scenario& s) { std::filesystem::create_directory(log_path(s)); },
         {"Kann diese Datei nicht benutzen:", kLog, "Das ist keine gewöhnliche Datei, sondern ein Ordner oder Gerät.",
          "Bitte der Lehrkraft Bescheid sagen."},
         true},
        {"the project list may not be read",
         [](test::Scenario&) { platform::inject_failure_once(EACCES, "projekte.dat"); },
         {"Kann diese Datei nicht lesen:", "projekte\\projekte.dat", "Dieser Zugang hat kein Leserecht dafür.",
          "Die Lehrkraft kann das Leserecht geben.", "Ohne Projektliste endet TIMBO hier."},
         false, true},

        // The login's write check and its look at the kind of file (two
        // operations) let the log pass; the separator's append after them
        // is refused.
        {"the log may not be written",
         [=](test::Scenario& s) {
             s.write(std::string(test::Scenario::kPupilFolder) + "ANNA.log", "");
             platform::inject_failure_at(4, EACCES, "ANNA.log");
         },
         {"Kann diese Datei nicht ändern:", kLog, "Dieser Zugang hat kein Schreibrecht dafür.",
          "Die Lehrkraft kann das Schreibrecht geben."}},
        {"the log may not be made", [](test::Scenario&) { platform::inject_failure_at(4, EACCES, "ANNA.log"); },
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
            if (answered && c.ends) scenario.key("Enter");  // the title window at the end
            int status = -1;
            const test::Ending ended = scenario.run([&] { status = run_program(); });
            if (!(c.ends && answered)) {
                ASSERT_EQ(ended, test::Ending::ScriptExhausted);
            }
            platform::inject_failure_once(0);
            if (!answered) {
                EXPECT_EQ(window_lines(scenario), c.lines);
            } else if (c.at_login) {
                // The login began again, chose the one pupil and refused
                // again: never idle with nobody logged in.
                EXPECT_EQ(window_lines(scenario), c.lines);
                EXPECT_EQ(PupilName, "");
                EXPECT_EQ(LoggingActive, 0);
            } else if (c.ends) {
                EXPECT_EQ(ended, test::Ending::Finished) << "the program ended";
                EXPECT_EQ(status, 1);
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

// One project's pupil list that cannot be read (a folder, a link out of
// the data folder) is named, and the login goes back to the projects, so
// that the other classes still work; never an idle program with nobody
// logged in.
TEST(FileRefusals, APupilListThatCannotBeReadLeadsBackToTheProjects) {
    const struct {
        std::string name;
        std::function<void(const std::string& list)> make;
        std::string why;
    } cases[] = {
        {"a folder", [](const std::string& list) { std::filesystem::create_directory(list); },
         "Das ist keine gewöhnliche Datei, sondern ein Ordner oder Gerät."},
        {"a link out of the data folder",
         [](const std::string& list) { std::filesystem::create_symlink("/etc/hostname", list); },
         "Eine Verknüpfung führt aus dem Datenordner hinaus."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Scenario scenario;
        scenario.one_pupil();
        scenario.write("timbo.cfg", "");
        scenario.write("projekte/projekte.dat", "KL2A | Klasse 2a | \r\nKL3B | Klasse 3b | \r\n");
        scenario.write("projekte/KL3B/schueler.dat", "BEN | Ben | \r\n");
        std::filesystem::create_directories(scenario.data_folder() + "/projekte/KL3B/SCHUELER");
        std::filesystem::remove(scenario.data_folder() + "/projekte/KL2A/schueler.dat");
        c.make(scenario.data_folder() + "/projekte/KL2A/schueler.dat");
        std::vector<std::string> shown;
        test::KeyHook hook(scenario.backend());
        hook.at(2, [&] { shown = window_lines(scenario); });
        scenario.key("Enter");          // the logo
        scenario.key("Enter");          // KL2A
        scenario.key("Enter");          // the window
        scenario.key("Down").key("Enter");  // KL3B, whose one pupil is taken
        ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
        EXPECT_EQ(shown, (std::vector<std::string>{c.why == "Eine Verknüpfung führt aus dem Datenordner hinaus."
                                                        ? "Kann diese Liste nicht lesen:"
                                                        : "Kann diese Datei nicht benutzen:",
                                                    "projekte\\KL2A\\schueler.dat", c.why, "Bitte der Lehrkraft Bescheid sagen."}));
        EXPECT_EQ(PupilName, "BEN") << "logged in in the other class (its first login greets)";
        EXPECT_EQ(LoggingActive, 1);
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
