/*
 * Checks the log records byte for byte: a time, the global Location and a text are laid out in
 * fixed columns and appended to the file named by LogFilePath. A record has 75 characters and CR
 * LF, 77 bytes in all, and the tests rely on that length to cut a log into records. LoggingActive
 * decides whether a line is written at all, so the fixture switches it on before each test.
 */
#include <gtest/gtest.h>

#include "config/config.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/log_writer.h"
#include "state/pupil_paths.h"
#include "state/location.h"
#include "support/concurrent_writers.h"
#include "support/scenario.h"

namespace {

class LogWriter : public ::testing::Test {
protected:
    test::Scenario scenario;

    void SetUp() override {
        platform::allow_root(scenario.program_folder());
        LogFilePath = scenario.program_folder() + "\\ANNA.log";
        LoggingActive = 1;
    }
};

TEST_F(LogWriter, RecordLayoutByteForByte) {
    Location = "Einmaleins";
    write_log_line("Beginn");
    // The columns are 8 for the time, 2 blanks, 15 for the location, 2 blanks and 48 for the text.
    // Here Beginn takes 6 of the 48, which leaves 42 blanks.
    EXPECT_EQ(scenario.read("ANNA.log"), "10:15:00  Einmaleins       Beginn" + std::string(42, ' ') + "\r\n");
}

TEST_F(LogWriter, LocationAndTextAreCutOrPadded) {
    struct Case { std::string location, text, line; };
    const std::string long_text(60, 't');
    for (const Case& c : std::vector<Case>{
             {"Weiterschreiben", "x", "10:15:00  Weiterschreiben  x" + std::string(47, ' ')},
             {"Weiterschreiben!", "x", "10:15:00  Weiterschreiben  x" + std::string(47, ' ')},
             {"", "", "10:15:00" + std::string(67, ' ')},
             {"Menü", long_text, "10:15:00  Menü" + std::string(13, ' ') + std::string(48, 't')}}) {
        // Both sides are in the one-byte code page, where the ü of Menü is a single column; in
        // UTF-8 it would take two bytes and shift the padding by one.
        EXPECT_EQ(log_record_text("10:15:00", test::cp(c.location), c.text), test::cp(c.line)) << c.location;
    }
}

TEST_F(LogWriter, AppendsWholeRecordsAndCreatesTheFile) {
    EXPECT_FALSE(scenario.exists("ANNA.log"));
    // The texts are 7, 27, 47, 67 and 87 characters long, so the last two exceed the 48 columns
    // and must be cut for the records to keep their length.
    for (int i = 0; i < 5; ++i) write_log_line("Zeile " + std::to_string(i) + std::string(static_cast<std::size_t>(i * 20), '.'));
    const std::string log = scenario.read("ANNA.log");
    ASSERT_EQ(log.size(), 5u * 77);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(log.substr(i * 77 + 75, 2), "\r\n");
}

TEST_F(LogWriter, FindsTheFileWhateverItsCase) {
    scenario.write("anna.LOG", "");
    write_log_line("Beginn");
    EXPECT_EQ(scenario.read("anna.LOG").size(), 77u);
    EXPECT_FALSE(scenario.exists("ANNA.log"));
}

TEST_F(LogWriter, NothingWhileNobodyIsLoggedIn) {
    LoggingActive = 0;
    write_log_line("Beginn");
    EXPECT_FALSE(scenario.exists("ANNA.log"));
}

TEST_F(LogWriter, SeparatorLineAfterLogin) {
    append_login_separator();
    // The date takes 10 characters, then come 2 blanks and 63 equals signs: 75 again, so the
    // separator keeps the 77-byte steps of the log intact.
    EXPECT_EQ(scenario.read("ANNA.log"), "12-22-2026  " + std::string(63, '=') + "\r\n");
}

// Two workstations appending to one shared log: every record arrives whole.
TEST_F(LogWriter, SharedFolderAppendsNeverInterleave) {
    NetworkFolder = scenario.program_folder() + "\\";
    constexpr int kWriters = 3, kRecords = 300;
    test::run_concurrent_writers(kWriters, [](int w) {
        Location = "Platz " + std::to_string(w);
        for (int i = 0; i < kRecords; ++i) write_log_line("Eintrag " + std::to_string(i));
    });
    const std::string log = scenario.read("ANNA.log");
    ASSERT_EQ(log.size(), static_cast<std::size_t>(kWriters * kRecords * 77));
    std::vector<int> next(kWriters, 0);
    for (std::size_t at = 0; at < log.size(); at += 77) {
        const std::string record = log.substr(at, 77);
        ASSERT_EQ(record.substr(75), "\r\n") << "record at " << at;
        // The location starts at offset 10 and "Platz " has 6 characters, so the writer's digit is
        // at offset 16. This holds only for fewer than ten writers.
        const int writer = record[16] - '0';
        ASSERT_TRUE(writer >= 0 && writer < kWriters) << record;
        // Offset 27 is where the text begins, so the empty location in the expected record does
        // not matter. Counting per writer also proves that each writer's own entries stay in
        // order, however the writers mix.
        EXPECT_EQ(record.substr(27, 48), log_record_text("10:15:00", "", "Eintrag " + std::to_string(next[writer]++)).substr(27)) << record;
    }
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(next[w], kRecords);
}

}  // namespace
