/*
 * Checks the list window in which a name is chosen, and the filling of its tables from loaded
 * text. Both sides meet in the global tables ListNames and ListDescriptions, which are used from
 * slot 1 and end at the first empty name. A test fills the tables, queues keys and runs
 * choose_from_list; ENTER or ESC finishes the run, while a script that runs out leaves the window
 * open so that its rows can be read. ListTop, ListRow and ListSelected keep the last position and
 * are checked afterwards. The second half puts text into LoadedText and looks at what
 * fill_list_from_pairs makes of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "state/colours.h"
#include "screen/windows.h"
#include "support/scenario.h"

namespace {

struct Entry { std::string name, description; };

class SelectionList : public ::testing::Test {
protected:
    test::Scenario scenario;

    // The list and the text loader keep their state in globals, which would otherwise carry over
    // from the test before.
    void SetUp() override {
        reset_selection_list();
        reset_text_loader();
    }

    // Entry 0 goes to slot 1. The tables are cleared first, because the empty name after the last
    // entry is what ends the list; more than 198 entries would leave no room for that end.
    static void fill(const std::vector<Entry>& entries) {
        clear_list_tables();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ListNames[i + 1] = entries[i].name;
            ListDescriptions[i + 1] = entries[i].description;
        }
    }

    // n entries N001, N002, ... with descriptions "Eintrag 1", ...
    static void fill_numbered(int n) {
        std::vector<Entry> entries;
        for (int i = 1; i <= n; ++i) {
            // Padded to three digits, 7 gives N007, so all names are four characters long and sort
            // by number. n must stay below 1000, or the subtraction wraps around.
            std::string digits = std::to_string(i);
            entries.push_back({"N" + std::string(3 - digits.size(), '0') + digits, "Eintrag " + std::to_string(i)});
        }
        fill(entries);
    }

    // The list window of name width 8 and description width 20 while it
    // waits for a key: columns 22..57, rows 3..22.
    std::vector<std::string> small_window() const {
        // Element 0 is screen row 3, so the 16 entry rows are elements 2 to 17 and the bottom
        // border with the counter is element 19.
        std::vector<std::string> rows;
        for (int r = 3; r <= 22; ++r) rows.push_back(scenario.text(r, 22, 36));
        return rows;
    }

    // Finished means that an entry was taken or ESC pressed; ScriptExhausted means that the window
    // is still open and waiting for a key.
    test::Ending choose_small(const std::string& title = "< Test >") {
        return scenario.run([title] { choose_from_list(8, 20, title); });
    }

    // Cursor keys, then ESC; the list state stays as it was left.
    void press(const std::vector<std::string>& keys) {
        for (const auto& k : keys) scenario.key(k);
        // Without the closing ESC the run would end with the window open. A failing ASSERT below
        // leaves only this helper, not the test that called it.
        scenario.key("ESC");
        ASSERT_EQ(choose_small(), test::Ending::Finished);
    }
};

std::vector<std::string> repeat(const std::string& key, int times) { return std::vector<std::string>(static_cast<std::size_t>(times), key); }

// The line character takes several bytes in UTF-8, so the usual string constructor with a count
// cannot repeat it. n counts screen columns, not bytes.
std::string dashes(int n) {
    std::string line;
    for (int i = 0; i < n; ++i) line += "─";
    return line;
}

// Rows 1 to 24 (all but the hint line) as they were.
bool work_area_is(const std::array<std::uint8_t, platform::kVideoBytes>& before) {
    // A row is 80 cells of two bytes, character and attribute, so 24 rows are 3840 bytes and
    // colours are compared as well. Row 25 is left out because closing the list clears the hint.
    const auto& now = platform::video().memory;
    return std::equal(now.begin(), now.begin() + 24 * 160, before.begin());
}

TEST_F(SelectionList, WindowLayoutWithHighlightAndHint) {
    // The second description and the third name are longer than their columns: 20 characters of
    // the one and 8 of the other must remain.
    fill({{"ANNA", "Klasse 3a"}, {"BERT", "eine Beschreibung, die zu lang ist"}, {"MAXIMILIANUS", "x"}});
    scenario.key("Down");
    ASSERT_EQ(choose_small(), test::Ending::ScriptExhausted);
    const std::vector<std::string> expected = {
        "┌─────────────< Test >─────────────┐",
        "│                                  │",
        "│ ANNA     │ Klasse 3a             │",
        "│ BERT     │ eine Beschreibung, d  │",
        "│ MAXIMILI │ x                     │",
        "│          │                       │",
        "│          │                       │",
        "│          │                       │",
        "│          │                       │",
        "│          │                       │",
        "│          │                       │",
        "│          │                       │",
        "│          │                       │",
        "│          │                       │",
        "│          │                       │",
        "│          │                       │",
        "│          │                       │",
        "│          │                       │",
        "│                                  │",
        "└─────────────< 2/ 3>──────────────┘",
    };
    EXPECT_EQ(small_window(), expected);
    // The highlight is the window's own pair of colours with foreground and background exchanged.
    const std::uint8_t normal = text_attribute(WindowFg, WindowBg), highlight = text_attribute(WindowBg, WindowFg);
    // Columns 24 to 54 are the 8 of the name, 3 for the separator with its blanks, and the 20 of
    // the description.
    for (int c = 24; c <= 54; ++c) {
        EXPECT_EQ(scenario.attr(6, c), highlight) << "highlighted row, column " << c;
        EXPECT_EQ(scenario.attr(5, c), normal) << "plain row, column " << c;
    }
    EXPECT_EQ(scenario.attr(6, 23), normal) << "the highlight starts at the name";
    EXPECT_EQ(ListSelected, 2);
    EXPECT_EQ(scenario.text(25, 1, 54), "   ↓↑ wählen aus - Buchstabe springt - ENTER übernimmt");
}

TEST_F(SelectionList, WindowForTheCallersWidths) {
    fill({{"ANNA", "Klasse 3a"}, {"BERT", "Klasse 3b"}});
    ASSERT_EQ(scenario.run([] { choose_from_list(8, 55, "< ...\\Projekte\\Projekte.Dat >"); }), test::Ending::ScriptExhausted);
    // Columns 5 to 74 make the window 70 wide.
    EXPECT_EQ(WinLeft, 5);
    EXPECT_EQ(WinRight, 74);
    EXPECT_EQ(WinTop, 3);
    EXPECT_EQ(WinBottom, 22);
    // The title has 29 characters, which leaves 39 dashes between the corners; the odd one goes to
    // the right.
    EXPECT_EQ(scenario.text(3, 5, 70), "┌" + dashes(19) + "< ...\\Projekte\\Projekte.Dat >" + dashes(20) + "┐");
    EXPECT_EQ(scenario.text(5, 7, 66), "ANNA     │ Klasse 3a" + std::string(46, ' '));
}

// Cursor keys in lists of 16 and 17 entries: highlight, scrolling, arrows.
TEST_F(SelectionList, CursorKeysScrollAndShowArrows) {
    struct Case {
        std::string what;
        int entries;
        std::vector<std::string> keys;
        int top, row;
        bool up_arrow, down_arrow;
    };
    // 16 times down ends on entry 17 with 2 at the top. 15 times up then only moves the highlight
    // to the first row, and the 16th scrolls back to entry 1.
    std::vector<std::string> down_16_then_up_16 = repeat("Down", 16);
    for (const auto& k : repeat("Up", 16)) down_16_then_up_16.push_back(k);
    for (const Case& c : std::vector<Case>{
             {"16: all visible, down stops on the 16th", 16, repeat("Down", 20), 1, 16, false, false},
             {"17: down arrow while entry 17 is hidden", 17, repeat("Down", 15), 1, 16, false, true},
             {"17: down from row 16 shows 2..17", 17, repeat("Down", 16), 2, 16, true, false},
             {"17: no further than the end", 17, repeat("Down", 30), 2, 16, true, false},
             {"17: up scrolls back to the first", 17, down_16_then_up_16, 1, 1, false, true},
             {"up on the first entry stays", 5, {"Up", "Up"}, 1, 1, false, false},
             {"down stops on the last of a short list", 3, repeat("Down", 5), 1, 3, false, false},
         }) {
        SCOPED_TRACE(c.what);
        fill_numbered(c.entries);
        for (const auto& k : c.keys) scenario.key(k);
        ASSERT_EQ(choose_small(), test::Ending::ScriptExhausted);
        EXPECT_EQ(ListTop, c.top);
        EXPECT_EQ(ListRow, c.row);
        // With 2 at the top and the highlight in row 16, the entry is 2 + 16 - 1 = 17.
        EXPECT_EQ(ListSelected, c.top + c.row - 1);
        // ListRow counts within the window from 1, and its row 1 is screen row 5.
        EXPECT_EQ(scenario.text(4 + c.row, 24, 4), ListNames[static_cast<std::size_t>(ListSelected)]);
        EXPECT_EQ(scenario.text(5, 24, 4), ListNames[static_cast<std::size_t>(c.top)]) << "first row";
        // The arrows stand in the separator's column, in the rows just above and below the 16
        // entry rows.
        EXPECT_EQ(scenario.text(4, 33, 1), c.up_arrow ? "↑" : " ");
        EXPECT_EQ(scenario.text(21, 33, 1), c.down_arrow ? "↓" : " ");
        // The script ran out, so this case's window is still open; the next case has to start
        // without it.
        close_all_windows();
        WindowsOpened = 0;
    }
}

TEST_F(SelectionList, CounterShowsPositionAndCount) {
    fill_numbered(40);
    // 11 steps down from entry 1 reach entry 12.
    for (const auto& k : repeat("Down", 11)) scenario.key(k);
    ASSERT_EQ(scenario.run([] { choose_from_list(8, 55, "< T >"); }), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(22, 5, 70), "└" + dashes(29) + "< 12/ 40>─" + dashes(29) + "┘");
}

// From 100 to 99 the counter gets one character shorter and is centred one
// column further right.
TEST_F(SelectionList, ShorterCounterLeavesNothingBehind) {
    fill_numbered(150);
    // 99 steps down reach entry 100, and one up shows 99. The < of the longer counter stood where
    // the 29th dash is expected now.
    for (const auto& k : repeat("Down", 99)) scenario.key(k);
    scenario.key("Up");
    ASSERT_EQ(scenario.run([] { choose_from_list(8, 55, "< T >"); }), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(22, 5, 70), "└" + dashes(29) + "< 99/ 150>─" + dashes(28) + "┘");
}

TEST_F(SelectionList, LetterJump) {
    struct Case { std::string key; int selected; };
    // A letter goes to the first name that starts with it or a later one: M finds OTTO. Home and
    // End arrive as two-byte codes whose second byte is a letter, so they jump as G and O. With Z
    // nothing follows and the highlight stays.
    for (const Case& c : std::vector<Case>{
             {"M", 3}, {"m", 3}, {"b", 2}, {"B", 2}, {"P", 4}, {"Z", 1}, {"A", 1},
             {"Shift+TAB", 1}, {"Home", 3} /* G */, {"End", 3} /* O */, {"1", 1}}) {
        // Z expects entry 1 right after P has left entry 4, so each call must start at the top
        // again.
        fill({{"ANNA", ""}, {"BERT", ""}, {"OTTO", ""}, {"PAUL", ""}});
        press({c.key});
        EXPECT_EQ(ListSelected, c.selected) << c.key;
        EXPECT_EQ(ListTop, 1) << c.key;
    }
}

