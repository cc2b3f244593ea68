// The backend on a real pseudo terminal: keys typed while the program waits,
// the ESC key on its own, and an ending signal.
//
// Each case runs the backend in a child process whose terminal is a pty; the
// test plays the user at the other end and the child reports what it read
// through a pipe.
#include "platform/terminal/terminal_backend.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/private_folder.h"

using platform::RawKey;
using platform::TerminalBackend;

namespace {

// One thing the user does, some milliseconds after the start.
struct Step {
    int after_ms;
    std::string typed;
    int signal = 0;
    int rows = 0, columns = 0;  // the terminal's new size (the kernel tells the child)
};

struct PtyRun {
    std::string report;  // what the child wrote to its pipe
    std::string output;  // what the child sent to the terminal
    int status = -1;
    double seconds = 0;  // from the start until the child ended
};

using Body = std::function<std::string(TerminalBackend&)>;

std::string key_text(RawKey k) { return std::to_string(k.ch) + "/" + std::to_string(k.scan) + " "; }

std::string keys_waiting(TerminalBackend& term) {
    std::string out;
    while (term.key_waiting()) out += key_text(term.read_key_raw());
    return out;
}

// tmpdir: the child's temporary folder, when not the usual one.
PtyRun run_on_pty(const Body& body, const std::vector<Step>& steps, const char* term = "xterm-256color",
                  const std::string& tmpdir = "") {
    int report_pipe[2];
    if (pipe(report_pipe) != 0) ADD_FAILURE() << "pipe";
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
        ADD_FAILURE() << "forkpty";
        return {};
    }
    if (child == 0) {
        close(report_pipe[0]);
        setenv("TERM", term, 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        if (!tmpdir.empty()) setenv("TMPDIR", tmpdir.c_str(), 1);
        std::string report;
        try {
            TerminalBackend term;
            report = body(term);
        } catch (const platform::RunEnded& end) {
            report += "ended with " + std::to_string(end.exit_status());
        } catch (...) {
            report += "other exception";
        }
        if (write(report_pipe[1], report.data(), report.size()) < 0) _exit(3);
        _exit(0);
    }
    close(report_pipe[1]);

    PtyRun run;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed_ms = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };
    std::size_t next = 0;
    bool report_open = true;
    bool master_open = true;
    while (report_open || master_open) {
        for (; next < steps.size() && elapsed_ms() >= steps[next].after_ms; ++next) {
            if (!steps[next].typed.empty() && write(master, steps[next].typed.data(), steps[next].typed.size()) < 0)
                ADD_FAILURE() << "writing to the pty";
            if (steps[next].signal != 0) kill(child, steps[next].signal);
            if (steps[next].rows != 0) {
                winsize resized{};
                resized.ws_row = static_cast<unsigned short>(steps[next].rows);
                resized.ws_col = static_cast<unsigned short>(steps[next].columns);
                if (ioctl(master, TIOCSWINSZ, &resized) != 0) ADD_FAILURE() << "resizing the pty";
            }
        }
        if (elapsed_ms() > 5000) {
            ADD_FAILURE() << "the child did not end within 5 s";
            kill(child, SIGKILL);
            break;
        }
        pollfd fds[2] = {{report_pipe[0], POLLIN, 0}, {master, POLLIN, 0}};
        poll(fds, 2, 10);
        char buf[4096];
        if (report_open && (fds[0].revents & (POLLIN | POLLHUP))) {
            const ssize_t n = read(report_pipe[0], buf, sizeof buf);
            if (n > 0) run.report.append(buf, static_cast<std::size_t>(n));
            else report_open = false;
        }
        if (master_open && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) run.output.append(buf, static_cast<std::size_t>(n));
            else master_open = false;  // EIO once the child is gone
        }
    }
    close(report_pipe[0]);
    close(master);
    waitpid(child, &run.status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

constexpr const char* kLeaveAlternateScreen = "\x1b[?1049l";

}  // namespace

TEST(TerminalBackend, ShowsCodePage437AndTellsColourFromMonochrome) {
    for (const char* term : {"xterm-256color", "xterm", "vt100"}) {
        const PtyRun run = run_on_pty(
            [](TerminalBackend& term) {
                auto& memory = platform::video().memory;
                const std::uint8_t cells[] = {0xC9, 0x1F, 0x84, 0x1F, 0xE1, 0x1F, 0x18, 0x1F};  // ╔ ä ß ↑
                std::copy(std::begin(cells), std::end(cells), memory.begin());
                term.wait(0.05);
                return std::string(platform::video().colour ? "colour" : "monochrome");
            },
            {}, term);
        EXPECT_EQ(run.report, std::string(term) == "vt100" ? "monochrome" : "colour") << term;
        EXPECT_NE(run.output.find("\u2554\u00E4\u00DF\u2191"), std::string::npos) << term;
    }
}

