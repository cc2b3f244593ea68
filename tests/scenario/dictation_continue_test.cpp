/*
 * Puts a bookmark file in the pupil's folder, runs continue_dictation or the whole login, and
 * checks screen, log, bookmark and global state afterwards. A bookmark holds folder, file name and
 * the number of completed parts, so the dictation goes on with the part after that number. The
 * desk plays the pupil: its plan supplies answers to chosen prompts, and its observe hook is
 * called at each prompt, which is the moment to copy windows that are gone by the end of the run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/config.h"
#include "dictation/dictation_module.h"
#include "dictation/dictation_state.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "platform/cp437.h"
#include "shell/login_period.h"
#include "state/pupil_paths.h"
#include "state/location.h"
#include "support/dictation_fixture.h"

namespace {

using test::Ask;

// The parts lie 2, 3 and 2 to a line, so a bookmark of 3 stops in the middle of the second line,
// and the rebuild has to restore a full line and a started one.
const std::string kSeven = "#Sieben\r\nP eins.|P zwei.|\r\nP drei.|P vier.|P fünf.|\r\nP sechs.|P sieben.|\r\n";

struct Continuing : ::testing::Test {
    test::DictationDesk desk;
    std::string start_window, score_window, screen_at_first_part;

    void SetUp() override {
        desk.text_file("SIEBEN.DIK", test::cp(kSeven));
        // Prompts are counted per kind from 1. The first wait for a key belongs to the start
        // window and the second to the score; the first countdown comes before anything is typed,
        // so the screen then shows just the rebuilt parts.
        desk.pupil.observe = [this](Ask ask, int nth) {
            if (ask == Ask::AnyKey && nth == 1) start_window = desk.screen(9, 14);
            if (ask == Ask::AnyKey && nth == 2) score_window = desk.screen(10, 14);
            if (ask == Ask::Countdown && nth == 1) screen_at_first_part = desk.screen(2, 6);
        };
    }
    // Writes the file and sets the two globals that describe it together, so that they agree when
    // the run starts. The tests check BookmarkExists again at the end: 1 if a new bookmark was
    // written, 0 if it is gone.
    void bookmark(const std::string& content) {
        desk.scenario.write(test::DictationDesk::kPupils + "ANNA.dab", content);
        BookmarkPath = PupilFolder + "ANNA.dab";
        BookmarkExists = 1;
    }
};

TEST_F(Continuing, FromThreeOfSevenParts) {
    bookmark("\\projekte\\KL2A\\Klasse2\\|SIEBEN.DIK| 3|");
    // Until the run writes a new bookmark, the old one keeps the place: a
    // power cut or a failure on the way loses nothing.
    std::string bookmark_while_typing;
    // Assigning a new hook replaces the one from SetUp, so that one is kept and called from the
    // new one; otherwise start_window and screen_at_first_part would stay empty.
    const auto watch = desk.pupil.observe;
    desk.pupil.observe = [&](Ask ask, int nth) {
        if (ask == Ask::Entry && nth == 1) bookmark_while_typing = desk.scenario.read(test::DictationDesk::kPupils + "ANNA.dab");
        watch(ask, nth);
    };
    // The first entry, part 4, is left to the desk; ESC at the second one breaks off in part 5.
    // That makes 3 + 1 = 4 completed parts, the number expected in the log and in the new
    // bookmark.
    desk.pupil.plan = test::plan_of({{{Ask::Entry, 2}, {"ESC"}}, {{Ask::Confirm, 1}, {"j"}}});
    EXPECT_EQ(desk.run(continue_dictation), test::Ending::Finished);
    EXPECT_EQ(screen_at_first_part, "\n  P eins. P zwei.\n  P drei.\n\n\n") << "the completed parts where they stood";
    EXPECT_NE(start_window.find("besteht aus 7 Teilen."), std::string::npos) << start_window;
    ASSERT_FALSE(desk.pupil.parts_read.empty());
    EXPECT_EQ(desk.pupil.parts_read[0], "P vier.");
    EXPECT_EQ(bookmark_while_typing, "\\projekte\\KL2A\\Klasse2\\|SIEBEN.DIK| 3|");
    EXPECT_NE(desk.log().find("Weiterschreiben  \\projekte\\KL2A\\Klasse2\\SIEBEN.DIK - Pos: 3"), std::string::npos) << desk.log();
    EXPECT_NE(desk.log().find("Abbruch bei Teil 4 von 7 Teilen"), std::string::npos) << desk.log();
    EXPECT_EQ(desk.scenario.read(test::DictationDesk::kPupils + "ANNA.dab"), "\\projekte\\KL2A\\Klasse2\\|SIEBEN.DIK| 4|")
        << "stopped again: a new bookmark";
    EXPECT_EQ(BookmarkExists, 1);
}

TEST_F(Continuing, FromTheStartToTheEnd) {
    bookmark("\\projekte\\KL2A\\Klasse2\\|SIEBEN.DIK| 0|");
    EXPECT_EQ(desk.run(continue_dictation), test::Ending::Finished);
    EXPECT_EQ(desk.pupil.parts_read.size(), 7u);
    EXPECT_EQ(desk.pupil.parts_read[0], "P eins.");
    EXPECT_EQ(screen_at_first_part, "\n\n\n\n\n") << "nothing rebuilt";
    EXPECT_NE(score_window.find("7 von 7"), std::string::npos) << score_window;
    EXPECT_FALSE(desk.has("ANNA.dab"));
    EXPECT_EQ(BookmarkExists, 0);
    draw_status();
    EXPECT_EQ(desk.scenario.text(1, 74, 3), "  F") << "no W any more";
    EXPECT_EQ(Location, "");
}

// An empty part was skipped when the text was run: the rebuild leaves no gap
// for it, so the next part is asked where it would have been.
TEST_F(Continuing, BlankPartsAreSkippedInTheRebuildToo) {
    // The blank part between the two bars counts as a part: "Ab." is 1, the blank 2 and "Cd." 3. A
    // bookmark of 3 therefore goes on with "Ef.".
    desk.text_file("LEER.DIK", "#Leer\r\nAb.||Cd.|Ef.|\r\n");
    bookmark("\\projekte\\KL2A\\Klasse2\\|LEER.DIK| 3|");
    std::vector<int> entry;
    desk.pupil.observe = [&](Ask ask, int) {
        // EditRow and EditCol move on with later prompts, so just the first entry is noted. Text
        // starts in column 3, and "Ab. Cd. " takes 8 columns, which gives 11.
        if (ask == Ask::Entry && entry.empty()) entry = {EditRow, EditCol};
    };
    EXPECT_EQ(desk.run(continue_dictation), test::Ending::Finished);
    EXPECT_EQ(desk.pupil.parts_read, (std::vector<std::string>{"Ef."}));
    EXPECT_EQ(entry, (std::vector<int>{3, 11})) << "after \"Ab. Cd. \"";
}

// The next login: J to the first offer continues the dictation, the second
// offer counts the error made there, and J to it runs the drill.
TEST_F(Continuing, BothOffersAtLoginTakenUp) {
    bookmark("\\projekte\\KL2A\\Klasse2\\|SIEBEN.DIK| 5|");
    // These settings are globals that outlive the test, so their values are kept here and put back
    // at the end.
    const std::string settings[] = {ContinuePrompt, ErrorListPrompt};
    ContinuePrompt = ErrorListPrompt = "ja";
    std::string list_offer;
    // Returning nullopt leaves the answer to the desk. The one planned mistake, "P sechz." for "P
    // sechs.", is what the second offer must count and what the drill asks again, hence "P sechs."
    // twice in parts_read.
    desk.pupil.plan = [&](Ask ask, int nth) -> std::optional<std::vector<std::string>> {
        // The window is copied before the answer is given, because "j" closes the offer.
        if (ask == Ask::Unknown && nth == 2) list_offer = desk.screen(12, 14);
        if (ask == Ask::Unknown) return std::vector<std::string>{"j"};  // " [J] oder [N] drücken"
        if (ask == Ask::Entry && nth == 1) return std::vector<std::string>{"P sechz.", "Enter"};
        return std::nullopt;
    };
    EXPECT_EQ(desk.run(start_login_period), test::Ending::Finished);
    EXPECT_EQ(desk.pupil.parts_read, (std::vector<std::string>{"P sechs.", "P sieben.", "P sechs."}));
    EXPECT_NE(list_offer.find(" 1 Fehler "), std::string::npos) << list_offer;
    EXPECT_NE(desk.log().find("Fehlerliste      Beendet mit 0 Fehler"), std::string::npos) << desk.log();
    EXPECT_LT(desk.log().rfind("12-22-2026  ===="), desk.log().find("Weiterschreiben")) << "the date line opens the login\n"
                                                                                       << desk.log();
    // The drill was answered without a mistake, so the count in the list is back at 0.
    EXPECT_EQ(desk.error_list(), "0   ");
    EXPECT_FALSE(desk.has("ANNA.dab"));
    ContinuePrompt = settings[0], ErrorListPrompt = settings[1];
}

TEST_F(Continuing, ABookmarkThatCannotBeContinuedIsDropped) {
    struct Case {
        std::string bookmark, window_line, logged;
    };
    // The cases fall into three groups: the text is missing, the bookmark points beyond its last
    // part, or the bookmark itself is unusable. EINS.DIK has one part and tests the singular;
    // LEER.DIK has no bar and so no part at all. The oversized number must end as "too far" like 9
    // of 7, not as a crash or a valid place.
    const std::vector<Case> cases = {
        {"\\projekte\\KL2A\\Klasse2\\|WEG.DIK| 2|", "gibt es nicht mehr.", "\\projekte\\KL2A\\Klasse2\\WEG.DIK fehlt"},
        {"\\projekte\\KL2A\\Klasse2\\|SIEBEN.DIK| 9|", "hat nur noch 7 Teile.", "\\projekte\\KL2A\\Klasse2\\SIEBEN.DIK zu weit: 9"},
        {"\\projekte\\KL2A\\Klasse2\\|SIEBEN.DIK| 333333333333333333333333333333333338|", "hat nur noch 7 Teile.",
         "\\projekte\\KL2A\\Klasse2\\SIEBEN.DIK zu weit: 1"},
        {"\\projekte\\KL2A\\Klasse2\\|EINS.DIK| 2|", "hat nur noch 1 Teil.", "\\projekte\\KL2A\\Klasse2\\EINS.DIK zu weit: 2"},
        {"\\projekte\\KL2A\\Klasse2\\|LEER.DIK| 2|", "hat keine Teile mehr.", "\\projekte\\KL2A\\Klasse2\\LEER.DIK zu weit: 2"},
        // A bookmark that is broken says so, whatever the file has.
        {"\\projekte\\KL2A\\Klasse2\\|SIEBEN.DIK|-2|", "ist falsch vorgemerkt.", "\\projekte\\KL2A\\Klasse2\\SIEBEN.DIK kaputt"},
        {"kaputt", "ist falsch vorgemerkt.", " kaputt"},
        {"\\projekte\\..\\..\\|SIEBEN.DIK| 1|", "ist falsch vorgemerkt.", "\\projekte\\..\\..\\SIEBEN.DIK kaputt"},
        // A folder field of nonsense, and one through a link out of the data
        // folder: unusable as the others, not a refused access at every login.
        {"\x01\x02\xff*|SIEBEN.DIK| 1|", "ist falsch vorgemerkt.", "kaputt"},
        {"\\projekte\\RAUS\\Klasse2\\|SIEBEN.DIK| 1|", "gibt es nicht mehr.", "\\projekte\\RAUS\\Klasse2\\SIEBEN.DIK fehlt"},
        // A file name longer than the window is cut to it.
        {"\\projekte\\KL2A\\Klasse2\\|" + std::string(70, 'X') + ".DIK| 1|", "Das Diktat " + std::string(35, 'X'),
         "\\projekte\\KL2A\\Klasse2\\XXXX"},
    };
    for (const Case& c : cases) {
        // A new desk for each case gives it its own folder and log, so a line logged by an earlier
        // case cannot satisfy the search below.
        test::DictationDesk fresh;
        fresh.text_file("SIEBEN.DIK", test::cp(kSeven));
        // The link leads out of the data folder, for the case with RAUS in its path.
        std::filesystem::create_symlink(std::filesystem::temp_directory_path(), fresh.scenario.data_folder() + "/projekte/RAUS");
        fresh.text_file("EINS.DIK", "Ein Satz.|");
        fresh.text_file("LEER.DIK", "Kein Teil");
        fresh.scenario.write(test::DictationDesk::kPupils + "ANNA.dab", c.bookmark);
        BookmarkPath = PupilFolder + "ANNA.dab";
        BookmarkExists = 1;
        std::string window;
        fresh.pupil.observe = [&](Ask ask, int) {
            if (ask == Ask::AnyKey) window = fresh.screen(9, 15);
        };
        EXPECT_EQ(fresh.run(continue_dictation), test::Ending::Finished) << c.bookmark;
        EXPECT_NE(window.find(c.window_line), std::string::npos) << c.bookmark << "\n" << window;
        EXPECT_NE(window.find("Es kann nicht weitergeschrieben werden."), std::string::npos) << window;
        // 35 letters of the long name fit behind "Das Diktat "; a 36th in a row would mean that
        // the name was not cut.
        EXPECT_EQ(window.find(std::string(36, 'X')), std::string::npos) << "beyond the window\n" << window;
        EXPECT_TRUE(fresh.pupil.parts_read.empty()) << "no part is asked";
        EXPECT_FALSE(fresh.has("ANNA.dab")) << c.bookmark;
        EXPECT_EQ(BookmarkExists, 0);
        EXPECT_NE(fresh.log().find(c.logged), std::string::npos) << fresh.log();
        // Looking for a missing text must not create it as an empty file.
        EXPECT_FALSE(fresh.scenario.exists(std::string(test::DictationDesk::kClass2) + "WEG.DIK")) << "no empty text is made";
        EXPECT_EQ(Location, "");
    }
}

}  // namespace