TEST_F(SelectionList, LetterJumpKeepsTheWindowFull) {
    // 40 entries A1, A2, B1 up to T2, so C begins at entry 5 and T at entry 39. Putting 39 at the
    // top would leave rows blank; the window stops at 40 - 16 + 1 = 25, which puts 39 in row 15.
    std::vector<Entry> entries;
    for (char initial = 'A'; initial <= 'T'; ++initial)
        for (int k = 1; k <= 2; ++k) entries.push_back({std::string(1, initial) + std::to_string(k), ""});
    struct Case { std::vector<std::string> keys; int top, row; };
    for (const Case& c : std::vector<Case>{
             {{"C"}, 5, 1},          // entry 5 at the top
             {{"T"}, 25, 15},        // entry 39: the last 16 entries shown
             {{"T", "C"}, 5, 1},     // and back up
             {{"Z"}, 1, 1},          // nothing from Z on: unchanged
         }) {
        fill(entries);
        press(c.keys);
        EXPECT_EQ(ListTop, c.top) << c.keys.back();
        EXPECT_EQ(ListRow, c.row) << c.keys.back();
    }
}

TEST_F(SelectionList, EnterTakesTheEntryAndRestoresTheScreen) {
    fill({{"ANNA", "Klasse 3a"}, {"BERT", "Klasse 3b"}, {"OTTO", "Klasse 4"}});
    const auto before = platform::video().memory;
    scenario.key("Down").key("Enter");
    ASSERT_EQ(choose_small(), test::Ending::Finished);
    EXPECT_EQ(SelectedName, "BERT");
    EXPECT_EQ(SelectedDescription, "Klasse 3b");
    EXPECT_TRUE(last_key_is(kEnter));
    EXPECT_TRUE(work_area_is(before));
    EXPECT_EQ(scenario.text(25, 1, 10), std::string(10, ' ')) << "hint line cleared";
    // Once the window is closed, no saved screen image may be left on disk.
    EXPECT_TRUE(scenario.image_files().empty());
}