TEST(TerminalBackend, KeysTypedDuringAWaitAreKeptInOrder) {
    const PtyRun run = run_on_pty(
        [](TerminalBackend& term) {
            const auto before = std::chrono::steady_clock::now();
            term.wait(0.6);
            const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
            std::string out = keys_waiting(term);
            if (waited < 0.59) out += "waited only " + std::to_string(waited) + " s";
            return out;
        },
        // Cursor keys in both the application and the normal cursor mode.
        {{100, "a\xC3\xA4\x1bOD\x1b[D\t"}, {200, "\x1bOP\x7f\r\x1b[3~"}, {300, "\x1b"}});
    EXPECT_EQ(run.report, "97/0 132/0 0/75 0/75 9/0 0/59 8/0 13/0 0/83 27/0 ");
    EXPECT_NE(run.output.find(kLeaveAlternateScreen), std::string::npos) << "the terminal was not restored";
}

// While the terminal is too small for the screen, the pupil sees only the
// message: keys typed then are dropped, those before and after are kept.
TEST(TerminalBackend, KeysTypedWhileTheTerminalIsTooSmallAreDropped) {
    const PtyRun run = run_on_pty(
        [](TerminalBackend& term) {
            term.wait(1.0);
            return keys_waiting(term);
        },
        {{100, "a"}, {200, "", 0, 20, 60}, {400, "b\r"}, {600, "", 0, 25, 80}, {800, "c"}});
    EXPECT_EQ(run.report, "97/0 99/0 ");
    EXPECT_NE(run.output.find("zu klein"), std::string::npos) << "the message was not shown";
}

TEST(TerminalBackend, ALoneEscArrivesAtOnce) {
    const PtyRun run = run_on_pty(
        [](TerminalBackend& term) {
            term.wait(0.1);  // the terminal is set up when the ESC comes
            const auto before = std::chrono::steady_clock::now();
            const RawKey key = term.read_key_raw();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
            return key_text(key) + (took < 0.2 ? "soon" : "after " + std::to_string(took) + " s");
        },
        {{150, "\x1b"}});
    EXPECT_EQ(run.report, "27/0 soon");
}

TEST(TerminalBackend, DiscardedKeysAreGone) {
    const PtyRun run = run_on_pty(
        [](TerminalBackend& term) {
            term.wait(0.3);
            term.discard_keys();
            term.wait(0.3);
            return keys_waiting(term);
        },
        {{100, "xy\x1b[A"}, {400, "z"}});
    EXPECT_EQ(run.report, "122/0 ");
}

TEST(TerminalBackend, AnEndingSignalEndsTheNextPollAndTheTerminalIsRestored) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM}) {
        const PtyRun run = run_on_pty(
            [](TerminalBackend& term) {
                term.read_key_raw();  // blocks until the signal
                return std::string("a key came");
            },
            {{200, "", sig}});
        EXPECT_EQ(run.report, "ended with " + std::to_string(128 + sig)) << strsignal(sig);
        EXPECT_NE(run.output.find(kLeaveAlternateScreen), std::string::npos) << strsignal(sig);
    }
}

TEST(TerminalBackend, RestoreTwiceThenPollsReportTheClosedTerminal) {
    const PtyRun run = run_on_pty(
        [](TerminalBackend& term) {
            term.restore();
            term.restore();
            term.wait(0.1);
            return std::string("still polling");
        },
        {});
    EXPECT_EQ(run.report, "ended with 1");  // as a terminal gone away
}

TEST(TerminalBackend, ACrashRestoresTheTerminalAndStillKillsTheProcess) {
    const PtyRun run = run_on_pty(
        [](TerminalBackend& term) {
            term.wait(0.1);
            std::raise(SIGSEGV);
            return std::string("survived");
        },
        {});
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGSEGV) << "status " << run.status;
    EXPECT_NE(run.output.find(kLeaveAlternateScreen), std::string::npos);
}

TEST(TerminalBackend, AWaitForAKeyEndsWithTheKeyOrItsTime) {
    const PtyRun run = run_on_pty(
        [](TerminalBackend& term) {
            auto timed = [&](double limit) {
                const auto before = std::chrono::steady_clock::now();
                const bool key = term.wait_for_key(limit);
                const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
                return std::string(key ? "key" : "none") + (took < 0.19 ? " soon " : took < 1.0 ? " 0.2 s " : " late ");
            };
            std::string out = timed(0.2);  // nothing typed yet
            out += timed(3.0);             // "x" comes at 300 ms
            out += keys_waiting(term);
            return out;
        },
        {{300, "x"}});
    EXPECT_EQ(run.report, "none 0.2 s key soon 120/0 ");
}

