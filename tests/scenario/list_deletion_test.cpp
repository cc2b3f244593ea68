// Deleting projects and pupils: only the list entry goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>

#include "platform/cp437.h"
#include "state/login_results.h"
#include "pupils/project_service.h"
#include "state/pupil_paths.h"
#include "pupils/text_loader.h"
#include "state/folders.h"
#include "support/data_tree.h"
#include "support/scenario.h"

namespace {

using test::tree_of;


std::string padded(const std::string& name, const std::string& description) {
    return name + std::string(8 - name.size(), ' ') + " | " + description + std::string(55 - description.size(), ' ') + " | \r\n";
}

class DeleteService : public ::testing::Test {
protected:
    test::Scenario scenario;

    void SetUp() override {
        scenario.as_data_folder();
        scenario.write("projekte/projekte.dat", "kl4b | Klasse 4b | \r\nKL2A | Klasse 2a | \r\nKl3c | Klasse 3c | \r\n");
        for (const std::string project : {"KL2A", "KL3C", "KL4B"}) scenario.write("projekte/" + project + "/KLASSE2/TEXT.DIK", "Text");
        scenario.write("projekte/KL2A/schueler.dat", "otto | Otto Meier | \r\nANNA | Anna Schulz | \r\nGast  | Gastlogin |");
        scenario.write("projekte/KL2A/SCHUELER/ANNA.log", "Log");
        scenario.write("projekte/KL2A/SCHUELER/ANNA.der", "0   ");
        ProjectName = "KL2A";
        ProjectFolder = DataFolder + "\\projekte\\KL2A\\";
    }
    bool shows(const std::string& text) const {
        for (int r = 1; r <= 25; ++r)
            if (scenario.row(r).find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DeleteService, OneOfThreeProjectsLeavesTwoSortedPaddedLines) {
    const auto before = tree_of(scenario.data_folder(), true);
    scenario.key("Down").key("Enter").key("j");  // KL2A, KL3C, KL4B: the second, confirmed
    ASSERT_EQ(scenario.run(delete_project), test::Ending::Finished);
    const std::string list = scenario.read("projekte/projekte.dat");
    EXPECT_EQ(list, padded("KL2A", "Klasse 2a") + padded("KL4B", "Klasse 4b"));
    EXPECT_EQ(list.size(), 2u * 71);
    auto after = tree_of(scenario.data_folder(), true);
    after["projekte/projekte.dat"] = before.at("projekte/projekte.dat");
    EXPECT_EQ(after, before) << "the project's folder and texts stay";
}

// The rewrite keeps every entry it does not delete as it was read: a name
// or description longer than the padding is not cut (cut to 8, the name
// would be another pupil's), and a first entry beginning with "#", which
// the reader would take for the file's description line, stays an entry.
TEST_F(DeleteService, TheRewriteKeepsEveryOtherEntryWhole) {
    const std::string long_description(60, 'x');
    scenario.write("projekte/KL2A/schueler.dat",
                   "AAA | weg |\r\n#KIM | Kim Raute |\r\nLANGERNAME | " + long_description + " |\r\n");
    scenario.key("Down").key("Enter").key("J");  // #KIM, AAA, LANGERNAME: the second
    ASSERT_EQ(scenario.run(delete_pupil), test::Ending::Finished);
    EXPECT_EQ(scenario.read("projekte/KL2A/schueler.dat"),
              "\r\n" + padded("#KIM", "Kim Raute") + "LANGERNAME | " + long_description + " | \r\n");
}

TEST_F(DeleteService, ListTitles) {
    ASSERT_EQ(scenario.run(delete_project), test::Ending::ScriptExhausted);
    EXPECT_NE(scenario.row(3).find("< Projekt löschen >"), std::string::npos) << scenario.row(3);
    ASSERT_EQ(scenario.run(delete_pupil), test::Ending::ScriptExhausted);
    EXPECT_NE(scenario.row(3).find("< Schüler löschen  - Projekt: KL2A >"), std::string::npos) << scenario.row(3);
}

// The loader's window names the list it reads, in the same words for adding
// and for deleting.
TEST_F(DeleteService, EachListLoadsUnderItsOwnName) {
    using Script = std::function<void(test::Scenario&)>;
    const Script add = [](test::Scenario& s) { s.type("KL5A").key("Enter").type("neu").key("Enter"); };
    const Script add_one = [&](test::Scenario& s) { add(s), s.key("ESC"); };
    const Script leave = [](test::Scenario& s) { s.key("ESC"); };
    struct Case { void (*procedure)(); Script keys; std::string load_name; };
    for (const Case& c : std::vector<Case>{{new_project, add, "Projekte"},
                                           {new_pupil, add_one, "Schüler"_cp},
                                           {delete_project, leave, "Projekte"},
                                           {delete_pupil, leave, "Schüler"_cp}}) {
        LoadName.clear();
        c.keys(scenario);
        ASSERT_EQ(scenario.run(c.procedure), test::Ending::Finished);
        EXPECT_EQ(LoadName, c.load_name);
    }
}

TEST_F(DeleteService, TheGuestAndTheLoggedInPupilGoLikeAnyOther) {
    PupilName = "ANNA";
    LogFilePath = ProjectFolder + "SCHUELER\\ANNA.log";
    LoggingActive = 1;
    const auto before = tree_of(scenario.data_folder(), true);
    scenario.key("G").key("Enter").key("J");  // ANNA, GAST, OTTO: the guest
    scenario.key("Enter").key("J");           // ANNA, OTTO: ANNA
    ASSERT_EQ(scenario.run([] { delete_pupil(); delete_pupil(); }), test::Ending::Finished);
    EXPECT_EQ(scenario.read("projekte/KL2A/schueler.dat"), padded("OTTO", "Otto Meier"));
    EXPECT_EQ(PupilName, "ANNA") << "the running login period goes on";
    EXPECT_EQ(LoggingActive, 1);
    auto after = tree_of(scenario.data_folder(), true);
    after["projekte/KL2A/schueler.dat"] = before.at("projekte/KL2A/schueler.dat");
    EXPECT_EQ(after, before) << "the pupil's files stay";
}

TEST_F(DeleteService, TheChosenEntryIsShownAndOnlyJDeletesIt) {
    scenario.key("Down").key("Enter");  // KL3C
    ASSERT_EQ(scenario.run(delete_project), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.rows(9, 17),
              "┌────────────────────────────────────────────────────────────────────────────┐  \n"
              "│                                                                            │  \n"
              "│                          Projekt KL3C - Klasse 3c                          │  \n"
              "│      Der Projektordner mit Texten und Schülerdateien bleibt erhalten.      │  \n"
              "│                                                                            │  \n"
              "│                       Wirklich aus der Liste löschen?                      │  \n"
              "│                                                                            │  \n"
              "│                                                                            │  \n"
              "└────────────────────────────────────────────────────────────────────────────┘  ");
    EXPECT_EQ(scenario.text(25, 1, 24), "    [J] oder [N] drücken");

    const auto before = tree_of(scenario.data_folder(), true);
    for (const std::string answer : {"N", "n", "ESC", "x", "Enter"}) {
        SCOPED_TRACE(answer);
        scenario.key("Down").key("Enter").key(answer);
        ASSERT_EQ(scenario.run(delete_project), test::Ending::Finished);
        scenario.key("Enter").key(answer);  // ANNA
        ASSERT_EQ(scenario.run(delete_pupil), test::Ending::Finished);
        EXPECT_EQ(tree_of(scenario.data_folder(), true), before);
    }
}

// A single entry is shown as a list and asked for like any other.
TEST_F(DeleteService, ASingleEntryIsShownAndAskedFor) {
    scenario.write("projekte/KL2A/schueler.dat", "otto | Otto Meier | \r\nGast  | Gastlogin |");
    scenario.key("Enter").key("J");  // GAST, OTTO: the guest
    ASSERT_EQ(scenario.run(delete_pupil), test::Ending::Finished);
    scenario.write("projekte/KL2A/schueler.dat", "x|y|" + scenario.read("projekte/KL2A/schueler.dat"));
    ASSERT_EQ(scenario.run(delete_pupil), test::Ending::ScriptExhausted) << "the list of one is shown";
    EXPECT_TRUE(shows("< 1/ 2>"));
}

// Without a usable entry nobody could log in again, and service mode
// could not be reached: the last project and the last pupil (the guest
// counts) stay. Entries the login passes over do not count, and go.
TEST_F(DeleteService, TheLastUsableEntryStays) {
    const std::string last_pupil = "Der letzte Schüler bleibt: ohne Schüler kann sich niemand anmelden!";
    const std::string last_project = "Das letzte Projekt bleibt: ohne Projekt kann sich niemand anmelden!";
    struct Case { std::string file, list; std::vector<std::string> keys; std::string message, left; };
    for (const Case& c : std::vector<Case>{
             {"projekte/KL2A/schueler.dat", "Gast  | Gastlogin |", {"Enter"}, last_pupil, ""},
             {"projekte/projekte.dat", "KL2A | Klasse 2a | \r\n", {"Enter"}, last_project, ""},
             // MARIE-LUISE and "A B" are no short names: ANNA is the last one.
             {"projekte/KL2A/schueler.dat", "MARIE-LUISE|x|ANNA|Anna|A B|y|", {"Down", "Enter"}, last_pupil, ""},
             {"projekte/KL2A/schueler.dat", "MARIE-LUISE|x|ANNA|Anna|", {"Down", "Enter", "J"}, "",
              padded("ANNA", "Anna")},
         }) {
        SCOPED_TRACE(c.list);
        scenario.write(c.file, c.list);
        for (const auto& k : c.keys) scenario.key(k);
        const auto procedure = c.file == "projekte/projekte.dat" ? delete_project : delete_pupil;
        ASSERT_EQ(scenario.run(procedure), c.message.empty() ? test::Ending::Finished : test::Ending::ScriptExhausted);
        if (!c.message.empty()) {
            EXPECT_TRUE(shows(c.message));
            EXPECT_EQ(scenario.read(c.file), c.list);
            scenario.key("x");
            ASSERT_EQ(scenario.run(procedure), test::Ending::ScriptExhausted) << "the list again";
            scenario.key("ESC");
            scenario.run(procedure);
        } else {
            EXPECT_EQ(scenario.read(c.file), c.left);
        }
    }
}

TEST_F(DeleteService, EscapeChangesNothing) {
    const auto before = tree_of(scenario.data_folder(), true);
    scenario.key("Down").key("ESC");
    ASSERT_EQ(scenario.run(delete_project), test::Ending::Finished);
    scenario.key("ESC");
    ASSERT_EQ(scenario.run(delete_pupil), test::Ending::Finished);
    EXPECT_EQ(tree_of(scenario.data_folder(), true), before);
}

// Whatever a name says, deleting it touches nothing but its line.
TEST_F(DeleteService, AHostileEntryGoesAndNothingElse) {
    scenario.write("projekte/projekte.dat", "..|oben|\r\nKL2A|Klasse 2a|\r\n");
    scenario.write("outside.txt", "bleibt");
    const auto before = tree_of(scenario.data_folder(), true);
    scenario.key("Enter").key("J");  // "..", KL2A: the first
    ASSERT_EQ(scenario.run(delete_project), test::Ending::Finished);
    EXPECT_EQ(scenario.read("projekte/projekte.dat"), padded("KL2A", "Klasse 2a"));
    auto after = tree_of(scenario.data_folder(), true);
    after["projekte/projekte.dat"] = before.at("projekte/projekte.dat");
    EXPECT_EQ(after, before);
}

TEST_F(DeleteService, AListLongerThanTheTablesStaysWhole) {
    std::string list;
    for (int i = 1; i <= 200; ++i) list += "P" + std::to_string(1000 + i) + " | x | \r\n";
    scenario.write("projekte/KL2A/schueler.dat", list);
    scenario.key("Enter").key("J");
    ASSERT_EQ(scenario.run(delete_pupil), test::Ending::ScriptExhausted);
    EXPECT_TRUE(shows("Die Liste hat mehr als 198 Einträge und bleibt, wie sie ist!"));
    EXPECT_EQ(scenario.read("projekte/KL2A/schueler.dat"), list) << "entries 199 and 200 are not lost";
}

// The other entries are written back as they were read: a name that is no
// short name is not cut into one (MARIE-LU, or MAXIMILI twice, sharing
// one set of files), and a description longer than the field stays whole.
TEST_F(DeleteService, TheOtherEntriesStayAsTheyWereRead) {
    const std::string long_description(60, 'd');
    scenario.write("projekte/KL2A/schueler.dat",
                   "MARIE-LUISE | Marie-Luise Roth | \r\nMaximilian | Max A | \r\nMAXIMILIANE | Max B | \r\n"
                   "otto | " + long_description + " | \r\nANNA | Anna Schulz | \r\n");
    scenario.key("Enter").key("J");  // ANNA, MARIE-LUISE, MAXIMILIAN, MAXIMILIANE, OTTO: ANNA
    ASSERT_EQ(scenario.run(delete_pupil), test::Ending::Finished);
    EXPECT_EQ(scenario.read("projekte/KL2A/schueler.dat"),
              "MARIE-LUISE | " + std::string("Marie-Luise Roth") + std::string(39, ' ') + " | \r\n" +
                  "MAXIMILIAN | Max A" + std::string(50, ' ') + " | \r\n" +
                  "MAXIMILIANE | Max B" + std::string(50, ' ') + " | \r\n" +
                  padded("OTTO", "") .substr(0, 11) + long_description + " | \r\n");
    // The login passes over the three long names as before.
    ASSERT_EQ(scenario.run(delete_pupil), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(5, 7, 11), "MARIE-LU │ ") << "shown cut, as every name in the list";
}

// A rewrite cut off by a power cut left its temporary file; the next
// rewrite of that list, under its lock, removes it. Other lists' files
// and other hidden files stay.
TEST_F(DeleteService, ALeftOverTemporaryFileGoesWithTheNextRewrite) {
    for (const std::string name : {".schueler.dat.tmp-4242-1", ".schueler.dat.tmp-17-305"})
        scenario.write("projekte/KL2A/" + name, "halb");
    scenario.write("projekte/KL2A/.schueler.dat.tmp-notes", "bleibt");
    scenario.write("projekte/.projekte.dat.tmp-4242-2", "bleibt");
    scenario.key("Enter").key("J");
    ASSERT_EQ(scenario.run(delete_pupil), test::Ending::Finished);
    EXPECT_FALSE(scenario.exists("projekte/KL2A/.schueler.dat.tmp-4242-1"));
    EXPECT_FALSE(scenario.exists("projekte/KL2A/.schueler.dat.tmp-17-305"));
    EXPECT_TRUE(scenario.exists("projekte/KL2A/.schueler.dat.tmp-notes"));
    EXPECT_TRUE(scenario.exists("projekte/.projekte.dat.tmp-4242-2"));
}

}  // namespace
