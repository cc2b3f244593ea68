/*
 * Follows start_login_period from the login to the end of its questions, for a pupil whose folder
 * is laid out on disk beforehand. Without an error list the pupil is greeted as new and gets an
 * empty list. With one, the count in its first line is matched to the entries, and then the
 * unfinished dictation and the error list are offered, in that order. The settings ContinuePrompt
 * and ErrorListPrompt and the results are globals, so a test changes them only after prepare,
 * which sets both prompts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/config.h"
#include "input/keys.h"
#include "platform/files.h"
#include "shell/login_period.h"
#include "state/pupil_paths.h"
#include "state/folders.h"
#include "support/scenario.h"

namespace {

// The folder is in capitals here while PupilFolder ends in "schueler", so these tests also depend
// on paths being found whatever their case.
const std::string kPupilFolder = "projekte/KL2A/SCHUELER/";

// One project KL2A with the single pupil ANNA, so that the login itself
// needs no key; both offers switched on.
void prepare(test::Scenario& s, const std::string& error_list = "", const std::string& bookmark = "") {
    s.as_data_folder();
    s.write("projekte/projekte.dat", "KL2A | Klasse 2a | \r\n");
    s.write("projekte/KL2A/schueler.dat", "Anna | Anna Schulz | \r\n");
    std::filesystem::create_directories(s.data_folder() + "/" + kPupilFolder);
    // An empty argument writes no file at all, which is different from a file with a count of 0:
    // the missing error list is what makes a login the first one.
    if (!error_list.empty()) s.write(kPupilFolder + "ANNA.der", error_list);
    if (!bookmark.empty()) s.write(kPupilFolder + "ANNA.dab", bookmark);
    ContinuePrompt = ErrorListPrompt = "ja";
}

// The text lines of a 36-wide offer window, lines 2 to 7.
std::vector<std::string> offer_lines(const test::Scenario& s) {
    std::vector<std::string> lines;
    for (int r = 10; r <= 15; ++r) lines.push_back(s.text(r, 23, 34));
    return lines;
}

class LoginPeriod : public ::testing::Test {
protected:
    test::Scenario scenario;
};

TEST_F(LoginPeriod, FirstLoginIsGreetedAndGetsAnEmptyErrorList) {
    prepare(scenario, "", "\\projekte\\KL2A\\Klasse2\\|TEXT1.DIK| 3|");
    // The single key closes the greeting. If an offer followed, the run would wait for another key
    // and end as ScriptExhausted instead of Finished.
    scenario.key("x");
    ASSERT_EQ(scenario.run([this] {
        start_login_period();
        EXPECT_EQ(LoggingActive, 1);
        EXPECT_EQ(BookmarkExists, 0) << "no offers on a first login, even with a bookmark";
    }), test::Ending::Finished);
    // The count is a field of four characters, padded with blanks on the right, and an empty list
    // consists of that field alone.
    EXPECT_EQ(scenario.read(kPupilFolder + "ANNA.der"), "0   ");
    EXPECT_EQ(PupilFolder, DataFolder + "\\projekte\\KL2A\\schueler\\");
    EXPECT_EQ(LogFilePath, PupilFolder + "ANNA.log");
    EXPECT_EQ(ErrorListPath, PupilFolder + "ANNA.der");
    EXPECT_EQ(ErrorListCount, 0);
}

TEST_F(LoginPeriod, GreetingWindowText) {
    prepare(scenario);
    // With no key in the script the run stops while the greeting waits, so the window is still on
    // the screen for the checks below.
    ASSERT_EQ(scenario.run(start_login_period), test::Ending::ScriptExhausted);
    const std::string blank(40, ' ');
    EXPECT_EQ(scenario.text(6, 18, 44),
              "┌──────────────────────────────────────────┐");
    const std::vector<std::string> lines = {
        blank,
        "              Hallo ANNA!               ",
        blank,
        "Nun beginnst du das erste Mal mit       ",
        "TIMBO zu arbeiten. Ich hoffe, dass es   ",
        "dir Spaß macht.                         ",
        "In der untersten Zeile, die dunkel ist, ",
        "findest du immer einen Hinweis, welche  ",
        "Taste du gerade drücken kannst, oder    ",
        "was du tun sollst.                      ",
        "                      Na dann mal los!  ",
    };
    for (std::size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(scenario.text(7 + static_cast<int>(k), 20, 40), lines[k]) << "window line " << k + 1;
    EXPECT_EQ(scenario.text(25, 1, 26), "   Beliebige Taste drücken");
}

TEST_F(LoginPeriod, ReturningPupilGetsBothOffers) {
    const std::string errors = "3   \r\nEins|\r\nZwei|\r\nDrei|";
    prepare(scenario, errors, "x|y| 1|");
    // The run stops at the first question, so the dictation offer is on the screen. Seeing the
    // error list offer takes a new scenario whose script answers the first question.
    ASSERT_EQ(scenario.run(start_login_period), test::Ending::ScriptExhausted);
    EXPECT_EQ(offer_lines(scenario), (std::vector<std::string>{
                                         "           Hallo ANNA !           ",
                                         "                                  ",
                                         "     Wie ich sehe, hast Du ein    ",
                                         "       Diktat nicht zu Ende       ",
                                         "           geschrieben.           ",
                                         "   Sollen wir das jetzt machen?   ",
                                     }));
    EXPECT_EQ(scenario.text(25, 1, 24), "    [J] oder [N] drücken");

    test::Scenario second;
    prepare(second, errors, "x|y| 1|");
    second.key("n");  // the first offer declined, the second one waits
    ASSERT_EQ(second.run(start_login_period), test::Ending::ScriptExhausted);
    EXPECT_EQ(BookmarkExists, 1);
    EXPECT_EQ(BookmarkPath, PupilFolder + "ANNA.dab");
    EXPECT_EQ(ErrorListCount, 3);
    EXPECT_EQ(offer_lines(second), (std::vector<std::string>{
                                       "           Hallo ANNA !           ",
                                       "                                  ",
                                       "    Wie ich sehe, hast Du noch    ",
                                       "             3 Fehler             ",
                                       "      in deiner Fehlerliste.      ",
                                       " Sollen wir die jetzt bearbeiten? ",
                                   }));
}

TEST_F(LoginPeriod, OffersFollowTheSettingsAndTheCount) {
    struct Case {
        std::string name, continue_prompt, error_prompt, error_list;
        bool bookmark;
        int keys_needed;  // questions asked, each answered N
    };
    const std::vector<Case> cases = {
        {"both asked", "ja", "ja", "2   \r\na|\r\nb|", true, 2},
        {"no bookmark", "ja", "ja", "2   \r\na|\r\nb|", false, 1},
        {"count 0 asks nothing about the list", "ja", "ja", "0   ", true, 1},
        {"Ja is not ja", "Ja", "ja", "0   ", true, 0},
        {"settings off", "nein", "", "2   \r\na|\r\nb|", true, 0},
    };
    for (const Case& c : cases) {
        test::Scenario s;
        prepare(s, c.error_list, c.bookmark ? "x|y| 1|" : "");
        // These assignments must follow prepare, which would otherwise set both prompts back to
        // "ja".
        ContinuePrompt = c.continue_prompt;
        ErrorListPrompt = c.error_prompt;
        // The number of keys is exact in both directions: one too few would end the run as
        // ScriptExhausted, one too many would stay behind in steps_left.
        for (int k = 0; k < c.keys_needed; ++k) s.key("N");
        EXPECT_EQ(s.run(start_login_period), test::Ending::Finished) << c.name;
        EXPECT_EQ(s.backend().steps_left(), 0u) << c.name << ": every answer was asked for";
        // The bookmark is noted even when its offer is switched off or declined, so the flag
        // follows the file and not the answer.
        EXPECT_EQ(BookmarkExists, c.bookmark ? 1 : 0) << c.name;
    }
}

TEST_F(LoginPeriod, ErrorListCountIsSetFromItsEntries) {
    struct Case {
        std::string name, list, after;
        long count;
    };
    // The entries decide and the count gives way. For "5" with the single entry Eins the file is
    // rewritten with "1" and the entry is kept. The field stays four characters wide, so "10" is
    // followed by two blanks where "9" had three.
    const std::vector<Case> cases = {
        {"count below the entries", "0   \r\nEins|\r\nZwei|", "2   \r\nEins|\r\nZwei|", 2},
        {"count above the entries", "5   \r\nEins|", "1   \r\nEins|", 1},
        {"count without entries", "7   ", "0   ", 0},
        {"no number in the count", "ab  \r\nEins|", "1   \r\nEins|", 1},
        {"count of two digits", "9   \r\na|\r\nb|\r\nc|\r\nd|\r\ne|\r\nf|\r\ng|\r\nh|\r\ni|\r\nj|",
         "10  \r\na|\r\nb|\r\nc|\r\nd|\r\ne|\r\nf|\r\ng|\r\nh|\r\ni|\r\nj|", 10},
        {"count that agrees", "2   \r\nEins|\r\nZwei|", "2   \r\nEins|\r\nZwei|", 2},
    };
    for (const Case& c : cases) {
        test::Scenario s;
        prepare(s, c.list);
        // With both offers off no question is asked, so the run finishes without keys and only the
        // correction of the count is tested.
        ContinuePrompt = ErrorListPrompt = "nein";
        EXPECT_EQ(s.run(start_login_period), test::Ending::Finished) << c.name;
        EXPECT_EQ(s.read(kPupilFolder + "ANNA.der"), c.after) << c.name;
        EXPECT_EQ(ErrorListCount, c.count) << c.name;
    }
}

TEST_F(LoginPeriod, StatusLineShowsThisPupilsCountDuringTheOffers) {
    prepare(scenario, "2   \r\nEins|\r\nZwei|", "x|y| 1|");
    // The old value must be replaced before the first offer waits; otherwise the status line would
    // show 9 for a pupil with 2 entries.
    ErrorListCount = 9;  // the pupil logged in before
    scenario.wait(30);  // the dictation offer waits for its answer
    ASSERT_EQ(scenario.run(start_login_period), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(1, 74, 6), " WF 2 ");
}

}  // namespace
