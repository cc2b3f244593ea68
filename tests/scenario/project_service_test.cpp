// Creating projects and pupils in service mode, run on their own in a
// data folder with two projects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "input/line_editor.h"
#include "platform/files.h"
#include "state/login_results.h"
#include "pupils/project_service.h"
#include "state/folders.h"
#include "support/data_tree.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using test::tree_of;



const std::string kProjects = "KL2A | Klasse 2a | \r\nkl4b | Klasse 4b | \r\n";
const std::string kPupils = "ANNA | Anna Schulz | \r\nGast  | Gastlogin |";

// Two projects; KL2A with two pupils is logged in.
void prepare(test::Scenario& s) {
    s.as_data_folder();
    s.write("projekte/projekte.dat", kProjects);
    s.write("projekte/KL2A/schueler.dat", kPupils);
    fs::create_directories(s.data_folder() + "/projekte/KL2A/SCHUELER");
    ProjectName = "KL2A";
    ProjectFolder = DataFolder + "\\projekte\\KL2A\\";
}

class CreateService : public ::testing::Test {
protected:
    test::Scenario scenario;
    const std::string& projects = kProjects;
    const std::string& pupils = kPupils;

    void SetUp() override { prepare(scenario); }

    bool shows(const std::string& text) const {
        for (int r = 1; r <= 25; ++r)
            if (scenario.row(r).find(text) != std::string::npos) return true;
        return false;
    }
    // The entries of a folder below the data folder, names as on disk.
    std::vector<std::string> entries(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(scenario.data_folder() + "/" + folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(CreateService, DialogueWindowOfANewProject) {
    ASSERT_EQ(scenario.run(new_project), test::Ending::ScriptExhausted);
    // The name field (8 wide, from column 26) is cleared while it waits.
    EXPECT_EQ(scenario.rows(10, 16),
              " ┌───────────────────────< Neuen Projektordner anlegen >──────────────────────┐ \n"
              " │                                                                            │ \n"
              " │  DOS-Name eingeben  :                                                      │ \n"
              " │                                                                            │ \n"
              " │  Erklärung eingeben : __________________________________________________   │ \n"
              " │                                                                            │ \n"
              " └────────────────────────────────────────────────────────────────────────────┘ ");
    EXPECT_EQ(scenario.text(25, 1, 35), "    ESC bricht ab - ENTER übernimmt");
}

// Each field lies on its underscores and is no wider than they are.
TEST_F(CreateService, FieldsLieOnTheirUnderscores) {
    ASSERT_EQ(scenario.run(new_project), test::Ending::ScriptExhausted);
    EXPECT_EQ(EditRow, 12) << "the name's field";
    EXPECT_EQ(EditCol, 26);
    EXPECT_EQ(EditWidth, 8);
    scenario.type("KL3C").key("Enter");
    ASSERT_EQ(scenario.run(new_pupil), test::Ending::ScriptExhausted);
    EXPECT_EQ(EditRow, 14) << "the explanation's field";
    EXPECT_EQ(EditCol, 26);
    EXPECT_EQ(EditWidth, 50);
}

TEST_F(CreateService, NewProjectGetsItsFolderTreeAndTheFirstLine) {
    scenario.write("projekte/projekte.dat", "# Projekte der Schule\nKL2A | Klasse 2a | \nkl4b | Klasse 4b | \n");
    scenario.type("  Kl3c  ").key("Enter").type("  Klasse 3c  ").key("Enter");
    ASSERT_EQ(scenario.run(new_project), test::Ending::Finished) << "one project, then back";
    EXPECT_EQ(scenario.read("projekte/projekte.dat"), "Kl3c | Klasse 3c | \r\nKL2A | Klasse 2a | \r\nkl4b | Klasse 4b | \r\n")
        << "trimmed, in the case typed, first; the old description line gone, every line end CR LF";
    EXPECT_EQ(entries("projekte"), (std::vector<std::string>{"KL2A", "KL3C", "projekte.dat", "projekte.lck"}));
    EXPECT_EQ(entries("projekte/KL3C"), (std::vector<std::string>{"KLASSE2", "KLASSE3", "KLASSE4", "SCHUELER", "schueler.dat"}));
    EXPECT_EQ(scenario.read("projekte/KL3C/schueler.dat"), "Gast  | Gastlogin |");
    EXPECT_EQ(scenario.read("projekte/KL3C/schueler.dat").size(), 19u);
    for (const std::string sub : {"KLASSE2", "KLASSE3", "KLASSE4", "SCHUELER"})
        EXPECT_TRUE(entries("projekte/KL3C/" + sub).empty()) << sub;
}

TEST_F(CreateService, NamesAreCutToEightAndExplanationsToFiftyFive) {
    const std::string sixty = "Eine Erklärung, die mit sechzig Zeichen zu lang ist: 1234567";
    ASSERT_EQ(sixty.size(), 61u);  // "ä" is two bytes here, one on the screen
    scenario.type("Zehnzeich").type("en").key("Enter").type(sixty).key("Enter");
    ASSERT_EQ(scenario.run(new_project), test::Ending::Finished);
    const std::string list = scenario.read("projekte/projekte.dat");
    EXPECT_EQ(list.substr(0, list.find("\r\n")), "Zehnzeic | " + test::cp(sixty).substr(0, 55) + " | ");
    EXPECT_TRUE(scenario.exists("projekte/ZEHNZEIC/schueler.dat"));
}

TEST_F(CreateService, BarsAndControlCharactersInTheExplanationKeepTheLayout) {
    scenario.type("KL3C").key("Enter").type("3c | Frau Berg |").key("Enter");
    ASSERT_EQ(scenario.run(new_project), test::Ending::Finished);
    EXPECT_EQ(scenario.read("projekte/projekte.dat").substr(0, 28), "KL3C | 3c / Frau Berg / | \r\n");
}

// A taken name is refused as soon as ENTER leaves the name field, before
// an explanation is typed that would be lost.
TEST_F(CreateService, ATakenNameShowsTheNamesInUseAndTheDialogueAgain) {
    struct Stop { int keys; std::string shown; };
    // "kl2A" differs from KL2A only in case.
    for (const Stop& stop : std::vector<Stop>{{0, "Projektname bereits vergeben!"},
                                              {1, "< Vergebene Projektnamen >"},
                                              {2, "< Neuen Projektordner anlegen >"}}) {
        test::Scenario s;
        prepare(s);
        for (const std::string sub : {"KLASSE2", "KLASSE3", "KLASSE4", "SCHUELER"})
            fs::create_directories(s.data_folder() + "/projekte/KL2A/" + sub);
        const auto before = tree_of(s.data_folder());
        s.type("kl2A").key("Enter");
        if (stop.keys >= 1) s.key("x");    // the message
        if (stop.keys >= 2) s.key("ESC");  // the list; the choice is ignored
        ASSERT_EQ(s.run(new_project), test::Ending::ScriptExhausted);
        bool shown = false;
        for (int r = 1; r <= 25; ++r) shown |= s.row(r).find(stop.shown) != std::string::npos;
        EXPECT_TRUE(shown) << stop.shown;
        if (stop.keys == 1) {
            EXPECT_EQ(s.text(5, 7, 4), "KL2A") << "the names in use";
            EXPECT_EQ(s.text(6, 7, 4), "KL4B");
        }
        if (stop.keys == 2) {
            EXPECT_EQ(EditRow, 12) << "the name field again";
        }
        EXPECT_EQ(s.read("projekte/projekte.dat"), projects);
        EXPECT_EQ(tree_of(s.data_folder(), true), before) << "nothing created";
    }
}

// The name field takes 8 characters and shows what it holds; an empty
// name has its own message and no explanation is asked for it.
TEST_F(CreateService, TheNameFieldTakesEightAndAnEmptyNameIsSaidSo) {
    scenario.type("Zehnzeichen").key("Enter");
    ASSERT_EQ(scenario.run(new_project), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(12, 26, 9), "Zehnzeic ") << "the first 8, as stored";
    EXPECT_EQ(EditRow, 14) << "on to the explanation";

    for (auto* procedure : {new_project, new_pupil}) {
        test::Scenario s;
        prepare(s);
        const auto before = tree_of(s.data_folder());
        s.type("   ").key("Enter");
        ASSERT_EQ(s.run(procedure), test::Ending::ScriptExhausted);
        EXPECT_NE(s.row(12).find("Bitte einen Namen eingeben: das Feld ist leer!"), std::string::npos) << s.row(12);
        s.key("x");
        ASSERT_EQ(s.run(procedure), test::Ending::ScriptExhausted);
        EXPECT_EQ(EditRow, 12) << "the name field again";
        EXPECT_EQ(tree_of(s.data_folder()), before);
    }
}

// Two names that reach the same files are the same name: the list check
// folds case with the table the file look-up uses, for every letter of
// the code page that has both cases.
TEST_F(CreateService, NamesThatDifferOnlyInCaseAreOneName) {
    for (const auto& [listed, typed] : std::vector<std::pair<std::string, std::string>>{
             {"æ1", "Æ1"}, {"ÄRGER", "ärger"}, {"éLISE", "ÉLISE"}, {"çA", "ÇA"}, {"ñO", "ÑO"}, {"åSA", "ÅSA"}}) {
        SCOPED_TRACE(typed);
        test::Scenario s;
        prepare(s);
        s.write("projekte/KL2A/schueler.dat", test::cp(listed) + " | x | \r\n" + pupils);
        s.type(typed).key("Enter");
        ASSERT_EQ(s.run(new_pupil), test::Ending::ScriptExhausted);
        EXPECT_NE(s.row(12).find("Schülername bereits vergeben!"), std::string::npos) << s.row(12);
        // The file look-up finds the listed name's log under the typed name.
        s.write("projekte/KL2A/SCHUELER/" + listed + ".log", "Log");
        EXPECT_TRUE(platform::file_exists(ProjectFolder + "SCHUELER\\" + test::cp(typed) + ".LOG"));
    }
}

// A folder that is there keeps all it has; what it lacks of a project's
// tree is made, whether the name was listed or not.
TEST_F(CreateService, AnExistingFolderGetsTheMissingPartsAndKeepsTheRest) {
    // A folder of that name in other case, with a text of the teacher's in it.
    for (const auto& [answered, message] : std::vector<std::pair<int, std::string>>{
             {0, "Projektordner existiert bereits!"}, {1, "Fehlende Teile angelegt: KLASSE3, KLASSE4, SCHUELER, schueler.dat"}}) {
        test::Scenario s;
        prepare(s);
        s.write("projekte/kl3c/KLASSE2/ALT.DIK", "alt");
        s.type("KL3C").key("Enter").type("Klasse 3c").key("Enter");
        if (answered == 1) s.key("x");
        ASSERT_EQ(s.run(new_project), test::Ending::ScriptExhausted);
        EXPECT_NE(s.row(12).find(message), std::string::npos) << s.row(12);
    }
    test::Scenario whole;
    prepare(whole);
    whole.write("projekte/kl3c/KLASSE2/ALT.DIK", "alt");
    whole.type("KL3C").key("Enter").type("Klasse 3c").key("Enter").key("x").key("x");
    ASSERT_EQ(whole.run(new_project), test::Ending::Finished);
    EXPECT_EQ(whole.read("projekte/projekte.dat"), "KL3C | Klasse 3c | \r\n" + projects);
    EXPECT_EQ(tree_of(whole.data_folder() + "/projekte/kl3c", true),
              (std::map<std::string, std::string>{{"KLASSE2", "/"}, {"KLASSE2/ALT.DIK", "alt"}, {"KLASSE3", "/"},
                                                  {"KLASSE4", "/"}, {"SCHUELER", "/"},
                                                  {"schueler.dat", "Gast  | Gastlogin |"}}));

    // Listed, its pupil list emptied by a login that looked for it, no
    // class folders: no explanation is asked, the entry stays as it is.
    test::Scenario listed;
    prepare(listed);
    listed.write("projekte/KL2A/schueler.dat", "");
    listed.write("projekte/KL2A/SCHUELER/ANNA.log", "Log");
    listed.type("KL2A").key("Enter");
    ASSERT_EQ(listed.run(new_project), test::Ending::ScriptExhausted);
    EXPECT_NE(listed.row(12).find("Das Projekt war schon eingetragen; sein Ordner ist jetzt vollständig."),
              std::string::npos) << listed.row(12);
    EXPECT_EQ(listed.read("projekte/projekte.dat"), projects);
    EXPECT_EQ(listed.read("projekte/KL2A/schueler.dat"), "Gast  | Gastlogin |");
    EXPECT_EQ(listed.read("projekte/KL2A/SCHUELER/ANNA.log"), "Log");
    for (const std::string sub : {"KLASSE2", "KLASSE3", "KLASSE4"}) EXPECT_TRUE(listed.exists("projekte/KL2A/" + sub)) << sub;

    // A file where the folder belongs: no project can be made there.
    test::Scenario file;
    prepare(file);
    file.write("projekte/KL5A", "eine Datei, kein Ordner");
    const auto before = tree_of(file.data_folder());
    file.type("KL5A").key("Enter").type("Klasse 5a").key("Enter");
    ASSERT_EQ(file.run(new_project), test::Ending::ScriptExhausted);
    EXPECT_NE(file.row(12).find("Kein Projektordner möglich: eine Datei trägt schon diesen Namen!"), std::string::npos)
        << file.row(12);
    EXPECT_EQ(tree_of(file.data_folder(), true), before);
}

TEST_F(CreateService, NewPupilsUntilEscape) {
    scenario.type("Bert").key("Enter").type("Bert Klein").key("Enter");
    ASSERT_EQ(scenario.run(new_pupil), test::Ending::ScriptExhausted);
    EXPECT_TRUE(shows("< Neuen Schüler anlegen - Projekt: KL2A >")) << "the dialogue again for the next pupil";

    test::Scenario s;
    prepare(s);
    s.write("projekte/KL2A/schueler.dat", "# Klasse 2a\r\n" + pupils);
    s.type("Bert").key("Enter").type("Bert Klein").key("Enter");
    s.type(" lea ").key("Enter").type("Lea Roth").key("TAB");
    s.type("Otto").key("Enter").key("ESC");  // ESC in the second field ends too
    ASSERT_EQ(s.run(new_pupil), test::Ending::Finished);
    EXPECT_EQ(s.read("projekte/KL2A/schueler.dat"),
              "lea | Lea Roth | \r\nBert | Bert Klein | \r\nANNA | Anna Schulz | \r\nGast  | Gastlogin |");
    EXPECT_EQ(tree_of(s.data_folder() + "/projekte/KL2A", true),
              (std::map<std::string, std::string>{{"SCHUELER", "/"}, {"schueler.dat", s.read("projekte/KL2A/schueler.dat")}}))
        << "nothing else is created for a pupil";
}

TEST_F(CreateService, ATakenPupilNameShowsTheNamesInUse) {
    scenario.type("gast").key("Enter");
    ASSERT_EQ(scenario.run(new_pupil), test::Ending::ScriptExhausted);
    EXPECT_TRUE(shows("Schülername bereits vergeben!"));

    test::Scenario s;
    prepare(s);
    s.type("gast").key("Enter").key("x");
    ASSERT_EQ(s.run(new_pupil), test::Ending::ScriptExhausted);
    EXPECT_NE(s.row(3).find("< Vergebene Schülernamen >"), std::string::npos) << s.row(3);
    EXPECT_EQ(s.read("projekte/KL2A/schueler.dat"), pupils);
}

// A name whose files are there (a deleted pupil's log and error list) is
// not given to a new child without the teacher's word.
TEST_F(CreateService, APupilNameWithFilesIsTakenOverOnlyAfterJ) {
    scenario.write("projekte/KL2A/SCHUELER/BERT.LOG", "alt");
    scenario.write("projekte/KL2A/SCHUELER/bert.der", "3   ");
    scenario.type("Bert").key("Enter");
    ASSERT_EQ(scenario.run(new_pupil), test::Ending::ScriptExhausted);
    EXPECT_NE(scenario.row(11).find("Für diesen Namen gibt es schon Dateien: Logdatei, Fehlerliste."),
              std::string::npos) << scenario.row(11);
    EXPECT_NE(scenario.row(14).find("Dateien übernehmen? Sonst einen anderen Namen wählen."), std::string::npos)
        << scenario.row(14);

    for (const std::string answer : {"N", "ESC", "Enter"}) {
        test::Scenario s;
        prepare(s);
        s.write("projekte/KL2A/SCHUELER/BERT.LOG", "alt");
        s.type("Bert").key("Enter").key(answer);
        ASSERT_EQ(s.run(new_pupil), test::Ending::ScriptExhausted);
        EXPECT_EQ(EditRow, 12) << answer << ": the name field again";
        EXPECT_EQ(s.read("projekte/KL2A/schueler.dat"), pupils);
    }
    test::Scenario yes;
    prepare(yes);
    yes.write("projekte/KL2A/SCHUELER/BERT.LOG", "alt");
    yes.type("Bert").key("Enter").key("j").type("Bert Klein").key("Enter").key("ESC");
    ASSERT_EQ(yes.run(new_pupil), test::Ending::Finished);
    EXPECT_EQ(yes.read("projekte/KL2A/schueler.dat"), "Bert | Bert Klein | \r\n" + pupils);
    EXPECT_EQ(yes.read("projekte/KL2A/SCHUELER/BERT.LOG"), "alt");
}

TEST_F(CreateService, EscapeInEitherFieldCreatesNothing) {
    const auto before = tree_of(scenario.data_folder());
    for (const auto& keys : std::vector<std::vector<std::string>>{{"ESC"}, {"KL3C", "Enter", "ESC"}}) {
        for (const auto& k : keys) scenario.key(k);
        ASSERT_EQ(scenario.run(new_project), test::Ending::Finished);
        for (const auto& k : keys) scenario.key(k);
        ASSERT_EQ(scenario.run(new_pupil), test::Ending::Finished);
    }
    EXPECT_EQ(tree_of(scenario.data_folder()), before);
}

TEST_F(CreateService, AFullListTakesNoMoreEntries) {
    std::string full;
    for (int i = 1; i <= 198; ++i) full += "P" + std::to_string(1000 + i) + " | x | \r\n";
    scenario.write("projekte/KL2A/schueler.dat", full);
    scenario.type("EVA").key("Enter").type("Eva Roth").key("Enter");
    ASSERT_EQ(scenario.run(new_pupil), test::Ending::ScriptExhausted);
    EXPECT_TRUE(shows("Die Liste ist voll: mehr als 198 Einträge gehen nicht!"));
    EXPECT_EQ(scenario.read("projekte/KL2A/schueler.dat"), full);
}

// Names that trimmed and cut to 8 are no short name: the rule is shown,
// then the dialogue again, and nothing is created or changed anywhere.
TEST(CreateServiceNames, HostileNamesLeaveTheDataTreeAsItWas) {
    for (const std::string name : {"..", ".", "../../x", "..\\..\\x", "A/B", "A\\B", "C:", "C:X", "A B", " ", "A*", "A?",
                                   "A|B", "<X>", "\"X\"", "A;B", "A.B", "A,B", "A=B", "[X]", "A+B", "#X", "# Kopf",
                                   "/etc/passwd", "..........", "ABCDEFG."}) {
        SCOPED_TRACE("name \"" + name + "\"");
        for (auto* procedure : {new_project, new_pupil}) {
            test::Scenario s;
            prepare(s);
            const auto before = tree_of(s.data_folder());
            s.type(name).key("Enter");
            ASSERT_EQ(s.run(procedure), test::Ending::ScriptExhausted);
            bool ruled = false;
            for (int r = 1; r <= 25; ++r)
                ruled |= s.row(r).find("Name ungültig: 1-8 Zeichen, ohne Leerzeichen und \"*+,./:;<=>?[\\]|") !=
                             std::string::npos ||
                         s.row(r).find("Name ungültig: ein Name darf nicht mit # beginnen") != std::string::npos;
            EXPECT_TRUE(ruled) << s.row(12);
            s.key("x").key("ESC");  // the message, then ESC in the dialogue shown again
            ASSERT_EQ(s.run(procedure), test::Ending::Finished);
            EXPECT_EQ(tree_of(s.data_folder()), before);
        }
    }
}

}  // namespace
