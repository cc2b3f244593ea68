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
    scenario.key("Right").key("Enter").type("schnurrt").key("Enter").key("ESC").key("3");
    ASSERT_EQ(module(), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(2, 1, 40), "  Der Hund_ bellt, die Katze schnurrt.  ");
    EXPECT_EQ(scenario.text(22, 1, 3), "┌──");
    EXPECT_EQ(scenario.text(24, 78, 3), "──┘");
    EXPECT_EQ(scenario.text(25, 1, 26), "   Beliebige Taste drücken") << "the text stays until a key";
    EXPECT_EQ(CurrentGap, 0) << "no gap is current once the module is left, by a fault as well";
    EXPECT_EQ(cloze.log_records(), (std::vector<std::string>{test::cp("Lückentext       TIERE.LUE Beginn ( 2 - Lücken )"),
                                                       test::cp("Lückentext       Beendet mit 0 Fehlern")}));

    scenario.key("Right").key("Enter").type("schnurrt").key("Enter").key("ESC").key("3").key(" ");
    ASSERT_EQ(module(), test::Ending::Finished);
    EXPECT_EQ(Location, "");
    EXPECT_EQ(CurrentGap, 0);
}

TEST_F(ClozeModule, EachStartBeginsWithEmptyEntries) {
    cloze.put("TIERE.LUE", kTiere);
    scenario.key("Right").key("Enter").key("ESC").key("3").key(" ");
    ASSERT_EQ(module(), test::Ending::Finished);
    scenario.key("ESC").key("3").key(" ");
    ASSERT_EQ(module(), test::Ending::Finished);
    EXPECT_EQ(cloze.log_records().back(), test::cp("Lückentext       Beendet mit 2 Fehlern"));
}

TEST_F(ClozeModule, LeavingTheChooserWritesNothing) {
    cloze.put("TIERE.LUE", kTiere);
    cloze.put("ZOO.LUE", kTiere);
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
        EXPECT_EQ(scenario.text(10, 9, 62), "│ Mit dem Lückentext KAPUTT.LUE stimmt etwas nicht.          │") << c.what;
        EXPECT_EQ(scenario.text(11, 9, 62), "│ Bitte sag deiner Lehrerin oder deinem Lehrer Bescheid.     │") << c.what;
        EXPECT_EQ(scenario.text(13, 11, static_cast<int>(test::cp(c.line).size())), c.line) << c.what;
        EXPECT_EQ(scenario.text(14, 11, static_cast<int>(test::cp(c.fault).size())), c.fault) << c.what;
        EXPECT_EQ(scenario.text(25, 1, 26), "   Beliebige Taste drücken") << c.what;
        close_all_windows();

        scenario.key("Down").key("Enter").key(" ").key("Enter").key("Enter").key("ESC").key("3").key(" ");
        ASSERT_EQ(module(), test::Ending::Finished) << c.what << ": GUT.LUE after the refusal";
        EXPECT_EQ(cloze.log_records(), (std::vector<std::string>{test::cp("Lückentext       GUT.LUE Beginn ( 1 - Lücken )"),
                                                           test::cp("Lückentext       Beendet mit 0 Fehlern")}))
            << c.what;
        scenario.write("ANNA.log", "");
        EXPECT_TRUE(scenario.image_files().empty()) << c.what;
    }
}

TEST_F(ClozeModule, TextsInEveryEncodingAreWorkedAlike) {
    struct Case {
        std::string what;
        std::string bytes;
    };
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