TEST_F(SelectionList, EscapeTakesNothing) {
    fill({{"ANNA", "Klasse 3a"}, {"BERT", "Klasse 3b"}});
    const auto before = platform::video().memory;
    // The highlight is moved to BERT first, to show that moving alone does not select.
    scenario.key("Down").key("ESC");
    ASSERT_EQ(choose_small(), test::Ending::Finished);
    EXPECT_EQ(SelectedName, "");
    EXPECT_EQ(SelectedDescription, "");
    EXPECT_TRUE(last_key_is(kEscape));
    EXPECT_TRUE(work_area_is(before));
}

TEST_F(SelectionList, SingleEntryIsTakenWithoutWindowOrKey) {
    fill({{"GAST", "Gastlogin"}});
    LastKey = std::string(1, kEscape);  // left over from an earlier list
    const auto before = platform::video().memory;
    ASSERT_EQ(choose_small(), test::Ending::Finished) << "no key read";
    EXPECT_EQ(SelectedName, "GAST");
    EXPECT_EQ(SelectedDescription, "Gastlogin");
    // Callers recognise a cancelled list by LastKey, so an ESC from an earlier list must not
    // survive a choice made without a key.
    EXPECT_FALSE(last_key_is(kEscape));
    EXPECT_EQ(WindowsOpened, 0);
    EXPECT_EQ(platform::video().memory, before);
}

