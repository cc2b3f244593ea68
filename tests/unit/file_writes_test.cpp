// Writing that keeps its promises: a failed append leaves the old length,
// two programs appending to one file lose nothing, what is written is
// synced, and a wait for a lock another program holds explains itself,
// gives up in the end and yields to an ending signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_faults.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/concurrent_writers.h"
#include "support/file_fixture.h"
#include "support/lock_holder.h"

namespace {

namespace fs = std::filesystem;
using test::number_of;

class FileWrites : public test::FilesFixture {
protected:
    void TearDown() override {
        platform::inject_short_write_once(0, 0);
        platform::set_lock_wait_note(nullptr);
        platform::install_backend(nullptr);
        FilesFixture::TearDown();
    }
};

// A 77-byte record that names its writer and its number.
std::string record(char who, int n) {
    char head[16];
    std::snprintf(head, sizeof head, "%c%05d", who, n);
    std::string r = head;
    r.resize(75, who);
    return r + "\r\n";
}

// --- a failed write leaves no torn record --------------------------------------

TEST_F(FileWrites, AWriteThatFailsHalfWayCutsTheFileBack) {
    using namespace platform;
    const std::string old = record('A', 1) + record('A', 2);
    const struct {
        const char* what;
        bool shared;
        std::function<void(FileHandle, const std::string&)> write;
    } writers[] = {
        {"append, local", false, [](FileHandle h, const std::string& b) { append_file(h, b); }},
        {"append, shared", true, [](FileHandle h, const std::string& b) { append_file(h, b); }},
        {"write at the end", false, [](FileHandle h, const std::string& b) { write_at(h, file_length(h), b); }},
        {"write past the end", true, [](FileHandle h, const std::string& b) { write_at(h, file_length(h) + 5, b); }},
    };
    for (const auto& w : writers) {
        for (const int host_errno : {ENOSPC, EFBIG, EIO}) {
            make_file("PROT.LOG", old);
            const FileHandle h = open_file(prog("PROT.LOG"), w.shared);
            inject_short_write_once(30, host_errno);
            const int number = number_of([&] { w.write(h, record('B', 3)); });
            EXPECT_EQ(number, host_errno == EIO ? error::kMediaError : error::kDiskFull) << w.what << ", " << std::strerror(host_errno);
            close_file(h);
            EXPECT_EQ(content_of(root + "/PROT.LOG"), old) << w.what << ", " << std::strerror(host_errno);
        }
    }
    // The next write after a failure is a whole record again.
    const FileHandle h = open_file(prog("PROT.LOG"), false);
    append_file(h, record('C', 4));
    close_file(h);
    EXPECT_EQ(content_of(root + "/PROT.LOG"), old + record('C', 4));
}

// The host's own short write: the file-size limit reached in the middle of
// a record (in a child, whose limit ends with it).
TEST_F(FileWrites, TheFileSizeLimitInTheMiddleOfARecordLeavesTheOldLength) {
    const std::string old = record('A', 1);
    make_file("PROT.LOG", old);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{static_cast<rlim_t>(old.size() + 30), static_cast<rlim_t>(old.size() + 30)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const platform::FileHandle h = platform::open_file(prog("PROT.LOG"), false);
        const int number = number_of([&] { platform::append_file(h, record('B', 2)); });
        ::_exit(number == platform::error::kDiskFull ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the append did not fail with 61";
    EXPECT_EQ(content_of(root + "/PROT.LOG"), old);
}

// --- two programs, one file -----------------------------------------------------

// Two programs started on one data folder by mistake, both in local mode:
// each record is one open, one append, one close, as the log writer does.
TEST_F(FileWrites, TwoProgramsAppendingInLocalModeLoseNothing) {
    constexpr int kRecords = 10000;
    const std::string path = prog("PROT.LOG");
    test::run_concurrent_writers(2, [&](int k) {
        const char who = static_cast<char>('A' + k);
        for (int n = 0; n < kRecords; ++n) {
            const platform::FileHandle h = platform::open_file(path, false);
            platform::append_file(h, record(who, n));
            platform::close_file(h);
        }
    });
    const std::string content = content_of(root + "/PROT.LOG");
    ASSERT_EQ(content.size(), 2u * kRecords * 77u);
    int next[2] = {0, 0};  // each program's records arrive whole and in its own order
    for (std::size_t at = 0; at < content.size(); at += 77) {
        const char who = content[at];
        ASSERT_TRUE(who == 'A' || who == 'B') << "record at " << at;
        const int k = who - 'A';
        ASSERT_EQ(content.substr(at, 77), record(who, next[k])) << "record at " << at;
        ++next[k];
    }
    EXPECT_EQ(next[0], kRecords);
    EXPECT_EQ(next[1], kRecords);
}

// --- syncing ----------------------------------------------------------------------

TEST_F(FileWrites, EveryWriteIsSyncedBeforeItReturns) {
    using namespace platform;
    const FileHandle h = open_file(prog("DATEI.DAT"), false);
    const struct {
        const char* what;
        std::function<void()> call;
        std::uint64_t syncs;
    } cases[] = {
        {"append", [&] { append_file(h, "abc"); }, 1},
        {"write_at", [&] { write_at(h, 0, "x"); }, 1},
        {"replace_file", [&] { replace_file(prog("LISTE.DAT"), "a|b|"); }, 1},
        {"reading", [&] { read_at(h, 0, 3); read_file(prog("DATEI.DAT"), true); }, 0},
        {"opening and closing", [&] { close_file(open_file(prog("NEU.DAT"), false)); }, 0},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = sync_count();
        c.call();
        EXPECT_EQ(sync_count() - before, c.syncs) << c.what;
    }
    close_file(h);
}

// --- waiting for a lock ------------------------------------------------------------

// A backend whose clock only counts: the test sees how long the program
// waited and ends the wait when a real signal arrived.
volatile sig_atomic_t g_signal = 0;
extern "C" void note_signal(int sig) { g_signal = sig; }

struct Ended {
    int sig;
};

class CountingClock : public platform::Backend {
public:
    double waited = 0;
    double per_reading = 0;  // time that passes each time the clock is read (the tries take time)
    bool key_waiting() override { return false; }
    platform::RawKey read_key_raw() override { return {}; }
    void discard_keys() override {}
    double seconds_since_midnight() override {
        waited += per_reading;
        return 36000 + waited;
    }
    std::string date_text() override { return "12-23-2026"; }
    std::string time_text() override { return "10:00:00"; }
    void wait(double seconds) override {
        if (g_signal != 0) throw Ended{g_signal};
        waited += seconds;
    }
    bool wait_for_key(double seconds) override {
        wait(seconds);
        return false;
    }
};

std::vector<std::pair<bool, double>> g_notes;
CountingClock* g_clock = nullptr;
void record_note(bool shown) { g_notes.emplace_back(shown, g_clock->waited); }

// The program's waits go to the counting clock and every lock note is kept
// with the seconds waited when it came; TearDown puts both back. A signal
// that a test before this one caught is forgotten.
void watch_lock_waits(CountingClock& clock) {
    g_signal = 0;
    g_clock = &clock;
    g_notes.clear();
    platform::install_backend(&clock);
    platform::set_lock_wait_note(record_note);
}

TEST_F(FileWrites, AHeldLockIsNotedAndGivenUpWithAccessRefused) {
    CountingClock clock;
    watch_lock_waits(clock);
    make_file("PROT.LOG", "alt");
    test::LockHolder holder(root + "/PROT.LOG");
    ASSERT_TRUE(holder.holding);

    const platform::FileHandle h = platform::open_file(prog("PROT.LOG"), true);
    // The note and the end keep to the clock also when every try takes
    // time of its own (half a step here).
    for (const double per_reading : {0.0, 0.05}) {
        SCOPED_TRACE(per_reading);
        clock.waited = 0;
        clock.per_reading = per_reading;
        g_notes.clear();
        EXPECT_EQ(number_of([&] { platform::append_file(h, record('A', 1)); }), platform::error::kAccessRefused);
        EXPECT_NEAR(clock.waited, platform::kLockGiveUpSeconds, 0.2);
        ASSERT_EQ(g_notes.size(), 2u) << "shown once, taken back once";
        EXPECT_TRUE(g_notes[0].first);
        EXPECT_NEAR(g_notes[0].second, platform::kLockNoteSeconds, 0.2);
        EXPECT_FALSE(g_notes[1].first);
        EXPECT_EQ(content_of(root + "/PROT.LOG"), "alt");
    }
    clock.per_reading = 0;

    // Once the other program lets go, the same handle appends at once.
    holder.release();
    clock.waited = 0;
    platform::append_file(h, record('A', 1));
    platform::close_file(h);
    EXPECT_EQ(clock.waited, 0);
    EXPECT_EQ(g_notes.size(), 2u) << "no note for a lock that is free";
}

TEST_F(FileWrites, AnEndingSignalEndsTheWaitForALock) {
    CountingClock clock;
    watch_lock_waits(clock);
    test::LockHolder holder(root + "/PROT.LOG");
    ASSERT_TRUE(holder.holding);
    g_signal = 0;
    struct sigaction on_term {}, before {};
    on_term.sa_handler = note_signal;
    sigemptyset(&on_term.sa_mask);
    ASSERT_EQ(::sigaction(SIGTERM, &on_term, &before), 0);

    // SIGTERM arrives from another process while the program waits.
    const pid_t sender = ::fork();
    ASSERT_GE(sender, 0);
    if (sender == 0) {
        ::usleep(400 * 1000);
        ::kill(::getppid(), SIGTERM);
        ::_exit(0);
    }
    const platform::FileHandle h = platform::open_file(prog("PROT.LOG"), true);
    const auto start = std::chrono::steady_clock::now();
    int ended_by = 0;
    try {
        platform::lock_file(h);
    } catch (const Ended& e) {
        ended_by = e.sig;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::waitpid(sender, nullptr, 0);
    ::sigaction(SIGTERM, &before, nullptr);
    EXPECT_EQ(ended_by, SIGTERM);
    EXPECT_LT(seconds, 2.0) << "the wait went on after the signal";
    EXPECT_LT(clock.waited, platform::kLockGiveUpSeconds);
    if (!g_notes.empty()) {
        EXPECT_FALSE(g_notes.back().first) << "the note is taken back";
    }
    platform::close_file(h);
}

}  // namespace
