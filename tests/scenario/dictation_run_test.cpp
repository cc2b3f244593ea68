/*
 * Runs whole dictations with a simulated pupil, from the choice of the text to the score, and
 * checks what was shown, recorded and kept. A test writes a text file, plans keys for numbered
 * questions, runs the module and compares the windows, the log, the error list and the bookmark
 * ANNA.dab. Question numbers count across everything one desk runs, and a wrongly typed part is
 * asked again, so entry numbers run ahead of part numbers after an error. Texts with umlauts go
 * through test::cp both when written and when compared.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_faults.h"
#include "platform/files.h"

#include "dictation/dictation_module.h"
#include "dictation/dictation_state.h"
#include "dictation/run_dictation.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "platform/cp437.h"
#include "state/login_results.h"
#include "state/location.h"
#include "support/dictation_fixture.h"

namespace {

using test::Ask;

// A title line after "#", then parts that each end in a bar. The line break before "Drei geht."
// belongs to that part and moves it to a new row; the parts without one follow on the same row.
const std::string kFiveParts = "#Fünf Teile\r\nEins ist da.|Zwei kommt.|\r\nDrei geht.|Vier bleibt.|Fünf lacht.|\r\n";

// Sets up one desk with the five-part text and collects the windows the tests compare: the first
// wait for a key shows the start window, the second the score. Because these are filled by
// pupil.observe, a test that needs its own observer keeps the old one and calls it as well;
// otherwise the strings stay empty.
struct RunningADictation : ::testing::Test {
    test::DictationDesk desk;
    std::string start_window, score_window, stop_question, box_corners;

    void SetUp() override {
        desk.text_file("TEST.DIK", test::cp(kFiveParts));
        desk.pupil.observe = [this](Ask ask, int nth) {
            if (ask == Ask::AnyKey && nth == 1) start_window = desk.screen(9, 14);
            if (ask == Ask::AnyKey && nth == 2) score_window = desk.screen(10, 14);
            if (ask == Ask::Confirm) stop_question = desk.screen(10, 14);
            // Taken at the first countdown, while the box is on the screen. The order is top left,
            // top right, bottom left, bottom right, which gives the string the test expects.
            if (ask == Ask::Countdown && nth == 1)
                for (const auto& [r, c] : {std::pair{22, 1}, {22, 78}, {24, 1}, {24, 78}}) box_corners += desk.scenario.text(r, c, 1);
        };
    }
};

// Without a plan the simulated pupil answers every question and types each part correctly, so this
// is the plain course the other tests depart from.
TEST_F(RunningADictation, FivePartsWithoutAnError) {
    EXPECT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    EXPECT_EQ(desk.pupil.parts_read, (std::vector<std::string>{"Eins ist da.", "Zwei kommt.", "Drei geht.", "Vier bleibt.",
                                                               test::cp("Fünf lacht.")}));
    EXPECT_EQ(box_corners, "┌┐└┘") << "the reading box in rows 22-24, columns 1-78";
    EXPECT_NE(start_window.find("So ANNA,"), std::string::npos) << start_window;
    EXPECT_NE(start_window.find("dieses Diktat besteht aus 5 Teilen."), std::string::npos) << start_window;
    EXPECT_NE(start_window.find("Mit der nächsten Taste geht es los!"), std::string::npos) << start_window;
    EXPECT_NE(score_window.find("ANNA , du hast 5 von 5 Satzteilen richtig geschrieben."), std::string::npos) << score_window;
    EXPECT_NE(desk.log().find("Diktat Klasse2   TEST.DIK Beginn"), std::string::npos) << desk.log();
    EXPECT_FALSE(desk.has("ANNA.dab"));
    EXPECT_EQ(desk.error_list(), "0   ");
    EXPECT_EQ(Location, "");
}

TEST_F(RunningADictation, StopDuringPartThreeLeavesABookmark) {
    // ESC at the third entry asks whether to stop, and "j" confirms it. Two parts are finished by
    // then, so the log, the bookmark and the score all say 2.
    desk.pupil.plan = test::plan_of({{{Ask::Entry, 3}, {"ESC"}}, {{Ask::Confirm, 1}, {"j"}}});
    EXPECT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    EXPECT_NE(stop_question.find("Willst du wirklich beenden ?"), std::string::npos) << stop_question;
    EXPECT_NE(desk.log().find("Abbruch bei Teil 2 von 5 Teilen"), std::string::npos) << desk.log();
    EXPECT_EQ(desk.scenario.read(test::DictationDesk::kPupils + "ANNA.dab"), "\\projekte\\KL2A\\Klasse2\\|TEST.DIK| 2|");
    EXPECT_EQ(BookmarkExists, 1);
    EXPECT_NE(score_window.find("du hast 2 von 2 Satzteilen"), std::string::npos) << score_window;
}

// The part left unfinished at the stop is not graded, and neither is its
// error; the part stays in the error list.
TEST_F(RunningADictation, AnErrorInThePartLeftUnfinishedIsNotCounted) {
    // The misspelt second part is asked again as entry 3, where the pupil stops. Only part 1 is
    // finished, hence "1 von 1" with "Satzteil" in the singular.
    desk.pupil.plan = test::plan_of({{{Ask::Entry, 2}, {"Zwei komt.", "Enter"}},
                                     {{Ask::Entry, 3}, {"ESC"}},
                                     {{Ask::Confirm, 1}, {"j"}}});
    EXPECT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    EXPECT_NE(score_window.find("ANNA , du hast 1 von 1 Satzteil richtig geschrieben."), std::string::npos) << score_window;
    EXPECT_EQ(desk.error_list(), "1   \r\nZwei kommt.|");
}

TEST_F(RunningADictation, StoppedAtTheFirstPartNothingIsFinished) {
    desk.pupil.plan = test::plan_of({{{Ask::Entry, 1}, {"ESC"}}, {{Ask::Confirm, 1}, {"j"}}});
    EXPECT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    EXPECT_NE(score_window.find("ANNA , du hast noch nichts fertig gemacht."), std::string::npos) << score_window;
    // With nothing finished there is no result to log.
    EXPECT_EQ(desk.log().find("richtig :"), std::string::npos) << desk.log();
}

// Keys pressed while the part is shown are not typed into the field: the
// countdown takes one a second, the rest are dropped when the field opens.
TEST_F(RunningADictation, KeysTypedWhileReadingDoNotReachTheField) {
    // Far more letters than the countdown can take at one a second, so some are still waiting when
    // the field opens. If they were typed into it, the part would be wrong, and the error list and
    // the score below would show it.
    desk.pupil.plan = test::plan_of({{{Ask::Countdown, 1}, {"ahead abcdefghijklmn"}}});
    EXPECT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    EXPECT_EQ(desk.pupil.asked(Ask::ErrorKey), 0);
    EXPECT_EQ(desk.error_list(), "0   ");
    EXPECT_NE(score_window.find("5 von 5"), std::string::npos) << score_window;
}

TEST_F(RunningADictation, TheFieldOfAPartEndingInColumn77HoldsItWhole) {
    // With its full stop the part has 71 characters. "Ab." fills columns 3 to 5 and a blank
    // follows, so the field starts in column 7 and ends in 7 + 71 - 1 = 77.
    const std::string long_part(70, 'x');
    desk.scenario.write(std::string(test::DictationDesk::kClass2) + "TEST.DIK", "#Lang\r\nAb.|" + long_part + ".|\r\n");
    std::vector<int> field;
    // The fixture's observer is kept and called from the new one, since it fills score_window.
    const auto watch = desk.pupil.observe;
    desk.pupil.observe = [&](Ask ask, int nth) {
        if (ask == Ask::Entry && nth == 2) field = {EditRow, EditCol, EditWidth};
        watch(ask, nth);
    };
    EXPECT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    EXPECT_EQ(field, (std::vector<int>{3, 7, 71})) << "columns 7 to 77 on the row of the part before";
    EXPECT_NE(score_window.find("2 von 2"), std::string::npos) << score_window;
}

TEST_F(RunningADictation, TheFirstPartStartsASentence) {
    // Only the capital is wrong. That brings a hint to the pupil but no entry in the error list.
    desk.pupil.plan = test::plan_of({{{Ask::Entry, 1}, {"eins ist da.", "Enter"}}});
    EXPECT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    EXPECT_EQ(desk.pupil.hints, (std::vector<std::string>{"Aufpassen! Am Satzanfang großschreiben!"_cp}));
    EXPECT_EQ(desk.error_list(), "0   ");
}

// Stopped right after an error in part 3 and continued: the continued run
// is a new run, so part 3 wrong again is recorded again.
TEST_F(RunningADictation, EachRunRecordsItsOwnErrors) {
    // Entry 3 is wrong, entry 4 is the same part asked again and broken off, and entry 5 is the
    // first entry of the continued run, because the desk goes on counting. Both runs must
    // therefore use this one plan.
    desk.pupil.plan = test::plan_of({{{Ask::Entry, 3}, {"Drei geh.", "Enter"}},
                                     {{Ask::Entry, 4}, {"ESC"}},
                                     {{Ask::Confirm, 1}, {"j"}},
                                     {{Ask::Entry, 5}, {"Drei geh.", "Enter"}}});
    EXPECT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    EXPECT_EQ(desk.error_list(), "1   \r\nDrei geht.|");
    // Goes on from the bookmark the first run left behind. It says 2, so part 3 is read a second
    // time and the parts before it are not.
    EXPECT_EQ(desk.run(continue_dictation), test::Ending::Finished);
    EXPECT_EQ(desk.error_list(), "2   \r\nDrei geht.|\r\nDrei geht.|");
    EXPECT_EQ(desk.pupil.parts_read, (std::vector<std::string>{"Eins ist da.", "Zwei kommt.", "Drei geht.", "Drei geht.",
                                                               "Vier bleibt.", test::cp("Fünf lacht.")}));
}

TEST_F(RunningADictation, AFailedBookmarkWriteLeavesTheOldOneWhole) {
    const std::string old = "\\projekte\\KL2A\\Klasse2\\|ALT.DIK| 1|";
    // The old bookmark names another text, so a partly written or replaced file could not pass for
    // it.
    desk.scenario.write(test::DictationDesk::kPupils + "ANNA.dab", old);
    desk.pupil.plan = test::plan_of({{{Ask::Entry, 2}, {"ESC"}}, {{Ask::Confirm, 1}, {"j"}}});
    // Only a file operation on a name with ".dab" fails, as on a full disk; the list and the log
    // are written as usual.
    platform::inject_failure_once(ENOSPC, ".dab");
    EXPECT_THROW(desk.run(run_dictation_module), platform::FileError);
    EXPECT_EQ(desk.scenario.read(test::DictationDesk::kPupils + "ANNA.dab"), old);
    // Counts the files in the pupils' folder. A temporary file left behind by the failed write
    // would make it four.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(desk.scenario.data_folder() + "/" + test::DictationDesk::kPupils),
                            std::filesystem::directory_iterator()),
              3) << "ANNA.der, ANNA.log and the bookmark; no temporary file is left";
}

TEST_F(RunningADictation, AnyOtherAnswerShowsThePartAgain) {
    // The answer is ESC again, which must not count as a yes. Part 3 is then read and typed once
    // more, making six readings and six entries for five parts.
    desk.pupil.plan = test::plan_of({{{Ask::Entry, 3}, {"ESC"}}, {{Ask::Confirm, 1}, {"\x1b"}}});
    std::vector<std::pair<int, int>> entries;
    const auto watch = desk.pupil.observe;
    desk.pupil.observe = [&](Ask ask, int nth) {
        if (ask == Ask::Entry) entries.emplace_back(EditRow, EditCol);
        watch(ask, nth);
    };
    EXPECT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    ASSERT_EQ(desk.pupil.parts_read.size(), 6u);
    EXPECT_EQ(desk.pupil.parts_read[3], "Drei geht.") << "shown again, with its reading time";
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[2], std::make_pair(4, 3)) << "part 3 begins with a line feed";
    EXPECT_EQ(entries[3], std::make_pair(4, 3)) << "shown again, it is typed where it was, not a row lower";
    EXPECT_FALSE(desk.has("ANNA.dab"));
}

TEST_F(RunningADictation, CancelledChooserWritesNothing) {
    desk.text_file("ZWEI.DIK", "#Zwei\r\nEins.|Zwei.|\r\n");  // one file alone is taken without a choice
    // ESC in the chooser leaves the module before a dictation begins, so there is no start record
    // and Location is empty again.
    desk.pupil.plan = test::plan_of({{{Ask::Chooser, 1}, {"ESC"}}});
    EXPECT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    EXPECT_EQ(desk.log().find("Beginn"), std::string::npos);
    EXPECT_EQ(Location, "");
}

TEST_F(RunningADictation, EmptyPartsAreSkipped) {
    // Six places in the text, of which 2, 4 and 5 are empty or blank. "A ist da." fills columns 3
    // to 11, so "B ist da." starts in 13; the line break of the empty fifth part puts "C ist da."
    // on row 4.
    desk.text_file("LEER.DIK", "#Leer\r\nA ist da.||B ist da.|   |\r\n|C ist da.|\r\n");
    // The folder also holds TEST.DIK from SetUp, so the module would ask for a choice. The test
    // instead loads the text and sets the mode itself, and then starts at part 1.
    desk.load("LEER.DIK");
    DictationMode = kDictationMode;
    std::vector<std::pair<int, int>> entries;
    const auto watch = desk.pupil.observe;
    desk.pupil.observe = [&](Ask ask, int nth) {
        if (ask == Ask::Entry) entries.emplace_back(EditRow, EditCol);
        watch(ask, nth);
    };
    EXPECT_EQ(desk.scenario.run([] { run_dictation(1); }), test::Ending::Finished);
    EXPECT_EQ(desk.pupil.parts_read, (std::vector<std::string>{"A ist da.", "B ist da.", "C ist da."}));
    EXPECT_EQ(entries, (std::vector<std::pair<int, int>>{{3, 3}, {3, 13}, {4, 3}})) << "a skipped part's line feed still counts";
    EXPECT_NE(start_window.find("besteht aus 3 Teilen."), std::string::npos) << start_window;
    EXPECT_NE(score_window.find("3 von 3"), std::string::npos) << score_window;
}

TEST(DictationModule, MoreThanTwentyErrorsSendThePupilToTheListFirst) {
    // The two sides of the limit: 20 entries still allow a dictation, 21 do not.
    for (int count : {20, 21}) {
        // Both counts have two digits, so two blanks fill the field of four characters.
        std::string list = std::to_string(count) + "  ";
        for (int k = 1; k <= count; ++k) list += "\r\nTeil " + std::to_string(k) + "|";
        test::DictationDesk desk(list);
        ErrorListCount = 0;  // the entries came after the login, from another workstation
        desk.text_file("TEST.DIK", test::cp(kFiveParts));
        desk.text_file("ZWEI.DIK", "#Zwei\r\nEins.|Zwei.|\r\n");
        std::string window;
        desk.pupil.observe = [&](Ask ask, int nth) {
            if (ask == Ask::AnyKey && nth == 1) window = desk.screen(10, 13);
        };
        // Empty answers give no keys at these two questions, so neither case is played to its end:
        // with 21 entries only the first part is read. How the run ends is therefore not checked.
        desk.pupil.plan = test::plan_of({{{Ask::Chooser, 1}, {}}, {{Ask::Countdown, 1}, {}}});
        desk.run(run_dictation_module);
        const bool sent = window.find("Du hast mehr als 20 Fehler in deiner Liste!") != std::string::npos;
        EXPECT_EQ(sent, count == 21) << count << "\n" << window;
        if (count == 21) {
            EXPECT_NE(window.find("Jetzt musst du erst die Fehlerliste verbessern."), std::string::npos) << window;
            EXPECT_EQ(desk.pupil.parts_read, (std::vector<std::string>{"Teil 1"})) << "the drill runs";
            EXPECT_EQ(desk.pupil.asked(Ask::Chooser), 0);
        } else {
            EXPECT_EQ(desk.pupil.asked(Ask::Chooser), 1);
        }
    }
}

TEST(DictationModule, ATextTooShortToLoadHasNoParts) {
    test::DictationDesk desk;
    // The text has a bar, but at four bytes it counts as holding no parts. The module must still
    // go through its windows and finish normally instead of failing.
    desk.text_file("KURZ.DIK", "ab|c");
    std::string start_window, score_window;
    desk.pupil.observe = [&](Ask ask, int nth) {
        if (ask == Ask::AnyKey && nth == 1) start_window = desk.screen(9, 14);
        if (ask == Ask::AnyKey && nth == 2) score_window = desk.screen(10, 14);
    };
    EXPECT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    EXPECT_NE(start_window.find("besteht aus 0 Teilen."), std::string::npos) << start_window;
    EXPECT_TRUE(desk.pupil.parts_read.empty());
    EXPECT_NE(score_window.find("ANNA , du hast noch nichts fertig gemacht."), std::string::npos) << score_window;
}

// A file that is no text is refused, not shown as garbage; as the only
// text of its folder it ends the module.
TEST(DictationModule, AFileThatIsNoTextIsRefused) {
    test::DictationDesk desk;
    // The length 14 is given because the bytes contain zeros; without it the string would stop at
    // the first one, after three bytes. Whoever changes the bytes must count them again.
    desk.text_file("BINAER.DIK", std::string("MZ\x90\0\x03\0|\0\0|x|\r\n", 14));
    std::string window;
    desk.pupil.observe = [&](Ask ask, int nth) {
        if (ask == Ask::AnyKey && nth == 1) window = desk.screen(8, 16);
    };
    EXPECT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    EXPECT_NE(window.find("Mit dem Diktat BINAER.DIK stimmt etwas nicht."), std::string::npos) << window;
    EXPECT_NE(window.find("Die Datei ist keine Textdatei."), std::string::npos) << window;
    EXPECT_TRUE(desk.pupil.parts_read.empty());
    EXPECT_EQ(desk.log().find("Beginn"), std::string::npos) << desk.log();
}

// Skipped empty parts count neither in the stop record nor in the start
// window; the bookmark keeps the place in the text.
TEST(DictationModule, TheStopRecordCountsThePartsTyped) {
    test::DictationDesk desk;
    desk.text_file("LEER.DIK", "#Leer\r\nA ist da.||B ist da.|   |\r\n|C ist da.|\r\n");
    // Entry 3 is "C ist da.", the sixth place in the text. Two of the three parts to type are
    // done, so the log says 2 of 3, while the bookmark says 5, the last place passed, with the
    // skipped ones included.
    desk.pupil.plan = test::plan_of({{{Ask::Entry, 3}, {"ESC"}}, {{Ask::Confirm, 1}, {"j"}}});
    EXPECT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    EXPECT_NE(desk.log().find("Abbruch bei Teil 2 von 3 Teilen"), std::string::npos) << desk.log();
    EXPECT_EQ(desk.scenario.read(test::DictationDesk::kPupils + "ANNA.dab"), "\\projekte\\KL2A\\Klasse2\\|LEER.DIK| 5|");
}

}  // namespace
