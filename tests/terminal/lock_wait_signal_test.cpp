// The real terminal while the program waits for a file that another
// program holds locked: SIGTERM ends the wait at once and the terminal is
// given back. The program runs in a child on a pseudo terminal.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/terminal/terminal_backend.h"
#include "support/lock_holder.h"

namespace {

// The parent has the lock held while the child asks for it. The child reports through a pipe and
// draws on the pseudo terminal, so its words and its screen output stay apart.
TEST(LockWaitOnTheTerminal, AnEndingSignalEndsTheWait) {
    char pattern[] = "/tmp/lockwait-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const std::string file = folder + "/PROT.LOG";

    // The other workstation: holds the lock until it is released.
    test::LockHolder other(file);
    ASSERT_TRUE(other.holding);

    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        ::setenv("TERM", "xterm-256color", 1);
        std::string result = "no end";
        // The backend is local to this block, so its destructor has run before a handler's text is
        // reported; the _exit at the end would not run it.
        try {
            platform::TerminalBackend term;
            platform::install_backend(&term);
            platform::allow_root(platform::program_path_of(folder));
            const platform::FileHandle h = platform::open_file(platform::program_path_of(folder) + "\\PROT.LOG", true);
            (void)!::write(report[1], "waiting ", 8);
            platform::lock_file(h);
            result = "granted";
        } catch (const platform::RunEnded& end) {
            result = "ended with " + std::to_string(end.exit_status());
        } catch (const platform::FileError& e) {
            result = "file error " + std::to_string(e.number);
        }
        (void)!::write(report[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(report[1]);

    std::string said, shown;
    const auto start = std::chrono::steady_clock::now();
    auto ms = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };
    long signalled_at = -1;
    // The parent has closed its copy of the write end, so a read of 0 bytes means that the child
    // has ended.
    bool report_open = true;
    while (report_open && ms() < 10000) {
        // The child says "waiting" just before it asks for the lock, so the word alone does not
        // prove that it waits; the 500 ms since the start give it time to get there.
        if (signalled_at < 0 && said.find("waiting") != std::string::npos && ms() > 500) {
            ::kill(child, SIGTERM);
            signalled_at = ms();
        }
        // The terminal is drained along with the pipe, or the child could block on a full pty.
        pollfd fds[2] = {{report[0], POLLIN, 0}, {master, POLLIN, 0}};
        ::poll(fds, 2, 10);
        char buf[4096];
        // A closed pipe with nothing left to read may report POLLHUP alone.
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            const ssize_t n = ::read(report[0], buf, sizeof buf);
            if (n > 0) said.append(buf, static_cast<std::size_t>(n));
            else report_open = false;
        }
        if (fds[1].revents & POLLIN) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) shown.append(buf, static_cast<std::size_t>(n));
        }
    }
    const long ended_at = ms();
    // Still open means that the 10 seconds ran out; without the kill, waitpid could block for
    // good.
    if (report_open) ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(master);
    ::close(report[0]);
    // Released only after the child is gone, so the wait cannot have ended by getting the lock.
    other.release();
    std::filesystem::remove_all(folder);

    EXPECT_EQ(said, "waiting ended with " + std::to_string(128 + SIGTERM));
    ASSERT_GE(signalled_at, 0);
    EXPECT_LT(ended_at - signalled_at, 1000) << "the wait went on after the signal";
    EXPECT_NE(shown.find("\x1b[?1049l"), std::string::npos) << "the terminal was given back";
}

}  // namespace
