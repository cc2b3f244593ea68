// Signals in the window, as in the terminal: every ending signal ends the
// wait it comes in at once and the run in order, with 128 + the signal's
// number; a crash signal removes the private folder and kills the process.
//
// Each case runs the window in a child process, since an ending signal is
// noted for the rest of a process's life.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/private_folder.h"
#include "window_fixture.h"

namespace {

struct ChildEnd {
    std::string report;  // what the child wrote before it ended
    int status = -1;     // as waitpid gives it
    double seconds = 0;  // from the signal to the child's end
    bool folder_left = true;
};

// The child opens the window and a private folder with an image in it,
// says "ready", and waits 5 seconds; the signal comes meanwhile.
ChildEnd signal_the_waiting_window(int sig) {
    const std::string tmp =
        std::filesystem::temp_directory_path() / ("timbo-window-signal-" + std::to_string(getpid()));
    std::filesystem::create_directories(tmp);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) ADD_FAILURE() << "pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_fds[0]);
        setenv("TMPDIR", tmp.c_str(), 1);
        std::string report;
        try {
            const platform::PrivateFolder images;
            std::FILE* image = std::fopen((images.path() + "/SCREEN01.IMG").c_str(), "w");
            if (image != nullptr) std::fclose(image);
            platform::WindowBackend window;
            (void)!write(pipe_fds[1], "ready ", 6);
            window.wait(5.0);
            report = "waited";
        } catch (const platform::RunEnded& end) {
            report = "ended with " + std::to_string(end.exit_status());
        }
        (void)!write(pipe_fds[1], report.data(), report.size());
        _exit(0);
    }
    close(pipe_fds[1]);
    ChildEnd end;
    char buf[256];
    ssize_t n = read(pipe_fds[0], buf, 6);  // "ready "
    if (n > 0) end.report.assign(buf, static_cast<std::size_t>(n));
    const auto sent = std::chrono::steady_clock::now();
    kill(child, sig);
    while ((n = read(pipe_fds[0], buf, sizeof buf)) > 0) end.report.append(buf, static_cast<std::size_t>(n));
    close(pipe_fds[0]);
    waitpid(child, &end.status, 0);
    end.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    end.folder_left = !std::filesystem::is_empty(tmp);
    std::filesystem::remove_all(tmp);
    return end;
}

}  // namespace

TEST(WindowSignals, EveryEndingSignalEndsTheWaitAndTheRunInOrder) {
    test::use_offscreen_video();
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM}) {
        SCOPED_TRACE(strsignal(sig));
        const ChildEnd end = signal_the_waiting_window(sig);
        EXPECT_EQ(end.report, "ready ended with " + std::to_string(128 + sig));
        EXPECT_TRUE(WIFEXITED(end.status)) << end.status;
        EXPECT_LT(end.seconds, 2.0) << "the wait went on after the signal";
        EXPECT_FALSE(end.folder_left) << "the private folder stays";
    }
}

TEST(WindowSignals, ACrashSignalRemovesThePrivateFolderAndKillsTheProcess) {
    test::use_offscreen_video();
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        SCOPED_TRACE(strsignal(sig));
        const ChildEnd end = signal_the_waiting_window(sig);
        EXPECT_EQ(end.report, "ready ");
        EXPECT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == sig) << end.status;
        EXPECT_FALSE(end.folder_left) << "the private folder stays";
    }
}
