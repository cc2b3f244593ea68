/*
 * Runs the whole cloze module through run_cloze_module(), from the choice of a text file to the
 * closing log record, on files the tests put into the class folder. The queued keys serve the
 * chooser, the gap editors, the options window and the last key press in turn. How a key list
 * reads depends on the folder: a single text is taken without a key, while two make the chooser
 * wait. The results are read from the screen, the log and the globals Location and CurrentGap,
 * which are empty and 0 once the module has returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloze/cloze_module.h"
#include "cloze/cloze_passes.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "pupils/text_loader.h"
#include "state/colours.h"
#include "screen/windows.h"
#include "state/location.h"
#include "support/cloze_scenario.h"

namespace {

using test::crlf_lines;

// The "#" line is a description and does not appear in the text window. The blank after "@Hund"
// does not count: the entry is drawn as "Hund_" and evaluated as right. The fields are 5 and 8
// wide, after "Katze" and "schnurrt".
const std::string kTiere = crlf_lines({"#Tiere im Haus", "Der @01 bellt, die Katze ~02.", "@01|Katze|@Hund |Maus|",
                                       "~02|miaut|schnurrt|"});

class ClozeModule : public test::ClozeTest {
protected:
    test::Ending module() {
        return scenario.run([] { run_cloze_module(); });
    }
};

TEST_F(ClozeModule, OneTextFromTheChooserToTheEnd) {
    cloze.put("TIERE.LUE", kTiere);
    // The only text needs no key in the chooser, so Right and ENTER already take "Hund" in the
    // first gap. After the second gap ESC opens the options and 3 ends the work; the script runs
    // out at the request for a last key.
    scenario.key("Right").key("Enter").type("schnurrt").key("Enter").key("ESC").key("3");
    ASSERT_EQ(module(), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(2, 1, 40), "  Der Hund_ bellt, die Katze schnurrt.  ");
    EXPECT_EQ(scenario.text(22, 1, 3), "┌──");
    EXPECT_EQ(scenario.text(24, 78, 3), "──┘");
    EXPECT_EQ(scenario.text(25, 1, 26), "   Beliebige Taste drücken") << "the text stays until a key";
    // The reset belongs to run_cloze_module(): after run_cloze_passes() alone CurrentGap keeps its
    // value.
    EXPECT_EQ(CurrentGap, 0) << "no gap is current once the module is left, by a fault as well";
    EXPECT_EQ(cloze.log_records(), (std::vector<std::string>{test::cp("Lückentext       TIERE.LUE Beginn ( 2 - Lücken )"),
                                                       test::cp("Lückentext       Beendet mit 0 Fehlern")}));

    scenario.key("Right").key("Enter").type("schnurrt").key("Enter").key("ESC").key("3").key(" ");
    ASSERT_EQ(module(), test::Ending::Finished);
    EXPECT_EQ(Location, "");
    EXPECT_EQ(CurrentGap, 0);
}

// A second ENTER in the chooser, pressed while the text is prepared, does
// not fill the first gap before the pupil has seen the text.
TEST_F(ClozeModule, KeysTypedWhileTheTextIsPreparedAreDropped) {
    cloze.put("TIERE.LUE", kTiere);
    cloze.put("ZWEI.LUE", kTiere);
    // With two files the first ENTER goes to the chooser. Were the second one kept, it would take
    // the highlighted "Katze" into gap 1.
    scenario.key("Enter").key_ahead("Enter");
    ASSERT_EQ(module(), test::Ending::ScriptExhausted);
    EXPECT_EQ(GapEntry[1], "");
    EXPECT_EQ(scenario.text(23, 4, 5), "Katze") << "the first gap's answers are offered";
}

TEST_F(ClozeModule, EachStartBeginsWithEmptyEntries) {
    cloze.put("TIERE.LUE", kTiere);
    // This run stores "Hund" and leaves one gap wrong. The next enters nothing, so an entry
    // carried over would make its record "1 Fehler" instead of "2 Fehlern".
    scenario.key("Right").key("Enter").key("ESC").key("3").key(" ");
    ASSERT_EQ(module(), test::Ending::Finished);
    scenario.key("ESC").key("3").key(" ");
    ASSERT_EQ(module(), test::Ending::Finished);
    EXPECT_EQ(cloze.log_records().back(), test::cp("Lückentext       Beendet mit 2 Fehlern"));
}

TEST_F(ClozeModule, LeavingTheChooserWritesNothing) {
    cloze.put("TIERE.LUE", kTiere);
    cloze.put("ZOO.LUE", kTiere);
    // Two files are needed here, as a single one would be taken before ESC could leave the
    // chooser.
    scenario.key("ESC");
    ASSERT_EQ(module(), test::Ending::Finished);
    EXPECT_EQ(Location, "");
    EXPECT_EQ(cloze.log(), "");
}

TEST_F(ClozeModule, AClassFolderWithoutTexts) {
    for (const std::string key : {"ESC", "Enter"}) {
        scenario.key(key);
        ASSERT_EQ(module(), test::Ending::Finished) << key;
        EXPECT_EQ(Location, "") << key;
        EXPECT_EQ(cloze.log(), "") << key;
    }
}

// A file outside the format: the window names it, its line and the limit;
// the pupil is back in the chooser and can take another text.
TEST_F(ClozeModule, TextsOutsideTheFormatAreRefused) {
    struct Case {
        std::string what;
        std::string file;
        std::string line;  // UTF-8 as shown
        std::string fault;
    };
    std::string hundred_lines = "#Lang\r\n";
    for (int k = 1; k <= 100; ++k) hundred_lines += "Zeile " + std::to_string(k) + "\r\n";
    std::string hundred_gaps;
    for (int k = 1; k <= 100; ++k) hundred_gaps += "~01" + std::string(k % 10 == 0 ? "\r\n" : " ");
    // The line too wide has 60 characters, a blank and a field of 20, which makes 81 columns. It
    // is reported at the line with the gap, not at the definition that makes the field so wide.
    const std::vector<Case> cases = {
        {"a definition number above 50", crlf_lines({"#Kaputt", "Ein @01.", "@60|a|"}), "In Zeile 3:",
         "Lückennummer 60 - erlaubt sind 0 bis 50."},
        {"more than 99 lines", hundred_lines, "In Zeile 101:", "Mehr als 99 Textzeilen - erlaubt sind höchstens 99."},
        {"more than 99 gaps", hundred_gaps + "~01|a|\r\n", "In Zeile 10:", "Mehr als 99 Lücken - erlaubt sind höchstens 99."},
        {"a line too wide", crlf_lines({"Eins", std::string(60, 'x') + " @01", "@01|" + std::string(20, 'y') + "|"}),
         "In Zeile 2:", "Zeile mit Lücken ist 81 Spalten breit - erlaubt sind 75."},
        {"an answer wider than the bar", crlf_lines({"Eins @01", "@01|" + std::string(75, 'y') + "|"}), "In Zeile 2:",
         "Antwort mit 75 Zeichen - erlaubt sind höchstens 70."},
    };
    cloze.put("GUT.LUE", crlf_lines({"#Gut", "Ein @01.", "@01|@Ei|"}));
    for (const Case& c : cases) {
        cloze.put("KAPUTT.LUE", c.file);
        scenario.key("Down").key("Enter");  // KAPUTT.LUE, after GUT.LUE
        ASSERT_EQ(module(), test::Ending::ScriptExhausted) << c.what;
        EXPECT_EQ(scenario.text(9, 9, 62), "│ Mit dem Lückentext KAPUTT.LUE stimmt etwas nicht.          │") << c.what;
        EXPECT_EQ(scenario.text(11, 9, 62), "│ Bitte sag deiner Lehrerin oder deinem Lehrer Bescheid.     │") << c.what;
        EXPECT_EQ(scenario.text(13, 11, static_cast<int>(test::cp(c.line).size())), c.line) << c.what;
        EXPECT_EQ(scenario.text(14, 11, static_cast<int>(test::cp(c.fault).size())), c.fault) << c.what;
        EXPECT_EQ(scenario.text(25, 1, 26), "   Beliebige Taste drücken") << c.what;
        // The run broke off with the refusal still open, so its window is closed before the next
        // run draws its own.
        close_all_windows();

        // Down and ENTER take KAPUTT.LUE, the blank closes the refusal, and ENTER takes GUT.LUE,
        // as the chooser stands on its first file again. The next ENTER enters "Ei"; the rest ends
        // the module.
        scenario.key("Down").key("Enter").key(" ").key("Enter").key("Enter").key("ESC").key("3").key(" ");
        ASSERT_EQ(module(), test::Ending::Finished) << c.what << ": GUT.LUE after the refusal";
        EXPECT_EQ(cloze.log_records(), (std::vector<std::string>{test::cp("Lückentext       GUT.LUE Beginn ( 1 - Lücken )"),
                                                           test::cp("Lückentext       Beendet mit 0 Fehlern")}))
            << c.what;
        // The log is emptied so that the next case finds only its own two records.
        scenario.write("ANNA.log", "");
        EXPECT_TRUE(scenario.image_files().empty()) << c.what;
    }
}

// A file that is no text, or has no text to work on, is refused as well,
// in a window that holds any name; a text that was the only one in its
// folder ends the module, since the chooser would take it again at once.
TEST_F(ClozeModule, FilesWithoutATextAreRefused) {
    struct Case {
        std::string what, name, bytes, fault;
    };
    const std::string long_name = "EIN_SEHR_LANGER_NAME_FUER_DEN_LUECKENTEXT_DER_KLASSE_ZWEI.LUE";
    // The strings with NUL bytes are given their length, since a plain literal would end at the
    // first NUL. "ab\r\nc" is five bytes with its line break, one short of the limit.
    const std::vector<Case> cases = {
        {"a NUL byte", "PROGRAMM.LUE", std::string("MZ\x90\0\x03\0\0\0Text @01\r\n", 18), "Die Datei ist keine Textdatei."},
        {"a tenth of control characters", "STEUER.LUE", "\x01\x02\x03 Ein Text\x7f @01 hier.\r\n", "Die Datei ist keine Textdatei."},
        {"an empty file", "LEER.LUE", "", "Die Datei ist leer oder kürzer als 6 Zeichen."},
        {"five bytes", "KURZ.LUE", "ab\r\nc", "Die Datei ist leer oder kürzer als 6 Zeichen."},
        {"only a description", "TITEL.LUE", "#Nur ein Titel\r\n\r\n", "Der Text ist leer."},
        {"a long name", long_name, std::string("\0\0\0\0\0\0\0", 7), "Die Datei ist keine Textdatei."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own for each case, so that the file is the only one there and is taken
        // without a key.
        test::ClozeScenario fresh;
        fresh.put(c.name, c.bytes);
        ASSERT_EQ(fresh.scenario.run([] { run_cloze_module(); }), test::Ending::ScriptExhausted);
        // The sentence on one line where it fits, else the name cut on a line
        // of its own; the frame stays whole either way.
        const bool one_line = c.name.size() <= 19;
        // After the 21 columns up to the name, 40 are left before the frame. A name of 19 and the
        // 20 characters of " stimmt etwas nicht." fill 39 of them, and so do 36 characters and
        // "...".
        const std::string shown = one_line ? c.name + " stimmt etwas nicht." : c.name.substr(0, 36) + "...";
        EXPECT_EQ(fresh.scenario.text(9, 9, 62), "│ Mit dem Lückentext " + shown + std::string(40 - shown.size(), ' ') + "│");
        if (!one_line) {
            EXPECT_EQ(fresh.scenario.text(10, 9, 22), "│ stimmt etwas nicht. ");
        }
        EXPECT_EQ(fresh.scenario.text(14, 11, static_cast<int>(test::cp(c.fault).size())), c.fault);
        EXPECT_EQ(fresh.scenario.text(9, 73, 8), std::string(8, ' ')) << "nothing beyond the window and its shadow";
        fresh.scenario.key(" ");
        EXPECT_EQ(fresh.scenario.run([] { run_cloze_module(); }), test::Ending::Finished);
        EXPECT_EQ(fresh.log(), "") << "nothing is logged";
        EXPECT_EQ(Location, "");
    }
}

TEST_F(ClozeModule, TextsInEveryEncodingAreWorkedAlike) {
    struct Case {
        std::string what;
        std::string bytes;
    };
    // The same text in three encodings: ß is C3 9F, E1 or DF, and ü is C3 BC, 81 or FC. The
    // literals are split before "e" because it is a hex digit and would be read as part of the
    // escape.
    const std::vector<Case> cases = {
        {"UTF-8", "Die ~01 sind gro\xc3\x9f.\r\n~01|F\xc3\xbc\xc3\x9f" "e|\r\n"},
        {"CP437", "Die ~01 sind gro\xe1.\r\n~01|F\x81\xe1" "e|\r\n"},
        {"Windows", "Die ~01 sind gro\xdf.\r\n~01|F\xfc\xdf" "e|\r\n"},
    };
    for (const Case& c : cases) {
        cloze.put("FUSS.LUE", c.bytes);
        scenario.type("Füße").key("Enter").key("ESC").key("3").key(" ");
        ASSERT_EQ(module(), test::Ending::Finished) << c.what;
        EXPECT_EQ(cloze.log_records().back(), test::cp("Lückentext       Beendet mit 0 Fehlern")) << c.what;
    }
}

}  // namespace