TEST_F(SelectionList, EmptyListShowsBlankRowsAndGivesNoName) {
    ASSERT_EQ(choose_small(), test::Ending::ScriptExhausted);
    const std::vector<std::string> rows = small_window();
    for (std::size_t i = 2; i <= 17; ++i) EXPECT_EQ(rows[i], "│          │                       │") << "line " << i;
    EXPECT_EQ(rows[19], "└─────────────< 1/ 0>──────────────┘");
    // Slot 1 already holds the empty name that ends the list, which is why the counter reads 1 of
    // 0.
    EXPECT_EQ(ListEnd, 1);

    // The first run ended waiting, so its window is closed before the list is opened again. None
    // of the keys that follow may move the highlight off row 1.
    close_all_windows();
    scenario.key("Down").key("Up").key("A").key("Enter");
    ASSERT_EQ(choose_small(), test::Ending::Finished);
    EXPECT_EQ(SelectedName, "");
    EXPECT_TRUE(last_key_is(kEnter)) << "callers tell ENTER from ESC by LastKey";
    EXPECT_EQ(ListRow, 1);
}

// The list ends at the first empty name; slot 199 is the last that can end it.
TEST_F(SelectionList, ListEndIsTheFirstEmptyName) {
    fill_numbered(198);
    ASSERT_EQ(choose_small(), test::Ending::ScriptExhausted);
    EXPECT_EQ(ListEnd, 199);
    EXPECT_EQ(small_window()[19], "└" + dashes(12) + "< 1/ 198>─" + dashes(12) + "┘");
}

// --- filling from a list file ------------------------------------------------

void set_loaded(const std::string& text) {
    // Stands in for a loaded file: a bar in front and a line feed at the end. The count leaves out
    // the leading bar, so "Anna|a|" has 2 fields.
    LoadedText = "|" + text + "\n";
    LoadedFieldCount = static_cast<int>(std::count(text.begin(), text.end(), '|'));
}

// Reads the tables as the chooser does, up to the first empty name, so entries behind a gap would
// be missing here.
std::vector<Entry> table() {
    std::vector<Entry> entries;
    for (std::size_t i = 1; i < ListNames.size() && !ListNames[i].empty(); ++i) entries.push_back({ListNames[i], ListDescriptions[i]});
    return entries;
}

