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
    scenario.key("Down").key("Enter");  // KL2A, KL3C, KL4B: the second
    ASSERT_EQ(scenario.run(delete_project), test::Ending::Finished) << "no question after the choice";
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
    scenario.key("Down").key("Enter");  // #KIM, AAA, LANGERNAME: the second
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
    scenario.key("G").key("Enter");  // ANNA, GAST, OTTO: the guest
    scenario.key("Enter");           // ANNA, OTTO: ANNA
    ASSERT_EQ(scenario.run([] { delete_pupil(); delete_pupil(); }), test::Ending::Finished);
    EXPECT_EQ(scenario.read("projekte/KL2A/schueler.dat"), padded("OTTO", "Otto Meier"));
    EXPECT_EQ(PupilName, "ANNA") << "the running login period goes on";
    EXPECT_EQ(LoggingActive, 1);
    auto after = tree_of(scenario.data_folder(), true);
    after["projekte/KL2A/schueler.dat"] = before.at("projekte/KL2A/schueler.dat");
    EXPECT_EQ(after, before) << "the pupil's files stay";
}

TEST_F(DeleteService, TheOnlyEntryGoesWithoutAListAndLeavesNoBytes) {
    scenario.write("projekte/KL2A/schueler.dat", "Gast  | Gastlogin |");
    ASSERT_EQ(scenario.run(delete_pupil), test::Ending::Finished) << "no key: the single entry is the choice";
    EXPECT_EQ(scenario.read("projekte/KL2A/schueler.dat"), "");
    ASSERT_EQ(scenario.run(delete_pupil), test::Ending::ScriptExhausted) << "an empty list is shown";
    EXPECT_TRUE(shows("< 1/ 0>"));
    scenario.key("Enter");
    ASSERT_EQ(scenario.run(delete_pupil), test::Ending::Finished);
    EXPECT_EQ(scenario.read("projekte/KL2A/schueler.dat"), "") << "ENTER on the empty list deletes nothing";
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
    scenario.key("Enter");  // "..", KL2A: the first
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
    scenario.key("Enter");
    ASSERT_EQ(scenario.run(delete_pupil), test::Ending::ScriptExhausted);
    EXPECT_TRUE(shows("Die Liste hat mehr als 198 Einträge und bleibt, wie sie ist!"));
    EXPECT_EQ(scenario.read("projekte/KL2A/schueler.dat"), list) << "entries 199 and 200 are not lost";
}

}  // namespace
