/*
 * Runs the key reader, the status fields and the line editor against a scripted keyboard and a
 * virtual clock, then checks screen cells, globals and the log. Keys and waits are queued on the
 * scenario first, and run() plays them into the procedure under test. It returns Finished when the
 * procedure returns by itself and ScriptExhausted when the queue runs dry while a key is still
 * awaited, which leaves the waiting screen to be inspected. Results come back through globals such
 * as LastKey and EditText.
 */
#include <gtest/gtest.h>

#include "config/config.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "state/pupil_paths.h"
#include "screen/cells.h"
#include "state/location.h"
#include "support/scenario.h"

namespace {

constexpr double kStart = 10 * 3600 + 15 * 60;  // the virtual clock starts at 10:15:00

class Keys : public ::testing::Test {
protected:
    test::Scenario scenario;

    // Runs edit_line on row 10, column 5, width 4 with the keys of the script.
    test::Ending edit() {
        // Finishes only if the script holds a key that ends the editor, such as Enter, ESC or
        // Down; otherwise the field stays on screen as last drawn.
        return scenario.run([] { edit_line(10, 5, 4); });
    }
    std::string field() const { return scenario.text(10, 5, 4); }

    // Leaves PauseLimit alone: a test that needs a limit sets it itself.
    void log_in_anna() {
        platform::allow_root(scenario.program_folder());
        LogFilePath = scenario.program_folder() + "\\anna.log";
        LoggingActive = 1;
        Location = "Menü"_cp;
    }
};

TEST_F(Keys, LastKeyNamesTheKey) {
    struct Case { std::string key, last_key; };
    // Umlauts arrive as code page 437 bytes. Home, End, Delete and F3 give one ordinary character,
    // so LastKey alone does not tell Home from a typed G.
    const std::vector<Case> cases = {
        {"a", "a"}, {"7", "7"}, {" ", " "}, {"ä", "\x84"}, {"ß", "\xE1"},
        {"Enter", "\r"}, {"ESC", "\x1B"}, {"TAB", "\t"}, {"Backspace", "\b"},
        {"Left", "li"}, {"Right", "re"}, {"Up", "ob"}, {"Down", "un"}, {"Shift+TAB", "st"},
        {"F1", "F1"}, {"F2", "F2"}, {"F10", "F0"}, {"Home", "G"}, {"End", "O"}, {"Delete", "S"}, {"F3", "="},
    };
    for (const Case& c : cases) {
        scenario.key(c.key);
        scenario.run([] { read_key(); });
        EXPECT_EQ(LastKey, c.last_key) << "key " << c.key;
    }
}

TEST_F(Keys, StatusFieldsShowClockMarksAndTimers) {
    // 65 seconds give " 1: 5": minutes and seconds are each padded with a blank, not a zero.
    ActivityStart = static_cast<long>(kStart) - 65;
    WaitStart = static_cast<long>(kStart) - 1;
    draw_status();
    EXPECT_EQ(scenario.text(1, 64, 17), "│10:15:00│  F 0  ");
    EXPECT_EQ(scenario.text(25, 64, 17), " │ 1: 5 │  0: 1  ");
    // Background 1 in the high four bits, foreground 15 in the low ones.
    EXPECT_EQ(scenario.attr(1, 64), 16 * 1 + 15);
}

// The marks and the count stay in columns 74 to 79, whatever the count.
TEST_F(Keys, StatusMarksKeepToTheirColumns) {
    // Counts are held between 0 and 999: -3 shows 0, 4567 shows 999. A third digit takes up the
    // leading blank, so " WF 99" becomes "WF 999".
    struct Case { int bookmark; long count; std::string shown; };
    const std::vector<Case> cases = {
        {0, 0, "  F 0 "}, {1, 7, " WF 7 "}, {0, 12, "  F 12"}, {1, 99, " WF 99"},
        {0, 123, " F 123"}, {1, 999, "WF 999"}, {1, 4567, "WF 999"}, {0, -3, "  F 0 "},
    };
    for (const Case& c : cases) {
        // A sentinel just right of the field; a text one column too long would overwrite it.
        print_at(1, 80, "#");
        BookmarkExists = c.bookmark;
        ErrorListCount = c.count;
        draw_status();
        EXPECT_EQ(scenario.text(1, 74, 6), c.shown) << c.count;
        EXPECT_EQ(scenario.ch(1, 80), '#') << c.count;
    }
}

TEST_F(Keys, AKeyEndsThePollAtOnce) {
    // 0.25 s lies inside a tenth, so a reader that slept its poll out would end at 0.3.
    scenario.wait(0.25).type("x");
    scenario.run([] { read_key(); });
    EXPECT_EQ(LastKey, "x");
    EXPECT_NEAR(scenario.backend().total_waited(), 0.25, 1e-9) << "the key waited for the end of the poll";
}

TEST_F(Keys, ClockRunsWhileAKeyIsAwaited) {
    move_cursor(7, 9);
    scenario.wait(3).type("x");
    scenario.run([] { read_key(); });
    EXPECT_EQ(scenario.text(1, 64, 10), "│10:15:02│");  // the last poll before the key
    EXPECT_EQ(scenario.text(25, 71, 10), " │  0: 3  ");
    EXPECT_EQ(cursor_row(), 7);  // the status redraw puts the cursor back
    EXPECT_EQ(cursor_col(), 9);
    EXPECT_NEAR(scenario.backend().total_waited(), 3.0, 1e-9);
}

TEST(FormatMinSec, Cases) {
    // There are no hours, and minutes keep two digits: 6000 s are 100 minutes and show as "00".
    struct Case { long seconds; std::string text; };
    for (const Case& c : std::vector<Case>{{0, " 0: 0"}, {5, " 0: 5"}, {59, " 0:59"}, {65, " 1: 5"}, {600, "10: 0"},
                                           {3599, "59:59"}, {3600, "60: 0"}, {6000, "00: 0"}})
        EXPECT_EQ(format_min_sec(c.seconds), c.text) << c.seconds;
}

TEST_F(Keys, LineEditorEndsAndKeepsText) {
    // ESC empties the text, and Backspace on an empty text does nothing. The glyph the editor
    // draws as its cursor cannot be typed. The text may outgrow the field: seven characters are
    // kept at width 4.
    struct Case { std::vector<std::string> keys; std::string text, last_key; };
    const std::vector<Case> cases = {
        {{"Hallo", "Enter"}, "Hallo", "\r"},
        {{"abc", "ESC"}, "", "\x1B"},
        {{"ab", "Backspace", "Backspace", "Backspace", "c", "TAB"}, "c", "\t"},
        {{"a", "Left", "Right", "b", "Down"}, "ab", "un"},
        {{"x", "Up"}, "x", "ob"},
        {{"x", "Shift+TAB"}, "x", "st"},
        // Extended keys the editor has no use for type nothing.
        {{"a", "Home", "End", "Delete", "F3", "b", "Enter"}, "ab", "\r"},
        {{"Bär", "▒", "ß", "Enter"}, "Bärß", "\r"},
        {{"abcdefg", "Enter"}, "abcdefg", "\r"},
    };
    for (const Case& c : cases) {
        for (const auto& k : c.keys) scenario.key(k);
        ASSERT_EQ(edit(), test::Ending::Finished);
        EXPECT_EQ(EditText, test::cp(c.text)) << c.keys.front();
        EXPECT_EQ(LastKey, c.last_key) << c.keys.front();
        EXPECT_EQ(EditEcho, 0);
    }
}

TEST_F(Keys, FieldBlinksAndShowsTheLastCharacters) {
    struct Case { std::string typed; double wait; std::string shown; };
    // Two polls show the cursor glyph, the third a blank; in a full field
    // the last character blinks.
    for (const Case& c : std::vector<Case>{{"ab", 0.15, "ab▒ "}, {"ab", 0.25, "ab  "}, {"abcdefg", 0.15, "def▒"},
                                           {"abcdefg", 0.25, "defg"}, {"", 0.25, "    "}}) {
        // With polls a tenth apart, 0.15 s stops in the second and 0.25 s in the third. For
        // "abcdefg" the window is "defg", its g hidden while the cursor shows.
        scenario.type(c.typed).wait(c.wait);
        ASSERT_EQ(edit(), test::Ending::ScriptExhausted);
        EXPECT_EQ(field(), c.shown) << c.typed << " after " << c.wait << " s";
        EXPECT_EQ(EditText, c.typed);
    }
}

TEST_F(Keys, PauseIsNotedWhenTheKeyComes) {
    log_in_anna();
    PauseLimit = "60";
    // "a" comes at 10:15:30 and counts as 31 s, below the limit; "b" comes at 10:16:40 after 70 s,
    // noted as 71, hence 1:11.
    scenario.wait(30).type("a").wait(70).type("b");
    scenario.run([] { read_key(); read_key(); });
    const std::string log = scenario.read("anna.log");
    ASSERT_EQ(log.size(), 77u) << "only the long wait is a pause";
    EXPECT_EQ(log, "10:16:40  " + test::cp("Menü") + std::string(11, ' ') + "  Pause von 1:11 min:sek beendet" +
                       std::string(18, ' ') + "\r\n");
}

// "More than" the limit: a wait of exactly the limit is no pause, one
// second more is. The status field counts the second the wait began in.
TEST_F(Keys, PauseIsNotedOnlyPastTheLimit) {
    // With the starting second counted, 59 s make 60, which is not past the limit, and 60 s make
    // 61, which is.
    struct Case { double wait; bool noted; };
    for (const Case& c : std::vector<Case>{{58, false}, {59, false}, {60, true}}) {
        // The mere existence of the log decides each case, so none may inherit a log from the one
        // before.
        test::Scenario fresh;
        platform::allow_root(fresh.program_folder());
        LogFilePath = fresh.program_folder() + "\\anna.log";
        LoggingActive = 1;
        PauseLimit = "60";
        fresh.wait(c.wait).type("a");
        fresh.run([] { read_key(); });
        EXPECT_EQ(fresh.exists("anna.log"), c.noted) << "a wait of " << c.wait << " s, limit 60 s";
    }
}

TEST_F(Keys, EmptyPauseLimitNotesEveryWait) {
    log_in_anna();
    // "a" waits 0 s and leaves no line even without a limit; "b" waits 2 s and is noted as 0: 3.
    scenario.type("a").wait(2).type("b");
    scenario.run([] { read_key(); read_key(); });
    const std::string log = scenario.read("anna.log");
    ASSERT_EQ(log.size(), 77u) << "a key that is already there is no pause";
    EXPECT_EQ(log.substr(27, 32), "Pause von 0: 3 min:sek beendet  ");
}

TEST_F(Keys, WaitAnyKeyShowsItsHintAndForgetsTheKey) {
    // Without keys the run stops inside the wait, while the hint is still on row 25; the second
    // run shows it wiped after the key.
    scenario.run([] { wait_any_key(); });
    EXPECT_EQ(scenario.row(25), "   Beliebige Taste drücken" + std::string(54, ' '));
    scenario.type("q");
    scenario.run([] { wait_any_key(); });
    EXPECT_EQ(LastKey, "");
    EXPECT_EQ(scenario.row(25), std::string(80, ' '));
    EXPECT_EQ(scenario.ch(1, 64), ' ') << "no status clock";
}

}  // namespace