// Comparing and printing whole vectors of entries in EXPECT_EQ needs these two operators.
bool operator==(const Entry& a, const Entry& b) { return a.name == b.name && a.description == b.description; }
std::ostream& operator<<(std::ostream& out, const Entry& e) { return out << "{" << e.name << ", " << e.description << "}"; }

TEST_F(SelectionList, FillFromPairs) {
    struct Case { std::string text; std::vector<Entry> entries; };
    // Names come out trimmed, upper-cased and sorted, while descriptions keep their case. A line
    // feed inside a field is dropped, so "Klasse\n 3a" becomes "Klasse 3a".
    for (const Case& c : std::vector<Case>{
             {"Anna|Klasse 3a|Bert|Klasse 3b|", {{"ANNA", "Klasse 3a"}, {"BERT", "Klasse 3b"}}},
             {"Gast  | Gastlogin |", {{"GAST", "Gastlogin"}}},
             {"Otto | Klasse 4 |\nanna | Klasse\n 3a |\n", {{"ANNA", "Klasse 3a"}, {"OTTO", "Klasse 4"}}},
             // by byte value: Ä (142) after Z; umlauts upper-cased
             {"zora|z|ärger|ä|Bert|b|öl| |", {{"BERT", "b"}, {"ZORA", "z"}, {"ÄRGER"_cp, "ä"_cp}, {"ÖL"_cp, " "}}},
             // equal names keep their order
             {"anna|erste|ANNA|zweite|", {{"ANNA", "erste"}, {"ANNA", "zweite"}}},
             // a name without description
             {"Anna|Klasse 3a|Bert|", {{"ANNA", "Klasse 3a"}, {"BERT", ""}}},
             // an empty name would hide the whole list
             {"Anna|a|   |leer|Bert|b|", {{"ANNA", "a"}, {"BERT", "b"}}},
             {"", {}},
         }) {
        set_loaded(test::cp(c.text));
        fill_list_from_pairs();
        EXPECT_EQ(table(), c.entries) << c.text;
        EXPECT_EQ(LoadedText.find('\n'), std::string::npos) << "line feeds removed from the loaded text";
    }
}

TEST_F(SelectionList, FillEmptiesEverySlotFirst) {
    // Old text in every slot shows that the fill clears the whole table; a leftover in slot 2
    // would make the list run on past ANNA.
    for (auto& name : ListNames) name = "ALT";
    for (auto& description : ListDescriptions) description = "alt";
    set_loaded("Anna|a|");
    fill_list_from_pairs();
    EXPECT_EQ(table(), (std::vector<Entry>{{"ANNA", "a"}}));
    for (std::size_t i = 2; i < ListNames.size(); ++i) ASSERT_TRUE(ListNames[i].empty() && ListDescriptions[i].empty()) << i;
}

// The first 198 pairs of the file, then sorted: P205 down to P008.
TEST_F(SelectionList, FillTakesTheFirst198Pairs) {
    std::string text;
    // The names run downwards in the text, so the order of the two steps shows: cutting first
    // drops P007 to P001, while sorting first would have kept P001 to P198.
    for (int i = 205; i >= 1; --i) text += "P" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i) + "|d|";
    set_loaded(text);
    fill_list_from_pairs();
    EXPECT_EQ(ListNames[1], "P008");
    EXPECT_EQ(ListNames[198], "P205");
    // Slot 199 has to stay empty, since a full list needs it as its end.
    EXPECT_EQ(ListNames[199], "");
    EXPECT_EQ(ListNames[200], "");
}

TEST_F(SelectionList, FillFromALoadedListFile) {
    platform::allow_root(scenario.program_folder());
    scenario.write("schueler.dat", "#Schülerliste\r\nOtto | Klasse 4 |\r\nGast  | Gastlogin |");
    // The path is in capitals and the file was written in small letters, so the look-up must
    // ignore case.
    LoadPath = scenario.program_folder() + "\\SCHUELER.DAT";
    LoadName = "Schüler"_cp;
    ASSERT_EQ(scenario.run([] { load_text_file(); fill_list_from_pairs(); }), test::Ending::Finished);
    // The # line gives no entry, and the last pair counts although no line end follows it.
    EXPECT_EQ(table(), (std::vector<Entry>{{"GAST", "Gastlogin"}, {"OTTO", "Klasse 4"}}));
}

}  // namespace
