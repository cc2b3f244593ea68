// The pupil's files as the program writes them: every record reaches the
// disk before the writer returns, a record the disk could not take leaves
// no piece behind, and a log another workstation holds locked is waited
// for with a note on the hint line.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/file_faults.h"
#include "config/config.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "pupils/log_writer.h"
#include "pupils/pupil_files.h"
#include "state/pupil_paths.h"
#include "screen/lock_wait_note.h"
#include "screen/work_screen.h"
#include "state/location.h"
#include "support/forwarding_backend.h"
#include "support/lock_holder.h"
#include "support/scenario.h"

namespace {

// Gives each test a log and an error list in the scenario's own program folder, with logging
// switched on. The faults and the lock note are process-wide, so they are taken back after each
// test.
class DurablePupilFiles : public ::testing::Test {
protected:
    test::Scenario scenario;

    void SetUp() override {
        platform::allow_root(scenario.program_folder());
        LogFilePath = scenario.program_folder() + "\\ANNA.log";
        ErrorListPath = scenario.program_folder() + "\\ANNA.der";
        LoggingActive = 1;
        Location = "Einmaleins";
    }
    void TearDown() override {
        // A short write that was armed but never used up would otherwise cut off a write in a
        // later test.
        platform::inject_short_write_once(0, 0);
        platform::set_lock_wait_note(nullptr);
    }
};

TEST_F(DurablePupilFiles, EveryRecordIsSyncedOnce) {
    // The lambdas capture nothing, which lets them convert to the plain function pointers in this
    // table.
    const struct {
        const char* what;
        void (*write)();
    } writers[] = {
        {"log record", [] { write_log_line("Beginn"); }},
        {"login separator", [] { append_login_separator(); }},
        {"new error list", [] { create_error_list(); }},
    };
    // An empty NetworkFolder selects local files; naming the folder that holds the files makes
    // them shared. Both ways of writing must sync alike.
    for (const bool shared : {false, true}) {
        NetworkFolder = shared ? scenario.program_folder() : "";
        for (const auto& w : writers) {
            // The counter runs on for the whole process, so only the difference across one write
            // means anything.
            const std::uint64_t before = platform::sync_count();
            w.write();
            EXPECT_EQ(platform::sync_count() - before, 1u) << w.what << (shared ? ", shared" : ", local");
        }
    }
    // Two passes, each with one log record and one separator, give four records of 77 bytes. The
    // error list was also created twice but holds a single count, because creating it replaces the
    // old contents.
    EXPECT_EQ(scenario.read("ANNA.log").size(), 4u * 77u);
    EXPECT_EQ(scenario.read("ANNA.der"), "0   ");
}

TEST_F(DurablePupilFiles, ARecordTheDiskCouldNotTakeLeavesTheLogAsItWas) {
    write_log_line("Beginn");
    const std::string before = scenario.read("ANNA.log");
    for (const bool shared : {false, true}) {
        NetworkFolder = shared ? scenario.program_folder() : "";
        // The next write stops after 40 of its 77 bytes and fails as if the disk were full. The
        // fault works once, so it is armed again for the shared pass.
        platform::inject_short_write_once(40, ENOSPC);
        try {
            write_log_line("Beendet - 0 von 81 falsch");
            ADD_FAILURE() << "no failure";
        } catch (const platform::FileError& failure) {
            EXPECT_EQ(failure.number, platform::error::kDiskFull);
        }
        // The 40 bytes that did arrive must be gone again; left in place, they would shift every
        // later record off its 77-byte grid.
        EXPECT_EQ(scenario.read("ANNA.log"), before) << (shared ? "shared" : "local");
    }
    // No fault is armed any more, so this record goes through: one from the start plus this one
    // make two, with nothing from the failed attempts between them.
    write_log_line("Beginn");
    EXPECT_EQ(scenario.read("ANNA.log").size(), 2u * 77u) << "the next record follows the last whole one";
}

// The hint line while another workstation holds the log: the note after a
// few seconds, the old hint back when the wait ends.
class HintWatch : public test::ForwardingBackend {
public:
    // The inner backend is kept under its full type as well, since total_waited is needed for the
    // time stamps.
    explicit HintWatch(platform::HeadlessBackend& inner) : ForwardingBackend(inner), headless_(inner) {}
    std::vector<std::pair<double, std::string>> hints;  // seconds waited, row 25 when it changed
    void wait(double seconds) override {
        std::string row;
        // A screen cell takes two bytes, the character first. Row 25 starts at cell 24 * 80, so
        // its first character lies at byte 3840.
        for (int c = 0; c < platform::kColumns; ++c) row += static_cast<char>(platform::video().memory[2 * (24 * 80 + c)]);
        // Only changes are stored, and they are noticed at the next wait. The time kept can thus
        // lag behind the change on the screen by a moment.
        if (hints.empty() || hints.back().second != row) hints.emplace_back(headless_.total_waited(), row);
        headless_.wait(seconds);
    }

private:
    platform::HeadlessBackend& headless_;
};

TEST_F(DurablePupilFiles, AHeldLogIsWaitedForWithANote) {
    // The log counts as shared here, which makes the writer respect a lock held by someone else.
    NetworkFolder = scenario.program_folder();
    platform::set_lock_wait_note(show_lock_wait_note);
    show_hint_line("ESC beendet");
    write_log_line("Beginn");
    const std::string before = scenario.read("ANNA.log");

    test::LockHolder other(scenario.data_folder() + "/ANNA.log");  // the other workstation
    ASSERT_TRUE(other.holding);

    HintWatch watch(scenario.backend());
    // The watch passes waits on to the scenario's backend, so simulated time runs there and the
    // long wait costs no real time.
    platform::install_backend(&watch);
    int number = 0;
    try {
        write_log_line("Beendet - 0 von 81 falsch");
    } catch (const platform::FileError& failure) {
        number = failure.number;
    }
    // Put back before the watch goes out of scope; otherwise the platform would keep a pointer to
    // a destroyed object.
    platform::install_backend(&scenario.backend());
    other.release();

    EXPECT_EQ(number, platform::error::kAccessRefused) << "given up after the longest wait";
    ASSERT_GE(watch.hints.size(), 2u);
    EXPECT_EQ(watch.hints[0].second.substr(0, 14), "   ESC beendet");
    // The tolerance covers the gap between the note appearing and the wait that first sees it.
    EXPECT_NEAR(watch.hints[1].first, platform::kLockNoteSeconds, 0.2);
    // Three blanks, the note and its padding make up the full 80 columns, so nothing of the old
    // hint may show through behind the note.
    EXPECT_EQ(watch.hints[1].second, "   " + lock_wait_note_text() + std::string(77 - lock_wait_note_text().size(), ' '));
    EXPECT_LT(lock_wait_note_text().size(), 60u);
    EXPECT_EQ(scenario.text(25, 1, 14), "   ESC beendet") << "the hint is back";
    EXPECT_EQ(scenario.read("ANNA.log"), before);
}

}  // namespace
