/*
 * Drives the drill of a pupil's error list, and the recording of errors into it, with a simulated
 * pupil, and checks the list file, the screen and the log afterwards. A test gives the
 * DictationDesk the starting text of the list, sets pupil.plan to answer chosen questions and
 * pupil.observe to look on, then runs the drill or the login. Beside the list ANNA.der the tests
 * watch ANNA.alt, the drill's copy, from which the login restores a list after a broken drill.
 * Program globals such as ErrorListCount and NetworkFolder are set and read directly.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iostream>

#include "platform/file_faults.h"
#include "config/config.h"
#include "dictation/dictation_module.h"
#include "dictation/error_list.h"
#include "dictation/dictation_state.h"
#include "input/keys.h"
#include "platform/files.h"
#include "shell/login_period.h"
#include "pupils/pupil_files.h"
#include "state/location.h"
#include "support/concurrent_writers.h"
#include "support/dictation_fixture.h"
#include "support/lock_holder.h"

namespace {

using test::Ask;

// The list format: a count padded with blanks to four characters, then for each entry a line
// break, the part and a closing bar. Nothing follows the last bar.
const std::string kThree = "3   \r\nEins ist da.|\r\nZwei kommt.|\r\nDrei geht.|";

TEST(ErrorListDrill, AllRightEmptiesTheList) {
    test::DictationDesk desk(kThree);
    std::vector<int> rows;
    // EditRow is read at the moment the entry is asked, as it changes from part to part.
    desk.pupil.observe = [&](Ask ask, int) {
        if (ask == Ask::Entry) rows.push_back(EditRow);
    };
    std::string closing;
    // This plan only looks on: returning nullopt leaves every answer to the simulated pupil, who
    // then types each part correctly. The third wait for a key shows the closing window.
    desk.pupil.plan = [&](Ask ask, int nth) -> std::optional<std::vector<std::string>> {
        if (ask == Ask::AnyKey && nth == 3) closing = desk.screen(10, 14);
        return std::nullopt;
    };
    EXPECT_EQ(desk.run(run_error_list), test::Ending::Finished);
    EXPECT_EQ(desk.pupil.parts_read, (std::vector<std::string>{"Eins ist da.", "Zwei kommt.", "Drei geht."}));
    EXPECT_EQ(rows, (std::vector<int>{3, 4, 5})) << "each entry on a new line";
    EXPECT_NE(closing.find("Fehlerliste beendet"), std::string::npos) << closing;
    // An emptied list stays on disk as a bare count; the file is not deleted.
    EXPECT_EQ(desk.error_list(), "0   ");
    EXPECT_EQ(ErrorListCount, 0);
    // The status line is drawn afresh, so that the text read next comes from the count as it now
    // stands.
    draw_status();
    EXPECT_EQ(desk.scenario.text(1, 74, 5), "  F 0");
    EXPECT_NE(desk.log().find("Fehlerliste      Beginn"), std::string::npos) << desk.log();
    EXPECT_NE(desk.log().find("Beendet mit 0 Fehler"), std::string::npos) << desk.log();
    EXPECT_FALSE(desk.has("ANNA.alt")) << "no copy of the list is left";
    EXPECT_EQ(Location, "");
}

TEST(ErrorListDrill, APartWrongAgainStaysInTheList) {
    // The same drill runs once with NetworkFolder empty and once with it set, and both ways must
    // leave the same list.
    for (const bool shared : {false, true}) {
        test::DictationDesk desk(kThree);
        if (shared) NetworkFolder = desk.scenario.program_folder() + "\\";
        std::string score;
        desk.pupil.plan = [&](Ask ask, int nth) -> std::optional<std::vector<std::string>> {
            // The second entry belongs to "Zwei kommt.", and its misspelling makes the score 2 of
            // 3. The part keeps one place in the new list, with its correct text and not what was
            // typed.
            if (ask == Ask::Entry && nth == 2) return std::vector<std::string>{"Zwei komt.", "Enter"};
            if (ask == Ask::AnyKey && nth == 2) score = desk.screen(10, 14);
            return std::nullopt;
        };
        EXPECT_EQ(desk.run(run_error_list), test::Ending::Finished) << "shared " << shared;
        EXPECT_EQ(desk.error_list(), "1   \r\nZwei kommt.|") << "shared " << shared;
        EXPECT_EQ(ErrorListCount, 1);
        EXPECT_NE(score.find("ANNA , du hast 2 von 3 Satzteilen richtig geschrieben."), std::string::npos) << score;
        EXPECT_NE(desk.log().find("Beendet mit 1 Fehler"), std::string::npos) << desk.log();
        // The test takes back the folder it set, so that the path of this desk is not carried into
        // the next test.
        NetworkFolder.clear();
    }
}

TEST(ErrorListDrill, StoppingGivesTheListBackByteForByte) {
    const std::string list = "3   \r\nEins ist da.|\r\nZwei kommt.|\r\nDrei geht.|";
    test::DictationDesk desk(list);
    std::string message;
    desk.pupil.plan = [&](Ask ask, int nth) -> std::optional<std::vector<std::string>> {
        // The doubled blank counts as an error, and the part is asked again as entry 2. Entry 3 is
        // therefore the second part, and the stop comes after one part with an error and before
        // the list is worked through.
        if (ask == Ask::Entry && nth == 1) return std::vector<std::string>{"Eins ist  da.", "Enter"};
        if (ask == Ask::Entry && nth == 3) return std::vector<std::string>{"ESC"};
        if (ask == Ask::Confirm) return std::vector<std::string>{"J"};
        if (ask == Ask::AnyKey && nth == 2) message = desk.screen(10, 14);
        return std::nullopt;
    };
    EXPECT_EQ(desk.run(run_error_list), test::Ending::Finished);
    EXPECT_NE(message.find("Abbruch! Fehlerliste bleibt bestehen!"), std::string::npos) << message;
    // The error made before the stop leaves no trace: neither an added entry nor a changed count,
    // although one part had already been typed.
    EXPECT_EQ(desk.error_list(), list);
    EXPECT_EQ(ErrorListCount, 3);
    EXPECT_FALSE(desk.has("ANNA.dab")) << "a stopped drill leaves no bookmark";
    EXPECT_FALSE(desk.has("ANNA.alt"));
    EXPECT_NE(desk.log().find("Beendet mit 3 Fehler"), std::string::npos) << desk.log();
}

// A list emptied, or deleted, since the login (by another workstation):
// the pupil is told that there is nothing to practise, and the count goes.
TEST(ErrorListDrill, AnEmptyOrMissingListSaysSo) {
    for (const bool missing : {false, true}) {
        test::DictationDesk desk("0   ");
        if (missing) std::filesystem::remove(desk.scenario.data_folder() + "/" + test::DictationDesk::kPupils + "ANNA.der");
        // A count left over from the login that no longer agrees with the file; the drill must go
        // by the file and set it to 0.
        ErrorListCount = 2;
        std::string message;
        desk.pupil.observe = [&](Ask ask, int) {
            if (ask == Ask::AnyKey) message = desk.screen(10, 14);
        };
        EXPECT_EQ(desk.run(run_error_list), test::Ending::Finished);
        EXPECT_NE(message.find("Deine Fehlerliste ist leer."), std::string::npos) << "missing " << missing << "\n" << message;
        EXPECT_EQ(ErrorListCount, 0);
        // A deleted list is created again with a zero count, so both cases end with the same file.
        EXPECT_EQ(desk.error_list(), "0   ") << "missing " << missing;
        EXPECT_EQ(desk.log().find("Beginn"), std::string::npos);
        EXPECT_EQ(Location, "");
    }
}

// A failure at any file operation of the drill - as a program killed at
// that moment would leave it - and then the next login: the list is the one
// from before the drill or the one the drill has built, for a drill run to
// its end and for one stopped in its third entry.
TEST(ErrorListDrill, AFailureAtAnyFileOperationLeavesAUsableList) {
    const std::string result = "1   \r\nZwei kommt.|";
    for (const bool stop : {false, true}) {
        int operations = 0;
        // Each pass uses a fresh desk and lets the next file operation fail: the first, then the
        // second, and so on. The loop has no upper bound of its own; it ends when a run finishes
        // before reaching operation n.
        for (int n = 1;; ++n) {
            test::DictationDesk desk(kThree);
            desk.pupil.plan = [&](Ask ask, int nth) -> std::optional<std::vector<std::string>> {
                if (ask == Ask::Entry && nth == 2) return std::vector<std::string>{"Zwei komt.", "Enter"};
                // Entry 3 repeats the misspelt second part, so entry 4 is the first one for "Drei
                // geht.".
                if (stop && ask == Ask::Entry && nth == 4) return std::vector<std::string>{"ESC"};
                if (stop && ask == Ask::Confirm) return std::vector<std::string>{"J"};
                return std::nullopt;
            };
            // Armed after the desk is built and the plan is set, so that n counts operations of
            // the drill and not those of the setup.
            platform::inject_failure_at(n, EIO);
            bool failed = false;
            try {
                desk.run(run_error_list);
            } catch (const platform::FileError&) {
                failed = true;
            }
            // Has to be asked before the next line disarms the failure, or a run that did not
            // reach operation n could not be told from one that did.
            const bool reached = !platform::injected_failure_pending();
            platform::inject_failure_at(0, 0);
            if (!reached) {
                // Without a failure the run ends as it should.
                EXPECT_EQ(desk.error_list(), stop ? kThree : result) << "stop " << stop;
                break;
            }
            // A failure that was reached must come out as a FileError; a drill that swallowed it
            // would fail here.
            EXPECT_TRUE(failed) << "operation " << n;
            // Does what the system does for a killed program: its open files are closed before the
            // next start looks at the list and its copy.
            platform::close_all_files();
            desk.scenario.run(start_login_period);  // the next start
            const std::string list = desk.error_list();
            EXPECT_TRUE(list == kThree || list == result) << "stop " << stop << ", failure at operation " << n << ": " << list;
            // The login must also set the count to fit whichever list survived: 3 for the old one,
            // 1 for the new one.
            EXPECT_EQ(ErrorListCount, list == kThree ? 3 : 1) << n;
            EXPECT_FALSE(desk.has("ANNA.alt")) << n;
            operations = n;
        }
        // Guards against a loop that ends at once, for instance because the failures no longer
        // reach the drill, and so proves nothing.
        EXPECT_GT(operations, 10) << "the drill's file operations were walked through";
        std::cout << "[ info ] failures walked through " << operations << " file operations" << (stop ? " of a stopped drill\n" : "\n");
    }
}

// A copy of the list that is no well-formed list (count and entries, as
// the program writes them) never replaces the list: at the next login it
// is kept aside as ANNA.defekt, and the log says so.
TEST(ErrorListDrill, ACopyThatIsNoListIsKeptAside) {
    // In turn: no count at all, a count of 2 with one entry, text after the last bar, a stray
    // character in the count field, and an empty file.
    for (const std::string& copy : {std::string("Unsinn"), std::string("2   \r\nEins ist da.|"),
                                   std::string("1   \r\nEins ist da.|danach"), std::string("1 x \r\nEins ist da.|"),
                                   std::string("")}) {
        test::DictationDesk desk(kThree);
        desk.scenario.write(test::DictationDesk::kPupils + "ANNA.alt", copy);
        desk.scenario.run(start_login_period);
        EXPECT_EQ(desk.error_list(), kThree) << copy;
        EXPECT_FALSE(desk.has("ANNA.alt")) << copy;
        EXPECT_EQ(desk.scenario.read(test::DictationDesk::kPupils + "ANNA.defekt"), copy);
        EXPECT_NE(desk.log().find("Kopie der Fehlerliste defekt, beiseitegelegt"), std::string::npos) << desk.log();
    }
}

// While another workstation drills the same pupil's list (it holds the
// copy locked), a second drill does not start and the login leaves the
// copy alone.
TEST(ErrorListDrill, ADrillRunningElsewhereKeepsItsCopy) {
    // The list holds what was recorded since the other drill began, and the copy holds the three
    // entries that drill started from.
    test::DictationDesk desk("1   \r\nZwei kommt.|");
    const std::string copy_path = desk.scenario.data_folder() + "/" + test::DictationDesk::kPupils + "ANNA.alt";
    desk.scenario.write(test::DictationDesk::kPupils + "ANNA.alt", kThree);
    test::LockHolder elsewhere(copy_path);
    // Without the lock the login would be free to take the copy back, and the checks below would
    // say nothing about a running drill.
    ASSERT_TRUE(elsewhere.holding);
    desk.scenario.run(start_login_period);
    std::string message;
    desk.pupil.plan = [&](Ask ask, int) -> std::optional<std::vector<std::string>> {
        // Keeps the first window only, so that a later wait for a key cannot overwrite the
        // refusal.
        if (ask == Ask::AnyKey && message.empty()) message = desk.screen(10, 14);
        return std::nullopt;
    };
    desk.run(run_error_list);
    EXPECT_NE(message.find("Die Fehlerliste wird gerade an einem anderen Platz geübt."), std::string::npos) << message;
    EXPECT_TRUE(desk.pupil.parts_read.empty()) << "no part is asked";
    EXPECT_EQ(desk.error_list(), "1   \r\nZwei kommt.|");
    EXPECT_EQ(desk.scenario.read(test::DictationDesk::kPupils + "ANNA.alt"), kThree);
    // Once that drill is gone, its copy comes back with what was recorded since.
    elsewhere.release();
    desk.scenario.run(start_login_period);
    // The three entries of the copy and the one of the list give 3, not 4: "Zwei kommt." stands in
    // both and is not doubled.
    EXPECT_EQ(desk.error_list(), "3   \r\nEins ist da.|\r\nZwei kommt.|\r\nDrei geht.|") << "Zwei kommt. was the drill's own";
    EXPECT_FALSE(desk.has("ANNA.alt"));
}

// LastRecordedPart is what stops a second record. The first call finds 0 against part 3 and
// records; the second finds the part already recorded and adds nothing. Setting it back to 0 lets
// the same part be recorded again, so the list may hold equal entries.
TEST(ErrorListFile, RecordsOncePerPartAndRun) {
    test::DictationDesk desk("0   ");
    CurrentPart = "Er bellt laut.";
    LastRecordedPart = 0;
    PartNumber = 3;
    record_error();
    record_error();
    EXPECT_EQ(desk.error_list(), "1   \r\nEr bellt laut.|");
    LastRecordedPart = 0;  // a new run
    record_error();
    EXPECT_EQ(desk.error_list(), "2   \r\nEr bellt laut.|\r\nEr bellt laut.|");
    for (int k = 0; k < 8; ++k) append_error_list_entry("x");
    // The 2 entries and 8 more make 10, and the longer number takes up one of the blanks: the
    // count field stays four characters wide.
    EXPECT_EQ(desk.error_list().substr(0, 4), "10  ");
}

TEST(ErrorListFile, AListWithoutItsCountGetsOneBeforeTheEntry) {
    test::DictationDesk desk("0   ");
    // Replaces the desk's "0   " with a file of no bytes, so the count has to be written before
    // the first entry.
    desk.scenario.write(test::DictationDesk::kPupils + "ANNA.der", "");
    CurrentPart = "Er bellt laut.";
    LastRecordedPart = 0;
    PartNumber = 1;
    record_error();
    EXPECT_EQ(desk.error_list(), "1   \r\nEr bellt laut.|");
    EXPECT_EQ(ErrorListCount, 1);
}

// Several workstations record errors of the guest at once: under the lock
// no entry and no count is lost.
TEST(ErrorListFile, ConcurrentWritersLoseNothing) {
    test::DictationDesk desk("0   ");
    NetworkFolder = desk.scenario.program_folder() + "\\";
    // 3 times 150 gives 450, three digits and one blank in the count field. The check of the first
    // four characters relies on a product of three digits, and reading the writer from one
    // character relies on at most ten writers.
    constexpr int kWriters = 3, kEntries = 150;
    test::run_concurrent_writers(kWriters, [](int w) {
        for (int i = 0; i < kEntries; ++i) append_error_list_entry("Platz " + std::to_string(w) + " Teil " + std::to_string(i));
    });
    const std::string list = desk.error_list();
    EXPECT_EQ(list.substr(0, 4), std::to_string(kWriters * kEntries) + " ");
    // The number each writer's next entry must have. Entries of different writers may be mixed in
    // any way, but those of one writer must come in the order written.
    std::vector<int> next(kWriters, 0);
    // Starts behind the count and moves by one entry at a time. "Platz 0 Teil 0" has 14
    // characters, so from 4 its bar is at 20 and the next entry begins at 21.
    std::size_t at = 4;
    while (at < list.size()) {
        ASSERT_EQ(list.substr(at, 2), "\r\n") << at;
        const std::size_t bar = list.find('|', at);
        ASSERT_NE(bar, std::string::npos);
        const std::string entry = list.substr(at + 2, bar - at - 2);
        // In "Platz 1 Teil 7" the writer's digit is at index 6. The check that follows keeps a
        // damaged entry from indexing outside next.
        const int w = entry[6] - '0';
        ASSERT_TRUE(w >= 0 && w < kWriters) << entry;
        EXPECT_EQ(entry, "Platz " + std::to_string(w) + " Teil " + std::to_string(next[w]++));
        at = bar + 1;
    }
    // The walk proves order and form; this proves that no writer's last entries are missing.
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(next[w], kEntries);
    NetworkFolder.clear();
}

}  // namespace
