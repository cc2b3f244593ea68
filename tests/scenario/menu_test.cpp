/*
 * Plays scripted keys into the menu bar and its pull-downs and checks what comes back: the code
 * left in MenuCode, the text of the 80-column screen and its colour attributes. Keys are queued on
 * a Scenario before its run starts, because the menu takes them from there while it runs. The run
 * ends as Finished when the menu has returned, or as ScriptExhausted when it still wants a key,
 * which leaves an open pull-down on the screen to be examined. The menu keeps its state in
 * globals, so tests set these beforehand or read them afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "input/keys.h"
#include "menu/menu_bar.h"
#include "menu/menu_run.h"
#include "menu/menu_table.h"
#include "pupils/service_mode.h"
#include "screen/cells.h"
#include "state/colours.h"
#include "screen/work_screen.h"
#include "support/scenario.h"

namespace {

// Sets the ServiceState and the menu texts together; set_service_menu alone changes the entries in
// MenuText.
void service_on() {
    ServiceState = "ein";
    set_service_menu(true);
}

// Runs the menu once on a cleared screen with the given keys; the result is
// MenuCode, or "(waiting)" when the menu still wanted a key.
std::string choose(const std::vector<std::string>& keys, const std::function<void()>& prepare = {}) {
    test::Scenario scenario;
    for (const std::string& k : keys) scenario.key(k);
    const test::Ending ending = scenario.run([&] {
        // The preparation has to come before run_menu_bar, since the state it sets decides which
        // titles and items the keys can reach.
        if (prepare) prepare();
        clear_work_screen();
        run_menu_bar();
    });
    // MenuCode counts as an answer only if the menu returned. The substitute text equals no
    // expected code, so a script that is too short fails its case.
    return ending == test::Ending::Finished ? MenuCode : "(waiting)";
}

TEST(MenuTable, TitleColumnsCountCodePageCharacters) {
    test::Scenario scenario;
    compute_menu_columns();
    EXPECT_EQ(MenuCount, 4) << "no Service menu while service mode is off";
    // Index 0 is not a title column. Each title starts three blanks after the end of the one
    // before: 4 + 8 + 3 = 15 for Diktat, 15 + 6 + 3 = 24, then 24 + 11 + 3 = 38.
    EXPECT_EQ((std::vector<int>{MenuColumn[1], MenuColumn[2], MenuColumn[3], MenuColumn[4]}),
              (std::vector<int>{4, 15, 24, 38}));
    service_on();
    compute_menu_columns();
    EXPECT_EQ(MenuCount, 5);
    EXPECT_EQ(MenuColumn[5], 48) << "\"Lückentexte\" is 11 characters, not 12 bytes of UTF-8";
    draw_menu_bar();
    EXPECT_EQ(scenario.row(1), "   Programm   Diktat   Lückentexte   Rechnen   Service" + std::string(26, ' '));
    EXPECT_EQ(scenario.row(25), "   ← → ↓ ↑  P D L R  -  ESC beendet" + std::string(45, ' '));
    EXPECT_EQ(scenario.attr(1, 1), 31);
    // Drawing the bar must leave the normal text colour set for whatever is written next.
    EXPECT_EQ(current_fg(), NormalFg);
}

TEST(MenuTable, ServiceSwitchChangesThreeEntries) {
    test::Scenario scenario;
    set_service_menu(true);
    // Row 0 of MenuText holds the titles; row n holds the items of menu n, counted from 1.
    EXPECT_EQ(MenuText[0][5], "Service");
    EXPECT_EQ(MenuText[1][5], "Service aus");
    EXPECT_EQ(MenuText[5][1], "Neues Projekt");
    set_service_menu(false);
    EXPECT_EQ(MenuText[0][5], "");
    EXPECT_EQ(MenuText[1][5], "Service ein");
    EXPECT_EQ(MenuText[5][1], "");
    EXPECT_EQ(MenuText[5][2], test::cp("Neuen Schüler")) << "the other Service items stay";
}

TEST(MenuBar, ProgrammPullDownHangsFromItsTitle) {
    test::Scenario scenario;
    scenario.key("Enter");
    // Enter only opens the pull-down, so running out of keys is the expected ending here.
    ASSERT_EQ(scenario.run([] { clear_work_screen(); run_menu_bar(); }), test::Ending::ScriptExhausted);
    const std::string pad(56, ' ');  // columns 25..80
    EXPECT_EQ(scenario.rows(1, 10),
              "   Programm   Diktat   Lückentexte   Rechnen" + std::string(36, ' ') + "\n" +
              "  ├────────┘───────────┐" + pad + "\n" +
              "  │ Info               │" + pad + "\n" +
              "  │ Dateien speichern  │" + pad + "\n" +
              "  │ Dateien laden      │" + pad + "\n" +
              "  │ Neuanmelden        │" + pad + "\n" +
              "  │ Service ein        │" + pad + "\n" +
              "  │ Beenden            │" + pad + "\n" +
              "  └────────────────────┘" + pad + "\n" +
              std::string(80, ' '));
    // The shadow is offset from the box: column 25 beside it in rows 3 to 9, and row 10 beneath
    // it, probed at column 5.
    for (int r = 3; r <= 10; ++r) EXPECT_EQ(scenario.attr(r, r == 10 ? 5 : 25), 8) << "shadow in row " << r;
    EXPECT_EQ(scenario.row(25), "   ← → ↓ ↑  I N E B  -  ESC beendet" + std::string(45, ' '));
    // Colours: the selected item swapped, hot letters in the hot colour,
    // disabled items without a coloured letter.
    EXPECT_EQ(scenario.attr(3, 6), 113) << "selected item";
    // An attribute is background * 16 + foreground: 113 is 7 * 16 + 1 and 116 is 7 * 16 + 4, so
    // the hot letter keeps the selection's background.
    EXPECT_EQ(scenario.attr(3, 5), 116) << "hot letter of the selected item";
    EXPECT_EQ(scenario.attr(6, 5), 20) << "hot letter N";
    // The item text starts at column 5, so column 13 is the e of "ein", not one of the earlier two
    // in "Service".
    EXPECT_EQ(scenario.attr(7, 13), 20) << "hot letter e of \"Service ein\"";
    EXPECT_EQ(scenario.attr(4, 5), 31) << "\"Dateien speichern\" has no hot letter";
    EXPECT_EQ(scenario.attr(1, 5), 113) << "the open title highlighted on the bar";
    EXPECT_EQ(scenario.attr(1, 4), 116) << "with its first letter in the hot colour";
    EXPECT_EQ(scenario.attr(1, 15), 20) << "other titles show their hot letter";
}

// One row of the key table. The expected code gives menu and item, each after a blank, so " 4 5"
// is item 5 of menu 4; leaving with ESC gives "00".
struct MenuCase {
    std::string name;
    std::vector<std::string> keys;
    std::string expected;
    std::function<void()> prepare = {};
};

TEST(MenuBar, KeysLeadToTheirMenuCodes) {
    // The cursor can rest on a disabled item: after P, Down reaches item 2, Enter is ignored
    // there, and two more Downs reach item 4, hence " 1 4".
    const std::vector<MenuCase> cases = {
        {"ESC on the bar", {"ESC"}, "00"},
        {"ESC in a pull-down", {"P", "ESC"}, "00"},
        {"ESC after a pull-down was left sideways", {"R", "Left", "ESC"}, "00"},
        {"hot letters, either case", {"r", "k"}, " 4 5"},
        {"i chooses Minus bis 75", {"R", "i"}, " 4 4"},
        {"l chooses Plus  bis 75", {"R", "l"}, " 4 3"},
        {"a letter no title has is ignored", {"x", "D", "3"}, " 2 2"},
        {"cursor down opens the remembered title", {"Right", "Down", "Enter"}, " 2 1"},
        {"no wrap on the bar to the left", {"Left", "Enter", "Enter"}, " 1 1"},
        {"no wrap on the bar to the right", {"Right", "Right", "Right", "Right", "Enter", "Enter"}, " 4 1"},
        {"Service reached with service mode on", {"Right", "Right", "Right", "Right", "Enter", "Enter"}, " 5 1", service_on},
        {"hot letter S on the bar", {"S", "c"}, " 5 4", service_on},
        {"Service ein by its letter e", {"P", "e"}, " 1 5"},
        {"Service aus by its letter a", {"P", "a"}, " 1 5", service_on},
        {"no wrap upwards in a pull-down", {"P", "Up", "Enter"}, " 1 1"},
        {"no wrap downwards", {"P", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"}, " 1 6"},
        {"Enter on a disabled item does nothing", {"P", "Down", "Enter", "Down", "Down", "Enter"}, " 1 4"},
        {"Fehlerliste without errors ignores F", {"D", "F", "Enter"}, " 2 1"},
        {"Fehlerliste without errors ignores Enter", {"D", "Down", "Down", "Down", "Enter", "Up", "Enter"}, " 2 3"},
        {"Fehlerliste with errors", {"D", "F"}, " 2 4", [] { ErrorListCount = 3; }},
        {"Weitermachen without a bookmark", {"D", "W", "Enter"}, " 2 1"},
        {"Weitermachen with a bookmark", {"D", "W"}, " 2 5", [] { BookmarkExists = 1; }},
        {"sideways opens the neighbour at once", {"P", "Right", "Enter"}, " 2 1"},
        {"sideways to the left stops at the first", {"D", "Left", "Left", "Enter"}, " 1 1"},
        {"sideways to the right stops at the last", {"R", "Right", "Down", "Enter"}, " 4 2"},
        {"a pull-down left sideways starts again at its first item", {"R", "Down", "Left", "Right", "Enter"}, " 4 1"},
        {"a key matching no item keeps the pull-down open", {"L", "x", "3"}, " 3 2"},
    };
    for (const MenuCase& c : cases) EXPECT_EQ(choose(c.keys, c.prepare), c.expected) << c.name;
}

// Both rounds share one Scenario, as the remembered item has to survive from the first call to the
// second. N chooses item 4; in the second round Enter alone must choose it again.
TEST(MenuBar, PullDownRemembersItsItem) {
    test::Scenario scenario;
    scenario.key("P").key("N").key("P").key("Enter");
    std::vector<std::string> codes;
    scenario.run([&] {
        for (int run = 0; run < 2; ++run) {
            // Puts the bar back on the first title, so that only the item position carries over
            // between the rounds.
            CurrentMenu = RememberedMenu = 1;
            run_menu_bar();
            codes.push_back(MenuCode);
        }
    });
    EXPECT_EQ(codes, (std::vector<std::string>{" 1 4", " 1 4"}));
}

TEST(MenuBar, ChoiceLeavesThePlainBar) {
    test::Scenario scenario;
    scenario.key("R").key("K");
    scenario.run([] { clear_work_screen(); run_menu_bar(); });
    // Column 38 is where "Rechnen" starts, the title whose pull-down was just used.
    EXPECT_EQ(scenario.attr(1, 38), 31) << "no highlight after the choice";
    EXPECT_EQ(scenario.attr(1, 4), 31) << "no hot letters after the choice";
    EXPECT_EQ(scenario.row(3), std::string(80, ' ')) << "the pull-down is closed";
    // The chosen title stays remembered although its highlight is gone from the bar.
    EXPECT_EQ(RememberedMenu, 4);
}

}  // namespace
