// The services the program runs on: video memory, keyboard and clock.
//
// The system code reaches the machine only through these functions (and the
// file functions in files.h). A backend supplies them: the terminal backend
// for the real program, the headless backend for tests.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kPageBytes = kRows * kColumns * 2;  // 4000
inline constexpr int kVideoBytes = 2 * kPageBytes;       // two text pages

// Blanks in light grey on black: a text screen as it is after power-on.
constexpr std::array<std::uint8_t, kVideoBytes> blank_video_memory() {
    std::array<std::uint8_t, kVideoBytes> memory{};
    for (int i = 0; i < kVideoBytes; i += 2) memory[i] = ' ', memory[i + 1] = 7;
    return memory;
}

// Text-mode video memory: page one is shown, character then attribute per
// cell, row by row. The cursor counts rows and columns from 1.
struct Video {
    std::array<std::uint8_t, kVideoBytes> memory = blank_video_memory();
    int cursor_row = 1;
    int cursor_col = 1;
    bool cursor_visible = false;
    bool colour = true;  // false: a monochrome display
};

Video& video();

// One key as the old BIOS gave it: a character, or 0 and a scan code.
struct RawKey {
    std::uint8_t ch = 0;
    std::uint8_t scan = 0;
};

// Scan codes of the extended keys the program knows.
namespace scan {
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kF2 = 60;
inline constexpr std::uint8_t kF3 = 61;
inline constexpr std::uint8_t kF5 = 63;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
}  // namespace scan

// What differs between the real terminal and the test harness.
class Backend {
public:
    virtual ~Backend();

    // Keyboard. read_key_raw waits until a key is there.
    virtual bool key_waiting() = 0;
    virtual RawKey read_key_raw() = 0;
    virtual void discard_keys() = 0;

    // Clock: seconds since midnight with fractions; wait shows the screen
    // and lets the given time pass.
    virtual double seconds_since_midnight() = 0;
    virtual std::string date_text() = 0;  // MM-DD-YYYY
    virtual std::string time_text() = 0;  // hh:mm:ss
    virtual void wait(double seconds) = 0;

    // Waits until a key is there or the time has passed, showing the screen
    // first; true when a key is waiting. Used only where the program waits
    // for a key; timed waits of animations keep using wait().
    virtual bool wait_for_key(double seconds) = 0;

    // A short text the program keeps for this user on this computer, apart
    // from the data folder (which pupils may write), across runs: "" when
    // nothing is kept under that name. This one keeps it for the run only;
    // the real backends keep it in the user's state folder.
    virtual std::string kept_text(const std::string& name);
    virtual void keep_text(const std::string& name, const std::string& text);

    // Speech. speech_off_reason is "" where this computer can speak, and
    // otherwise why not, in German, for the hint line; the first call may
    // start the speech engine. speak starts saying a text (CP437, as shown
    // on screen) at the given words per minute and returns at once, cutting
    // off what was still being said; speaking() stays true until the text
    // has been said; repeat_speech says the last text again from its start;
    // stop_speech cuts it off. This base has no speech: it says why and
    // speaks nothing.
    virtual std::string speech_off_reason();
    virtual void speak(const std::string& text, int words_per_minute);
    virtual void repeat_speech();
    virtual bool speaking();
    virtual void stop_speech();

    // One line for whoever started the program, on standard error (CP437,
    // written as UTF-8). Where standard error is the terminal the program
    // draws on, the lines are kept and written when the backend goes, after
    // the terminal has been given back.
    virtual void report_line(const std::string& cp437_line);

protected:
    // The last text asked for, for repeat_speech.
    std::string last_spoken_;
    int last_words_per_minute_ = 0;

private:
    std::map<std::string, std::string> kept_for_the_run_;
    std::vector<std::string> reports_held_;
};

// The backend in use; installed once by main() or by a test.
void install_backend(Backend* backend);
Backend& backend();
bool backend_installed();

inline bool key_waiting() { return backend().key_waiting(); }
inline RawKey read_key_raw() { return backend().read_key_raw(); }
inline void discard_keys() { backend().discard_keys(); }
inline double seconds_since_midnight() { return backend().seconds_since_midnight(); }
inline std::string date_text() { return backend().date_text(); }
inline std::string time_text() { return backend().time_text(); }
inline void wait(double seconds) { backend().wait(seconds); }
inline bool wait_for_key(double seconds) { return backend().wait_for_key(seconds); }
inline std::string kept_text(const std::string& name) { return backend().kept_text(name); }
inline void keep_text(const std::string& name, const std::string& text) { backend().keep_text(name, text); }
inline std::string speech_off_reason() { return backend().speech_off_reason(); }
inline void speak(const std::string& text, int words_per_minute) { backend().speak(text, words_per_minute); }
inline void repeat_speech() { backend().repeat_speech(); }
inline bool speaking() { return backend().speaking(); }
inline void stop_speech() { backend().stop_speech(); }
inline void report_line(const std::string& cp437_line) { backend().report_line(cp437_line); }

// Shared by both backends: hh:mm:ss and MM-DD-YYYY from their parts.
std::string format_time(int hours, int minutes, int seconds);
std::string format_date(int month, int day, int year);

}  // namespace platform