TEST(TerminalBackend, AnEndingSignalEndsAWaitAtOnce) {
    for (bool for_key : {true, false}) {
        const PtyRun run = run_on_pty(
            [for_key](TerminalBackend& term) {
                if (for_key) term.wait_for_key(4.0);
                else term.wait(4.0);
                return std::string("waited");
            },
            {{200, "", SIGTERM}});
        EXPECT_EQ(run.report, "ended with " + std::to_string(128 + SIGTERM)) << for_key;
        EXPECT_LT(run.seconds, 2.0) << "the wait went on after the signal";
    }
}

// Asking whether a key is there sends nothing: the screen goes out when the
// program waits, once and whole.
TEST(TerminalBackend, LookingForAKeySendsNoScreen) {
    const PtyRun run = run_on_pty(
        [](TerminalBackend& term) {
            term.wait(0.05);
            auto& memory = platform::video().memory;
            memory[0] = 0x01;  // ☺, for one look only
            term.key_waiting();
            memory[0] = 0x02;  // ☻, then a wait
            term.wait(0.05);
            return std::string("done");
        },
        {});
    EXPECT_EQ(run.report, "done");
    EXPECT_EQ(run.output.find("\u263A"), std::string::npos) << "key_waiting drew the screen";
    EXPECT_NE(run.output.find("\u263B"), std::string::npos) << "the wait did not draw the screen";
}

// Past the file-size limit a write fails with an error the error trap knows
// as a full disk, and the program lives on.
TEST(TerminalBackend, AFileSizeLimitIsADiskFullError) {
    const std::string folder = std::filesystem::temp_directory_path() / ("timbo-fsize-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const PtyRun run = run_on_pty(
        [&folder](TerminalBackend& term) {
            term.wait(0.05);
            const rlimit limit{1000, 1000};
            setrlimit(RLIMIT_FSIZE, &limit);
            platform::allow_root(platform::program_path_of(folder));
            std::string out;
            try {
                const platform::FileHandle file = platform::open_file(platform::program_path_of(folder) + "\\big.dat", false);
                platform::write_at(file, 0, std::string(4000, 'x'));
                out = "written";
            } catch (const platform::FileError& failure) {
                out = "error " + std::to_string(failure.number);
            }
            std::raise(SIGPIPE);
            term.wait(0.05);
            return out + ", alive";
        },
        {});
    std::filesystem::remove_all(folder);
    EXPECT_EQ(run.report, "error 61, alive");
}

// A crash, or a second ending signal while the program is busy, ends the
// program at once; the terminal is restored and the private folder removed
// all the same. A second hangup only repeats the first.
TEST(TerminalBackend, SecondSignalsWhileBusy) {
    struct Case {
        int first, second;
        int killed_by;  // 0: an ordinary end
    };
    for (const Case& c : {Case{SIGTERM, SIGTERM, SIGTERM}, Case{SIGHUP, SIGHUP, 0}, Case{SIGTERM, SIGSEGV, SIGSEGV}}) {
        SCOPED_TRACE(std::string(strsignal(c.first)) + ", " + strsignal(c.second));
        const std::string tmp = std::filesystem::temp_directory_path() / ("timbo-busy-" + std::to_string(getpid()));
        std::filesystem::create_directories(tmp);
        const PtyRun run = run_on_pty(
            [](TerminalBackend& term) {
                const platform::PrivateFolder images;
                std::FILE* image = std::fopen((images.path() + "/SCREEN01.IMG").c_str(), "w");
                if (image != nullptr) std::fclose(image);
                term.wait(0.05);
                // Busy for 400 ms: the signals come meanwhile.
                const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
                while (std::chrono::steady_clock::now() < until) {
                }
                term.wait(0.05);
                return std::string("went on");
            },
            {{150, "", c.first}, {250, "", c.second}}, "xterm-256color", tmp);
        const bool empty = std::filesystem::is_empty(tmp);
        std::filesystem::remove_all(tmp);
        if (c.killed_by == 0) {
            EXPECT_TRUE(WIFEXITED(run.status)) << run.status;
            EXPECT_EQ(run.report, "ended with " + std::to_string(128 + c.first));
        } else {
            EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == c.killed_by) << run.status;
        }
        EXPECT_NE(run.output.find(kLeaveAlternateScreen), std::string::npos);
        EXPECT_TRUE(empty) << "the private folder stays";
    }
}
