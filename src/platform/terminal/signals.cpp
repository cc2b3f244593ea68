#include "platform/terminal/signals.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>

namespace platform::terminal {

namespace {

volatile std::sig_atomic_t g_pending = 0;
std::atomic<void (*)()> g_restore{nullptr};
std::terminate_handler g_previous_terminate = nullptr;
bool g_installed = false;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void run_restore() {
    if (auto restore = g_restore.exchange(nullptr)) restore();
}

extern "C" void on_crash_signal(int sig);

// The first ending signal only leaves a note. A second one means the program
// did not get to its next poll: end it at once like a crash.
extern "C" void on_ending_signal(int sig) {
    if (g_pending != 0) on_crash_signal(sig);
    g_pending = sig;
}

// endwin is not async-signal-safe. The process is about to die anyway, and a
// shell left in raw mode without echo in the alternate screen is worse than
// the small risk of endwin misbehaving here, so the handler calls it.
extern "C" void on_crash_signal(int sig) {
    run_restore();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void on_terminate() {
    run_restore();
    if (g_previous_terminate != nullptr) g_previous_terminate();
    std::abort();
}

void restore_at_exit() { run_restore(); }

}  // namespace

void install_signal_handlers(void (*restore)()) {
    g_restore = restore;
    if (g_installed) return;
    g_installed = true;

    struct sigaction ending {};
    ending.sa_handler = on_ending_signal;
    sigemptyset(&ending.sa_mask);
    ending.sa_flags = 0;  // no SA_RESTART: a blocking read returns at once
    for (int sig : kEndingSignals) sigaction(sig, &ending, nullptr);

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

}  // namespace platform::terminal
