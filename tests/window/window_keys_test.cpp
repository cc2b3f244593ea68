// Keys in the window arrive as the terminal delivers them: the table of SDL
// key presses and typed text, and the events through the real backend.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/window/key_map.h"
#include "window_fixture.h"

using platform::RawKey;
using platform::window::map_key_press;
using platform::window::map_text_input;
namespace scan = platform::scan;
using test::WindowTest;

namespace {

// Keys are compared as text, so a failed check prints both codes in readable form. No key gives
// "nothing", as an empty list does below.
std::string show(const std::optional<RawKey>& key) {
    if (!key) return "nothing";
    return "ch " + std::to_string(key->ch) + " scan " + std::to_string(key->scan);
}

std::string show(const std::vector<RawKey>& keys) {
    std::string out;
    // Wrapping the key in an optional picks the overload above for each one.
    for (const auto& k : keys) out += (out.empty() ? "" : ", ") + show(std::optional<RawKey>(k));
    return out.empty() ? "nothing" : out;
}

// Keys without a character carry 0 and their scan code; keys with one carry the character and scan
// code 0. The expected values in the tables are built from these two.
RawKey ext(std::uint8_t s) { return {0, s}; }
RawKey ch(std::uint8_t c) { return {c, 0}; }

}  // namespace

TEST(WindowKeys, KeyPressesGiveTheKeysTheTerminalGives) {
    struct Case {
        const char* name;
        SDL_Keycode key;
        Uint16 mod;
        std::optional<RawKey> expected;
    };
    const Uint16 num = KMOD_NUM;
    // A key that types text must give nothing here, because SDL sends its character in a separate
    // text event and it would otherwise count twice. Ctrl with a letter gives the letter's place
    // in the alphabet: A is 1, Z is 26. AltGr arrives as left Ctrl with right Alt and must not
    // pass for Ctrl, or AltGr+Q would give 17 besides its text. Num Lock decides the keypad
    // digits: off, 7 is Home; on, it comes as text. Keypad Enter is 13 even with Num Lock on.
    const Case cases[] = {
        {"F1", SDLK_F1, 0, ext(scan::kF1)},          {"F2", SDLK_F2, 0, ext(scan::kF2)},
        {"F3", SDLK_F3, 0, ext(scan::kF3)},          {"F4", SDLK_F4, 0, ext(62)},
        {"F9", SDLK_F9, 0, ext(67)},                 {"F10", SDLK_F10, 0, ext(scan::kF10)},
        {"F11 (full screen)", SDLK_F11, 0, std::nullopt}, {"F12", SDLK_F12, 0, std::nullopt},
        {"left", SDLK_LEFT, 0, ext(scan::kLeft)},    {"right", SDLK_RIGHT, 0, ext(scan::kRight)},
        {"up", SDLK_UP, 0, ext(scan::kUp)},          {"down", SDLK_DOWN, 0, ext(scan::kDown)},
        {"Home", SDLK_HOME, 0, ext(scan::kHome)},    {"End", SDLK_END, 0, ext(scan::kEnd)},
        {"PgUp", SDLK_PAGEUP, 0, ext(scan::kPageUp)}, {"PgDn", SDLK_PAGEDOWN, 0, ext(scan::kPageDown)},
        {"Insert", SDLK_INSERT, 0, ext(scan::kInsert)}, {"Delete", SDLK_DELETE, 0, ext(scan::kDelete)},
        {"Enter", SDLK_RETURN, 0, ch(13)},           {"keypad Enter", SDLK_KP_ENTER, num, ch(13)},
        {"ESC", SDLK_ESCAPE, 0, ch(27)},             {"TAB", SDLK_TAB, 0, ch(9)},
        {"Shift+TAB", SDLK_TAB, KMOD_LSHIFT, ext(scan::kShiftTab)},
        {"Shift+TAB, right shift", SDLK_TAB, KMOD_RSHIFT, ext(scan::kShiftTab)},
        {"Backspace", SDLK_BACKSPACE, 0, ch(8)},
        {"Ctrl+A", SDLK_a, KMOD_LCTRL, ch(1)},       {"Ctrl+Z", SDLK_z, KMOD_RCTRL, ch(26)},
        {"Ctrl+C (a key, not the end)", SDLK_c, KMOD_LCTRL, ch(3)},
        {"AltGr+Q types text", SDLK_q, KMOD_LCTRL | KMOD_RALT, std::nullopt},
        {"letter (comes as text)", SDLK_a, 0, std::nullopt},
        {"Shift+letter (as text)", SDLK_a, KMOD_LSHIFT, std::nullopt},
        {"space (as text)", SDLK_SPACE, 0, std::nullopt},
        {"keypad 7, Num Lock off", SDLK_KP_7, 0, ext(scan::kHome)},
        {"keypad 1, Num Lock off", SDLK_KP_1, 0, ext(scan::kEnd)},
        {"keypad 8, Num Lock off", SDLK_KP_8, 0, ext(scan::kUp)},
        {"keypad comma, Num Lock off", SDLK_KP_PERIOD, 0, ext(scan::kDelete)},
        {"keypad 7, Num Lock on (as text)", SDLK_KP_7, num, std::nullopt},
        {"Shift key alone", SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
        {"Caps Lock", SDLK_CAPSLOCK, 0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(show(map_key_press(c.key, c.mod)), show(c.expected)) << c.name;
}

TEST(WindowKeys, TypedTextBecomesCodePage437) {
    struct Case {
        const char* text;
        std::vector<RawKey> expected;
    };
    // One text may give several keys or none. Characters without a usable byte are dropped singly,
    // so "a€b" still gives a and b. The paragraph sign has a byte, 21, but it is refused because
    // the program would take it for a control key.
    const Case cases[] = {
        {"a", {ch('a')}},
        {"Z", {ch('Z')}},
        {" ", {ch(' ')}},
        {"ä", {ch(132)}},     {"ö", {ch(148)}}, {"ü", {ch(129)}},
        {"Ä", {ch(142)}},     {"Ö", {ch(153)}}, {"Ü", {ch(154)}},
        {"ß", {ch(225)}},     {"é", {ch(130)}}, {"§", {}},  // § is byte 21: a control code when typed
        {"@", {ch('@')}},     {"~", {ch('~')}},
        {"€", {}},            // not in code page 437
        {"\x7f", {}},         // DEL is no text
        {"ab", {ch('a'), ch('b')}},  // an input method may send several at once
        {"a€b", {ch('a'), ch('b')}},
        {"\xff", {}},          // broken UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(show(map_text_input(c.text)), show(c.expected)) << c.text;
}

TEST_F(WindowTest, EventsArriveAsKeysInTheirOrder) {
    // The events only wait in SDL's queue here; the backend takes them up when it is asked for
    // keys.
    test::press(SDLK_F10);
    test::press(SDLK_u);  // the key press of a letter ...
    test::type_text("ü");  // ... and its text: one key
    test::press(SDLK_TAB, KMOD_LSHIFT);
    test::press(SDLK_RETURN);
    ASSERT_TRUE(backend().key_waiting());
    EXPECT_EQ(show(backend().read_key_raw()), show(ext(scan::kF10)));
    // The press of U gave no key of its own; 129 is ü from the text event behind it.
    EXPECT_EQ(show(backend().read_key_raw()), show(ch(129)));
    EXPECT_EQ(show(backend().read_key_raw()), show(ext(scan::kShiftTab)));
    EXPECT_EQ(show(backend().read_key_raw()), show(ch(13)));
    // Nothing may be left over: a fifth key would mean that the letter's press had counted too.
    EXPECT_FALSE(backend().key_waiting());
}

TEST_F(WindowTest, DiscardingDropsKeysTypedAhead) {
    // One event holding three keys and one holding a single key, so discarding has to cope with
    // both kinds.
    test::type_text("abc");
    test::press(SDLK_ESCAPE);
    backend().discard_keys();
    EXPECT_FALSE(backend().key_waiting());
}

TEST_F(WindowTest, F11SwitchesFullScreenAndGivesNoKey) {
    ASSERT_FALSE(backend().full_screen());
    // The program is for the keyboard: no mouse pointer, in a window or full.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    test::press(SDLK_F11);
    // Asking for a key is what makes the backend handle the F11 event, so this has to come before
    // the check of the full screen state.
    EXPECT_FALSE(backend().key_waiting());
    EXPECT_TRUE(backend().full_screen());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    test::press(SDLK_F11);
    EXPECT_FALSE(backend().key_waiting());
    EXPECT_FALSE(backend().full_screen());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

TEST_F(WindowTest, WaitForKeyEndsWithTheKeyOrAfterTheTime) {
    // With no event queued, the wait runs out after a twentieth of a second and reports false.
    EXPECT_FALSE(backend().wait_for_key(0.05));
    test::type_text("x");
    EXPECT_TRUE(backend().wait_for_key(5.0));  // at once, not after 5 seconds
    // Waiting only reports the key; it is still there to be read afterwards.
    EXPECT_EQ(backend().read_key_raw().ch, 'x');
}

// Closing the window, by its button or the window manager, ends the program
// at its next look at the keyboard or the clock with status 0; SDL's quit
// event without a close before it means the display went away (status 1).
TEST(WindowClosing, ClosingTheWindowEndsThePollsThatFollow) {
    // The video driver must be chosen before the first backend starts SDL; this test has no
    // fixture to do it.
    test::use_offscreen_video();
    struct Case {
        const char* name;
        std::vector<Uint32> events;
        int status;
    };
    const Case cases[] = {
        {"close", {SDL_WINDOWEVENT}, 0},
        {"close, then quit", {SDL_WINDOWEVENT, SDL_QUIT}, 0},
        {"quit alone", {SDL_QUIT}, 1},
    };
    for (const Case& c : cases) {
        // A new backend for each case, because a closed window stays closed and would decide the
        // next case as well.
        platform::WindowBackend fresh;
        for (Uint32 type : c.events) {
            SDL_Event e{};
            e.type = type;
            // The window fields are filled for SDL_QUIT too; they mean nothing there, as only the
            // type counts for that event.
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            e.window.windowID = SDL_GetWindowID(fresh.sdl_window());
            SDL_PushEvent(&e);
        }
        // The events are pushed once but three calls follow, so the backend must remember the end
        // and throw again each time. In the second case the status must stay 0 although a quit
        // event comes after the close.
        for (int poll = 0; poll < 3; ++poll) {
            try {
                if (poll == 0) fresh.key_waiting();
                // The ten seconds must not pass: the wait has to notice the closed window and
                // throw.
                if (poll == 1) fresh.wait(10.0);
                if (poll == 2) fresh.read_key_raw();
                // Reached only when the call returned normally, which means the closed window went
                // unnoticed.
                ADD_FAILURE() << c.name << ": poll " << poll << " went on";
            } catch (const platform::RunEnded& end) {
                EXPECT_EQ(end.exit_status(), c.status) << c.name << ", poll " << poll;
            }
        }
    }
}
