/*
 * Runs log_in on small folder trees with scripted keys and checks the project and pupil it leaves
 * in globals. The project list comes first, then the pupil list from the chosen project's folder;
 * a list with one usable entry is passed without asking. Leaving a list brings a message and then
 * the projects again. A run that ends as ScriptExhausted stopped while waiting for a key, so the
 * screen it leaves shows the message under test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "pupils/login.h"
#include "state/login_results.h"
#include "state/pupil_paths.h"
#include "pupils/short_names.h"
#include "state/folders.h"
#include "support/scenario.h"

namespace {

class Login : public ::testing::Test {
protected:
    test::Scenario scenario;

    void SetUp() override {
        scenario.as_data_folder();
    }

    void projects(const std::string& list) { scenario.write("projekte/projekte.dat", list); }
    void pupils(const std::string& project, const std::string& list) {
        scenario.write("projekte/" + project + "/schueler.dat", list);
    }

    // True when some row of the screen shows the text.
    bool shows(const std::string& text) const {
        // The whole screen is searched, so these tests do not depend on where a message window
        // stands. It looks only at the fixture's own scenario.
        for (int r = 1; r <= 25; ++r)
            if (scenario.row(r).find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Login, SingleEntriesNeedNoKey) {
    projects("KL2A | Klasse 2a | \r\n");
    pupils("KL2A", "Gast  | Gastlogin |");
    // Neither list has a second entry, so the run must finish with an empty script; a list that
    // opened anyway would end it as ScriptExhausted.
    ASSERT_EQ(scenario.run(log_in), test::Ending::Finished);
    EXPECT_EQ(ProjectName, "KL2A");
    EXPECT_EQ(ProjectDescription, "Klasse 2a");
    EXPECT_EQ(ProjectFolder, DataFolder + "\\projekte\\KL2A\\");
    EXPECT_EQ(ProjectPathPart, "\\KL2A\\");
    EXPECT_EQ(PupilName, "GAST");
    EXPECT_EQ(PupilDescription, "Gastlogin");
}

TEST_F(Login, ChoosesProjectThenPupilInCapitals) {
    projects("kl4b | Klasse 4b | \r\nKL2A | Klasse 2a | \r\n");
    pupils("KL4B", "otto | Otto Meier | \r\nanna | Anna Schulz | \r\nGast  | Gastlogin |");
    // The lists are shown sorted and in capitals, not in file order: kl4b is first in the file but
    // second on the screen, so one Down is needed to reach it.
    scenario.key("Down").key("Enter");  // KL2A, KL4B: the second
    scenario.key("Enter");              // ANNA, GAST, OTTO: the first
    ASSERT_EQ(scenario.run(log_in), test::Ending::Finished);
    EXPECT_EQ(ProjectName, "KL4B");
    EXPECT_EQ(PupilName, "ANNA");
    EXPECT_EQ(PupilDescription, "Anna Schulz");
}

TEST_F(Login, EscapeInEitherListStartsAgainWithTheProjects) {
    projects("KL2A | Klasse 2a | \r\nKL4B | Klasse 4b | \r\n");
    pupils("KL2A", "BEN | Ben | \r\nGast  | Gastlogin |");
    pupils("KL4B", "EVA | Eva | \r\nGast  | Gastlogin |");
    scenario.key("ESC");
    ASSERT_EQ(scenario.run(log_in), test::Ending::ScriptExhausted);
    EXPECT_TRUE(shows("Anmeldung ist erforderlich!"));

    test::Scenario again;
    again.as_data_folder();
    again.write("projekte/projekte.dat", "KL2A | Klasse 2a | \r\nKL4B | Klasse 4b | \r\n");
    again.write("projekte/KL2A/schueler.dat", "BEN | Ben | \r\nGast  | Gastlogin |");
    again.write("projekte/KL4B/schueler.dat", "EVA | Eva | \r\nGast  | Gastlogin |");
    again.key("ESC").key("x");                  // project list left: the message
    again.key("Enter").key("ESC").key("x");     // KL2A, pupil list left: the message
    // These keys tell the two possible lists apart. If the pupil list of KL2A had opened again,
    // Down and Enter would have chosen GAST there instead of KL4B and then EVA.
    again.key("Down").key("Enter").key("Enter");  // the project list again: KL4B, EVA
    ASSERT_EQ(again.run(log_in), test::Ending::Finished);
    EXPECT_EQ(ProjectName, "KL4B");
    EXPECT_EQ(PupilName, "EVA");
}

TEST_F(Login, EmptyListsAreReportedAndNeverBecomeFolderNames) {
    projects("");
    scenario.key("Enter");
    ASSERT_EQ(scenario.run(log_in), test::Ending::ScriptExhausted);
    EXPECT_TRUE(shows("Es sind keine Projekte eingetragen!"));
    // An empty project name in the path would leave just this file directly under projekte, so its
    // absence shows that the login stopped at the message.
    EXPECT_FALSE(scenario.exists("projekte/schueler.dat")) << "no list read from the projects folder itself";

    test::Scenario second;
    second.as_data_folder();
    second.write("projekte/projekte.dat", "KL2A | Klasse 2a | \r\n");
    second.write("projekte/KL2A/schueler.dat", "");
    second.key("Enter");
    ASSERT_EQ(second.run(log_in), test::Ending::ScriptExhausted);
    bool shown = false;
    // The search is written out because shows() reads the fixture's scenario and not this second
    // one.
    for (int r = 1; r <= 25; ++r) shown |= second.row(r).find("keine Schüler eingetragen!") != std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_EQ(PupilName, "");
}

TEST_F(Login, HostileNamesNeverReachTheFileSystem) {
    // Seven of the eight entries cannot be folder names: they contain dots, separators, a colon or
    // a star, are too long or are empty. That leaves KL2A alone, which is then taken without a key
    // like any single entry.
    projects("..|oben|\r\nA/B|Schrägstrich|\r\nC:X|Laufwerk|\r\nA\\B|Rückstrich|\r\nZULANGERNAME|lang|\r\n"
             "|ohne Namen|\r\nA*|Stern|\r\nKL2A | Klasse 2a | \r\n");
    pupils("KL2A", "../../x|böse|\r\nGast  | Gastlogin |");
    scenario.key("x").key("x");  // one message per list
    ASSERT_EQ(scenario.run(log_in), test::Ending::Finished);
    EXPECT_EQ(ProjectName, "KL2A") << "the one usable project is taken";
    EXPECT_EQ(PupilName, "GAST");
    // Comparing the complete tree finds any file or folder that a refused name might have created
    // below the data folder, not just the expected ones.
    std::vector<std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scenario.data_folder()))
        tree.push_back(std::filesystem::relative(entry.path(), scenario.data_folder()).string());
    std::sort(tree.begin(), tree.end());
    EXPECT_EQ(tree, (std::vector<std::string>{"projekte", "projekte/KL2A", "projekte/KL2A/schueler.dat",
                                              "projekte/projekte.dat"}));
}

TEST_F(Login, RefusedNamesAreNamedInTheMessage) {
    projects("A/B|x|\r\n..|y|\r\nKL2A|a|\r\nKL3B|b|\r\n");
    scenario.run(log_in);
    // The message quotes one name and counts the rest. It quotes \"..\" although A/B is first in
    // the file, which agrees with the sorted order, where a dot comes before the letters.
    EXPECT_TRUE(shows("Ungültiger Name übergangen: \"..\" und 1 weiterer")) << scenario.row(12);
}

TEST(ShortNames, WhatMayBecomeAFileName) {
    for (const std::string name : {"GAST", "KL2A", "ANNA-LEA", "M_1", "J\x99RG" /* JÖRG */})
        EXPECT_TRUE(is_short_name(name)) << name;
    // NEUNZEHNT has nine letters and is refused, while ANNA-LEA with eight passes above. The
    // string with the zero byte needs its explicit length, or it would end after the A and pass as
    // a valid name.
    for (const std::string& name : std::vector<std::string>{"", "..", ".", "A.B", "A/B", "A\\B", "C:", "NEUNZEHNT", "A B", "A*", "A?",
                                   "A|B", std::string("A\0B", 3), "A\tB"})
        EXPECT_FALSE(is_short_name(name)) << name;
}

}  // namespace
