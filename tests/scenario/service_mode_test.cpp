/*
 * Checks how service mode is switched on and off, from the arithmetic of its code up to whole runs
 * of the program. The ServiceSwitch tests call toggle_service_mode directly on a scripted
 * scenario, while the ServiceMode tests reach it through the menus with run_program. A run that
 * ends as ScriptExhausted was still waiting for a key, and one that ends as Finished returned by
 * itself, so the ending shows whether a window or message was open. ServiceState, ServiceNumber
 * and MenuText are globals, so a case sets up what it depends on before the run and reads the
 * result from them afterwards.
 */
#include <gtest/gtest.h>

#include "config/config.h"
#include "input/line_editor.h"
#include "menu/menu_bar.h"
#include "menu/menu_table.h"
#include "pupils/service_mode.h"
#include "support/data_tree.h"
#include "support/scenario.h"
#include "support/service_teacher.h"

namespace {

// Both bars fill the 80 columns of row 1: 44 columns of text and 36 blanks here, 54 and 26 with
// "Service". The strings are one byte longer than that, because the ü takes two bytes.
const std::string kBarOff = "   Programm   Diktat   Lückentexte   Rechnen" + std::string(36, ' ');
const std::string kBarOn = "   Programm   Diktat   Lückentexte   Rechnen   Service" + std::string(26, ' ');

// The seconds never enter the sum: 01:02:59 with number 4 gives 1 + 2 + 4 = 7, hence "07". A code
// read off the window thus stays right until the minute changes.
TEST(ServiceCode, HoursPlusMinutesPlusNumberLastTwoDigits) {
    struct Case { std::string time, number, code; };
    for (const Case& c : std::vector<Case>{
             {"10:47:12", "2718", "75"},  // 10 + 47 + 2718 = 2775
             {"01:02:59", "4", "07"},     // always two digits
             {"00:00:00", "100", "00"},
             {"23:59:59", "999999999", "81"},  // 23 + 59 + 999999999 = 1000000081
             {"12:30:00", "0042", "84"},  // leading zeros are only digits
         })
        EXPECT_EQ(service_code(c.time, c.number), c.code) << c.time << " + " << c.number;
    // A number is one to nine digits and nothing else. At nine digits the largest sum is 999999999
    // + 23 + 59 = 1000000081, which still fits a 32-bit int.
    for (const std::string number : {"2718", "0", "123456789"}) EXPECT_TRUE(is_service_number(number)) << number;
    for (const std::string number : {"", "-", "27 18", "+5", "1234567890", "zwölf", "27.18"})
        EXPECT_FALSE(is_service_number(number)) << number;
}

class ServiceSwitch : public ::testing::Test {
protected:
    test::Scenario scenario;
    // toggle_service_mode changes the menu table and tests the entry against ServiceNumber, so
    // both must be in place before a run. Tests that build a Scenario of their own for each case
    // repeat these two steps.
    void SetUp() override {
        build_menu_table();
        ServiceNumber = test::kServiceNumber;
    }
    bool shows(const std::string& text) const {
        for (int r = 1; r <= 25; ++r)
            if (scenario.row(r).find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ServiceSwitch, PasswordWindowShowsTheTimeAndTheField) {
    // No key is scripted, so the run stops while the entry field waits and the window is still on
    // the screen to be compared.
    ASSERT_EQ(scenario.run(toggle_service_mode), test::Ending::ScriptExhausted);
    // The entry field lies on the "####" and is cleared while it waits.
    const auto line = [](const std::string& inside) { return std::string(19, ' ') + inside + std::string(21, ' '); };
    EXPECT_EQ(scenario.rows(10, 16),
              line("┌──────────────────────────────────────┐") + "\n" +
              line("│                                      │") + "\n" +
              line("│     Aktuelle Uhrzeit : 10:15:00      │") + "\n" +
              line("│                                      │") + "\n" +
              line("│                                      │") + "\n" +
              line("│                                      │") + "\n" +
              line("└──────────────────────────────────────┘"));
    // The 46 counts bytes: the text is 45 columns wide and its ü takes two bytes.
    EXPECT_EQ(scenario.row(25).substr(0, 46), "    Bitte Passwort eingeben - ENTER übernimmt");
}

TEST_F(ServiceSwitch, OnlyCharactersTwoAndThreeOfTheEntryAreTested) {
    // The window shows 10:15:00: 10 + 15 + 2718 = 2743.
    struct Case { std::vector<std::string> keys; bool on; };
    // With "43" as the code, "943" passes because its second and third characters are 4 and 3,
    // while "43xy" fails because they are 3 and x. The first and fourth characters may be
    // anything.
    for (const Case& c : std::vector<Case>{
             {{"x43y", "Enter"}, true},
             {{"943", "Enter"}, true},      // three characters are enough
             {{"x43y", "TAB"}, true},       // every key that ends the field accepts it
             {{"x43yz", "Enter"}, true},    // characters after the fourth are not tested
             {{"43", "Enter"}, false},      // shorter than three: never
             {{"4", "Enter"}, false},
             {{"Enter"}, false},
             {{"43xy", "Enter"}, false},
             {{"x44y", "Enter"}, false},
             {{"x43y", "ESC"}, false},      // ESC empties the entry
         }) {
        std::string typed;
        for (const auto& k : c.keys) typed += k + " ";
        SCOPED_TRACE(typed);
        // Each case must begin with service mode off. If "ein" were left over from the case
        // before, the toggle would switch off without asking and the keys would go unread.
        test::Scenario s;
        build_menu_table();
        ServiceNumber = test::kServiceNumber;
        for (const auto& k : c.keys) s.key(k);
        ASSERT_EQ(s.run(toggle_service_mode), test::Ending::Finished);
        EXPECT_EQ(ServiceState, c.on ? "ein" : "aus");
        // The switch shows in three places of the table: the title in the bar, the item under
        // "Programm" that names the opposite action, and the first item of the Service menu. All
        // three must change together with ServiceState.
        EXPECT_EQ(MenuText[0][5], c.on ? "Service" : "");
        EXPECT_EQ(MenuText[1][5], c.on ? "Service aus" : "Service ein");
        EXPECT_EQ(MenuText[5][1], c.on ? "Neues Projekt" : "");
        EXPECT_TRUE(s.image_files().empty()) << "the window is closed";
        // A wrong code is refused silently. Rows 1 and 25 are left out because the menu bar and
        // the key hints stand there.
        for (int r = 2; r <= 24; ++r) ASSERT_EQ(s.row(r), std::string(80, ' ')) << "nothing reported, row " << r;
    }
}

TEST_F(ServiceSwitch, TheEntryFieldLiesOnTheHashes) {
    ASSERT_EQ(scenario.run(toggle_service_mode), test::Ending::ScriptExhausted);
    EXPECT_EQ(EditRow, 14);
    EXPECT_EQ(EditCol, 38);
    EXPECT_EQ(EditWidth, 4);
}

TEST_F(ServiceSwitch, WithoutAServiceNumberTheItemSaysHowToSetOne) {
    // None of these passes is_service_number, so no code can be formed from them and the item must
    // stop before the password window.
    for (const std::string number : {"", "-", "geheim"}) {
        SCOPED_TRACE(number);
        test::Scenario s;
        build_menu_table();
        ServiceNumber = number;
        ASSERT_EQ(s.run(toggle_service_mode), test::Ending::ScriptExhausted);
        EXPECT_NE(s.row(12).find("Keine Servicenummer: in timbo.cfg bei Einstellung 3 Ziffern eintragen!"), std::string::npos)
            << s.row(12);
        EXPECT_EQ(s.row(12).find("Uhrzeit"), std::string::npos) << "no password window";

        // The message takes the "x", and what is left of the entry must not reach a password
        // field. The state therefore stays "aus" even though a whole entry was typed.
        test::Scenario answered;
        build_menu_table();
        ServiceNumber = number;
        answered.type("x43y").key("Enter");  // the first key only closes the message
        answered.run(toggle_service_mode);
        EXPECT_EQ(ServiceState, "aus");
        EXPECT_EQ(MenuText[0][5], "");
    }
}

TEST_F(ServiceSwitch, SwitchingOffAsksNothingAndOpensNoWindow) {
    // Puts state, menu table and bar into the switched-on condition by hand, so that the test
    // needs no code. The three belong together: the toggle decides by ServiceState, and the bar is
    // compared after it.
    ServiceState = "ein";
    set_service_menu(true);
    draw_menu_bar();
    ASSERT_EQ(scenario.run(toggle_service_mode), test::Ending::Finished) << "no key is read";
    EXPECT_EQ(ServiceState, "aus");
    EXPECT_EQ(scenario.row(1), kBarOff);
    EXPECT_EQ(MenuText[1][5], "Service ein");
    EXPECT_TRUE(scenario.image_files().empty());
}

// From the start of the program: the service menu hidden, switched on
// through "Programm" with the code read off the window, and hidden again
// after "Neuanmelden".
TEST(ServiceMode, OnThroughTheMenuAndOffAgainAfterNeuanmelden) {
    // The code depends on the hour and minute at which the window opens. The run that finds the
    // code and the runs that type it therefore share these steps; a change to one path alone could
    // shift the time and make the code wrong.
    const auto to_window = [](test::Scenario& s) { test::started_for_service(s).key("ESC").key("P").key("E"); };
    const std::string code = test::code_for_run(to_window);
    ASSERT_EQ(code.size(), 2u);

    test::Scenario idle;
    test::started_for_service(idle);
    ASSERT_EQ(idle.run_program(), test::Ending::ScriptExhausted);
    // Compares the first 64 bytes, which are 63 columns because of the ü. That reaches past the
    // end of "Service" in column 54, and the rest of the row is not tested.
    EXPECT_EQ(idle.row(1).substr(0, 64), kBarOff.substr(0, 64)) << "hidden at start-up, though the state was \"ein\"";
    EXPECT_EQ(ServiceState, "aus");

    test::Scenario on;
    to_window(on);
    on.type("x" + code + "x").key("Enter");
    ASSERT_EQ(on.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(ServiceState, "ein");
    EXPECT_EQ(on.row(1).substr(0, 64), kBarOn.substr(0, 64));
    EXPECT_EQ(on.text(25, 1, 21), "   ESC aktiviert Menü");
    for (const auto& [name, content] : test::tree_of(on.data_folder()))
        if (name != "timbo.cfg") {
            EXPECT_EQ(content.find(test::kServiceNumber), std::string::npos) << "the number in " << name;
        }

    test::Scenario wrong;
    to_window(wrong);
    // Raises the first digit by one, with 9 going to 0, so "43" becomes "53" and "93" becomes
    // "03". The entry keeps its form and is wrong whatever the code of this run is.
    wrong.type("x" + std::string(1, code[0] == '9' ? '0' : static_cast<char>(code[0] + 1)) + code.substr(1) + "x").key("Enter");
    ASSERT_EQ(wrong.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(ServiceState, "aus");
    EXPECT_EQ(wrong.row(1).substr(0, 64), kBarOff.substr(0, 64));

    test::Scenario menu;
    to_window(menu);
    menu.type("x" + code + "x").key("Enter").key("ESC").key("S");
    ASSERT_EQ(menu.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(menu.text(3, 49, 15), "Neues Projekt  ") << "S opens the Service menu";
    EXPECT_EQ(menu.text(6, 49, 15), "Schüler löschen");

    test::Scenario again;
    to_window(again);
    again.type("x" + code + "x").key("Enter").key("ESC").key("P").key("N");
    ASSERT_EQ(again.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(ServiceState, "aus");
    EXPECT_EQ(again.row(1).substr(0, 64), kBarOff.substr(0, 64));
    EXPECT_EQ(MenuText[5][1], "") << "the Service menu cannot be reached";
}

// What is typed in the password window is shown as "*", never itself.
TEST_F(ServiceSwitch, TheTypedCodeIsShownAsStars) {
    scenario.type("x43").wait(0.5);  // the field is drawn while it waits
    ASSERT_EQ(scenario.run(toggle_service_mode), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(14, 38, 4), "*** ");
    // The first run ended without an accepted entry, so ServiceState is still "aus" and the second
    // run opens the password window again instead of switching off.
    scenario.type("x43yz").wait(0.5);  // the field takes four
    ASSERT_EQ(scenario.run(toggle_service_mode), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(14, 38, 4), "****");
    // The time in the window, 10:15:00, contains no "43", so a match in any row could come only
    // from the typed text.
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(scenario.row(r).find("43"), std::string::npos) << r;
}

// The kept count and refusal on this computer: three wrong codes in a row
// refuse "Service ein" for ten minutes; the window shows 10:15:00.
TEST_F(ServiceSwitch, ThreeWrongCodesRefuseServiceForTenMinutes) {
    const std::string refused = "Dreimal falscher Code: Service ein ist bis ";
    struct Case {
        std::string kept;             // the state before, "" for none
        std::vector<std::string> keys;
        std::string shown;            // on row 12: the refusal, or the password window
        std::string state;            // ServiceState afterwards
        std::string kept_after;
    };
    // The kept text holds the count of wrong codes and the moment the refusal began, not its end:
    // 10:06:00 refuses until 10:16:00, and 10:05:00 is over at exactly 10:15:00. The third wrong
    // code writes that moment and sets the count back to 0. An entry too short to be right, such
    // as "x", counts as wrong too. The case of the day before shows that the date matters, since
    // 10:14:00 alone would look one minute old. Unreadable text refuses nobody and stays as it is.
    for (const Case& c : std::vector<Case>{
             {"", {"xabx", "Enter"}, "", "aus", "falsch 1\nsperre \n"},
             {"falsch 1\nsperre \n", {"x43y", "Enter"}, "", "ein", "falsch 0\nsperre \n"},  // a right code starts the count again
             {"falsch 2\nsperre \n", {"x", "Enter"}, "", "aus", "falsch 0\nsperre 12-22-2026 10:15:00\n"},
             {"falsch 2\nsperre \n", {"ESC"}, "", "aus", "falsch 2\nsperre \n"},    // ESC tries no code
             {"falsch 2\nsperre \n", {"Enter"}, "", "aus", "falsch 2\nsperre \n"},  // nor does an empty entry
             {"falsch 0\nsperre 12-22-2026 10:06:00\n", {}, refused + "10:16:00 Uhr gesperrt.", "aus",
              "falsch 0\nsperre 12-22-2026 10:06:00\n"},
             {"falsch 0\nsperre 12-22-2026 10:05:00\n", {"x43y", "Enter"}, "", "ein", "falsch 0\nsperre \n"},
             {"falsch 0\nsperre 12-21-2026 10:14:00\n", {"x43y", "Enter"}, "", "ein", "falsch 0\nsperre \n"},
             // A clock set back before the refusal: it lasts ten minutes from now.
             {"falsch 0\nsperre 12-22-2026 11:00:00\n", {}, refused + "10:25:00 Uhr gesperrt.", "aus",
              "falsch 0\nsperre 12-22-2026 10:15:00\n"},
             {"Unsinn\nsperre 99-99-9999\n", {"x43y", "Enter"}, "", "ein", "Unsinn\nsperre 99-99-9999\n"},
         }) {
        SCOPED_TRACE(c.kept + " / " + (c.keys.empty() ? "" : c.keys[0]));
        test::Scenario s;
        build_menu_table();
        ServiceNumber = test::kServiceNumber;
        ServiceState = "aus";
        // Stores nothing for an empty state, so the first case tests a computer that has no kept
        // text at all, not one with an empty text.
        if (!c.kept.empty()) s.backend().keep_text("service-code", c.kept);
        for (const auto& k : c.keys) s.key(k);
        const test::Ending ending = s.run(toggle_service_mode);
        // A refusal is a message that waits for a key, and these cases script none, so the run
        // ends as ScriptExhausted. In the other cases the password window takes the keys and the
        // function returns.
        if (!c.shown.empty()) {
            ASSERT_EQ(ending, test::Ending::ScriptExhausted);
            EXPECT_NE(s.row(12).find(c.shown), std::string::npos) << s.row(12);
            EXPECT_EQ(s.row(12).find("Uhrzeit"), std::string::npos) << "no password window";
        } else {
            EXPECT_EQ(ending, test::Ending::Finished);
        }
        EXPECT_EQ(ServiceState, c.state);
        EXPECT_EQ(s.backend().kept_text("service-code"), c.kept_after);
    }
}

// Through the program: the count goes on after "Neuanmelden" and after a
// new start, and every wrong code and refusal is in the pupil's log under
// "Service", the code never.
TEST(ServiceMode, WrongCodesCountOnAfterNeuanmeldenAndARestartAndAreLogged) {
    test::Scenario s;
    test::started_for_service(s);
    // The tested characters are "ab", and a code consists of digits, so this entry is wrong at any
    // time and the test need not find out the real code.
    const auto wrong_code = [&] { s.key("ESC").key("P").key("E").type("xabx").key("Enter"); };
    wrong_code();
    wrong_code();
    s.key("ESC").key("P").key("N").wait(1).key("Enter");  // Neuanmelden: logo, the one pupil
    wrong_code();
    ASSERT_EQ(s.run_program(), test::Ending::ScriptExhausted);
    // The third wrong code came after "Neuanmelden", so a count that began again there would stand
    // at 1 with no refusal. The clock moves on during the script, hence 10:15:04 and, ten minutes
    // later, the 10:25:04 expected below.
    EXPECT_EQ(s.backend().kept_text("service-code"), "falsch 0\nsperre 12-22-2026 10:15:04\n");

    // A new start on this computer: still refused.
    s.wait(1).key("Enter").key("ESC").key("P").key("E");
    // Runs the program again on the same scenario, whose backend still holds the kept text, so the
    // refusal has to come from there.
    ASSERT_EQ(s.run_program(), test::Ending::ScriptExhausted);
    EXPECT_NE(s.row(12).find("Dreimal falscher Code: Service ein ist bis 10:25:04 Uhr gesperrt."), std::string::npos)
        << s.row(12);
    EXPECT_EQ(ServiceState, "aus");

    const std::string log = s.read(std::string(test::Scenario::kPupilFolder) + "ANNA.log");
    std::vector<std::string> service_records;
    // The log is read as records of 77 bytes: 15 bytes at offset 10 are compared with "Service",
    // padded with blanks, and the 48 bytes at offset 27 are the message. The loop condition leaves
    // out an incomplete record at the end, so substr never starts beyond the text.
    for (std::size_t at = 0; at + 77 <= log.size(); at += 77)
        if (log.substr(at + 10, 15) == "Service        ") {
            std::string text = log.substr(at + 27, 48);
            service_records.push_back(text.erase(text.find_last_not_of(' ') + 1));
        }
    // The order counts as well: the third wrong code writes two records, its own and then the
    // start of the refusal. The last record comes from the attempt after the new start.
    EXPECT_EQ(service_records, (std::vector<std::string>{"Falscher Code bei Service ein", "Falscher Code bei Service ein",
                                                         "Falscher Code bei Service ein",
                                                         "Service ein gesperrt: dreimal falscher Code",
                                                         "Service ein abgelehnt: gesperrt bis 10:25:04"}));
    EXPECT_EQ(log.find("xabx"), std::string::npos) << "the code typed is never logged";
}

}  // namespace
