// One pupil on two workstations, played by two processes on one data
// folder: workstation A drills the error list in a child process and waits
// before its second entry; meanwhile workstation B (this process) records
// errors, logs in or starts a dictation; then A stops or finishes its
// drill, or is killed. Every entry must be where it belongs afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "config/config.h"
#include "dictation/dictation_module.h"
#include "dictation/dictation_state.h"
#include "platform/files.h"
#include "pupils/pupil_files.h"
#include "shell/login_period.h"
#include "state/location.h"
#include "support/dictation_fixture.h"

namespace {

using test::Ask;

const std::string kThree = "3   \r\nEins ist da.|\r\nZwei kommt.|\r\nDrei geht.|";
const std::vector<std::string> kSaved = {"Eins ist da.", "Zwei kommt.", "Drei geht."};

enum class Ending { Finish, Stop, Killed };
enum class Step { RecordTwo, LogIn, StartDictation };

struct Case {
    const char* what;
    std::vector<Step> meanwhile;  // what B does while A waits
    Ending ending;
    std::vector<std::string> expected;  // the list's entries afterwards
};

std::vector<std::string> entries(const std::string& list) {
    std::vector<std::string> out;
    std::size_t at = 4;
    for (std::size_t bar = list.find('|', at); bar != std::string::npos; bar = list.find('|', at)) {
        out.push_back(list.substr(at + 2, bar - at - 2));
        at = bar + 1;
    }
    return out;
}

// Workstation A in a child: the drill with the second entry wrong once
// (recorded again), stopped at the third when asked to. It tells the
// parent when it is about to type the second entry and waits for its go.
// Ends with _exit, so that the shared folder stays for the parent.
pid_t start_drill(test::DictationDesk& desk, Ending ending, int to_parent, int from_parent) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    desk.pupil.plan = [&](Ask ask, int nth) -> std::optional<std::vector<std::string>> {
        if (ask == Ask::Entry && nth == 2) {
            char c = 'a';
            if (::write(to_parent, &c, 1) != 1 || ::read(from_parent, &c, 1) != 1) ::_exit(3);
            return std::vector<std::string>{"Zwei komt.", "Enter"};
        }
        if (ending == Ending::Stop && ask == Ask::Entry && nth == 4) return std::vector<std::string>{"ESC"};
        if (ending == Ending::Stop && ask == Ask::Confirm) return std::vector<std::string>{"J"};
        return std::nullopt;
    };
    const bool finished = desk.run(run_error_list) == test::Ending::Finished;
    ::_exit(finished ? 0 : 2);
}

void workstation_b(test::DictationDesk& desk, Step step) {
    switch (step) {
        case Step::RecordTwo:
            append_error_list_entry("B eins.");
            append_error_list_entry("B zwei.");
            break;
        case Step::LogIn:
            desk.pupil.plan = nullptr;
            desk.scenario.run(start_login_period);
            break;
        case Step::StartDictation:
            // The dictation's start looks for a drill's copy left behind;
            // the file chooser is then left with ESC.
            desk.pupil.plan = [](Ask ask, int) -> std::optional<std::vector<std::string>> {
                if (ask == Ask::Chooser) return std::vector<std::string>{"ESC"};
                return std::nullopt;
            };
            desk.text_file("EINS.DIK", "Eins.|");
            desk.run(run_dictation_module);
            break;
    }
}

TEST(ErrorListOnTwoWorkstations, EveryEntryStaysWhereItBelongs) {
    const std::vector<std::string> b = {"B eins.", "B zwei."};
    auto plus = [](std::vector<std::string> a, const std::vector<std::string>& more) {
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    const std::vector<Case> cases = {
        {"B records while A stops: the old list and B's entries", {Step::RecordTwo}, Ending::Stop, plus(kSaved, b)},
        {"B records while A finishes: A's wrong part and B's", {Step::RecordTwo}, Ending::Finish, plus(b, {"Zwei kommt."})},
        {"B logs in while A finishes: A's drill is no crashed one", {Step::LogIn}, Ending::Finish, {"Zwei kommt."}},
        {"B starts a dictation while A finishes", {Step::StartDictation}, Ending::Finish, {"Zwei kommt."}},
        {"B logs in while A stops", {Step::LogIn}, Ending::Stop, kSaved},
        {"B records and logs in while A finishes", {Step::RecordTwo, Step::LogIn}, Ending::Finish, plus(b, {"Zwei kommt."})},
        {"B logs in and records while A stops", {Step::LogIn, Step::RecordTwo}, Ending::Stop, plus(kSaved, b)},
        {"A is killed, B records and logs in: the old list comes back with B's entries", {Step::RecordTwo, Step::LogIn},
         Ending::Killed, plus(kSaved, b)},
    };
    for (const bool shared : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (shared ? ", shared folder" : ", local folder"));
            test::DictationDesk desk(kThree);
            if (shared) NetworkFolder = desk.scenario.program_folder() + "\\";
            ErrorListPrompt = ContinuePrompt = "nein";
            int up[2], down[2];
            ASSERT_EQ(::pipe(up), 0);
            ASSERT_EQ(::pipe(down), 0);
            const pid_t a = start_drill(desk, c.ending, up[1], down[0]);
            ASSERT_GT(a, 0);
            // A failing check here must not leave A waiting for ever.
            struct Reaper {
                pid_t pid;
                bool waited = false;
                ~Reaper() {
                    if (waited) return;
                    ::kill(pid, SIGKILL);
                    ::waitpid(pid, nullptr, 0);
                }
            } reaper{a};
            char c1 = 0;
            ASSERT_EQ(::read(up[0], &c1, 1), 1) << "A did not reach its second entry";
            for (Step step : c.meanwhile) {
                if (c.ending == Ending::Killed && step == c.meanwhile.back()) {
                    ::kill(a, SIGKILL);
                    ::waitpid(a, nullptr, 0);
                    reaper.waited = true;
                }
                try {
                    workstation_b(desk, step);
                } catch (const platform::FileError& e) {
                    ADD_FAILURE() << "B failed: " << e.number << " " << e.detail;
                }
            }
            int status = 0;
            if (c.ending != Ending::Killed) {
                ASSERT_EQ(::write(down[1], "g", 1), 1);
                ASSERT_EQ(::waitpid(a, &status, 0), a);
                reaper.waited = true;
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "A's drill did not end as planned";
            }
            for (int fd : {up[0], up[1], down[0], down[1]}) ::close(fd);
            const std::string list = desk.error_list();
            EXPECT_EQ(entries(list), c.expected) << list;
            EXPECT_EQ(read_error_list_count(), static_cast<long>(c.expected.size())) << list;
            if (c.ending != Ending::Killed) {
                EXPECT_FALSE(desk.has("ANNA.alt")) << "the drill's copy went with it";
            }
            NetworkFolder.clear();
        }
    }
}

}  // namespace
