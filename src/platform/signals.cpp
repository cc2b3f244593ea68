#include "platform/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>

#include "platform/private_folder.h"

namespace platform {

namespace {

volatile std::sig_atomic_t g_pending = 0;
std::atomic<void (*)()> g_restore{nullptr};
std::terminate_handler g_previous_terminate = nullptr;
bool g_installed = false;
int g_wake[2] = {-1, -1};  // a pipe: the handler writes, the wait polls

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void run_restore() {
    if (auto restore = g_restore.exchange(nullptr)) restore();
}

extern "C" void on_crash_signal(int sig);

void wake_the_wait() {
    if (g_wake[1] < 0) return;
    const int saved = errno;
    const char byte = 1;
    if (write(g_wake[1], &byte, 1) < 0) {
        // The pipe is full: the wait has enough to wake up from.
    }
    errno = saved;
}

// The first ending signal only leaves a note. Closing the terminal window
// sends the hangup twice (from the shell and from the kernel), so a hangup
// while an end is noted already changes nothing. Any other second signal
// means the program did not get to its next poll: end it at once like a
// crash.
extern "C" void on_ending_signal(int sig) {
    if (g_pending != 0) {
        if (sig == SIGHUP) return;
        on_crash_signal(sig);
    }
    g_pending = sig;
    wake_the_wait();
}

// The terminal's restore function calls endwin, which is not
// async-signal-safe. The process is about to die anyway, and a shell left in
// raw mode without echo in the alternate screen is worse than the small risk
// of endwin misbehaving here, so the handler calls it. The private folders
// are removed with unlink and rmdir only, which are safe.
extern "C" void on_crash_signal(int sig) {
    run_restore();
    platform::remove_private_folders_in_handler();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void on_terminate() {
    run_restore();
    if (g_previous_terminate != nullptr) g_previous_terminate();
    std::abort();
}

void restore_at_exit() { run_restore(); }

void open_wake_pipe() {
    if (pipe(g_wake) != 0) {
        g_wake[0] = g_wake[1] = -1;  // the waits then only end at their time slice
        return;
    }
    for (int fd : g_wake) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

}  // namespace

void install_signal_handlers(void (*restore)()) {
    g_restore = restore;
    if (g_installed) return;
    g_installed = true;
    open_wake_pipe();

    struct sigaction ending {};
    ending.sa_handler = on_ending_signal;
    sigemptyset(&ending.sa_mask);
    ending.sa_flags = 0;  // no SA_RESTART: a blocking read returns at once
    for (int sig : kEndingSignals) {
        struct sigaction current {};
        sigaction(sig, nullptr, &current);
        if (sig == SIGHUP && current.sa_handler == SIG_IGN) continue;  // started under nohup
        sigaction(sig, &ending, nullptr);
    }

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int sig : kIgnoredSignals) sigaction(sig, &ignore, nullptr);

    struct sigaction crash {};
    crash.sa_handler = on_crash_signal;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int sig : kCrashSignals) sigaction(sig, &crash, nullptr);

    g_previous_terminate = std::set_terminate(on_terminate);
    std::atexit(restore_at_exit);
}

void clear_restore_function() { g_restore = nullptr; }

int pending_signal() { return g_pending; }

int signal_wake_descriptor() { return g_wake[0]; }

void drain_signal_wake() {
    if (g_wake[0] < 0) return;
    char buf[64];
    while (read(g_wake[0], buf, sizeof buf) > 0) {
    }
}

}  // namespace platform
