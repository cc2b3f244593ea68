/*
 * Gives the character to draw for a code page byte, and builds the message for a window that is
 * too small. Each sentence of the message is wrapped by itself, so it begins on a new line. The
 * row count appears only in the text and does not limit how many lines come back.
 */
#include "platform/terminal/screen_text.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/platform.h"

namespace platform::terminal {

char32_t glyph_for(std::uint8_t byte) {
    return byte == 0 ? U' ' : cp437::kToUnicode[byte];
}

namespace {

// Breaks a paragraph into lines of at most width characters at blanks; a
// word longer than a line is cut.
void wrap_into(std::vector<std::wstring>& out, const std::wstring& text, std::size_t width) {
    std::wstring line;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = std::min(text.find(L' ', i), text.size());
        std::wstring word = text.substr(i, end - i);
        i = end + 1;
        // The line begun so far goes out first, to keep the words in order. At width 4
        // "vergrößern." gives "verg" and "röße"; the rest, "rn.", is then placed like an ordinary
        // word.
        while (word.size() > width) {
            if (!line.empty()) out.push_back(std::move(line)), line.clear();
            out.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        if (line.empty()) {
            // The 1 counts the blank between the words: at width 10 "Bitte" and "das" take 5 + 1 +
            // 3 = 9 and share a line.
            line = word;
        } else if (line.size() + 1 + word.size() <= width) {
            line += L' ';
            line += word;
        } else {
            out.push_back(std::move(line));
            line = word;
        }
    }
    if (!line.empty()) out.push_back(std::move(line));
}

}  // namespace

std::vector<std::wstring> too_small_lines(int columns, int rows) {
    // At least 1, since with width 0 the cutting loop in wrap_into would never shorten a word and
    // never end.
    const auto width = static_cast<std::size_t>(std::clamp(columns, 1, kColumns));
    const std::wstring size = std::to_wstring(columns) + L" x " + std::to_wstring(rows);
    std::vector<std::wstring> out;
    wrap_into(out, L"Das Fenster ist zu klein: TIMBO braucht " + std::to_wstring(kColumns) + L" x " +
                       std::to_wstring(kRows) + L" Zeichen.", width);
    wrap_into(out, L"Jetzt sind es " + size + L" Zeichen.", width);
    wrap_into(out, L"Bitte das Fenster vergrößern.", width);
    return out;
}

}  // namespace platform::terminal
