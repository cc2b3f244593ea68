#include <algorithm>
#include <array>
#include <string_view>

#include "cloze/cloze_text.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "pupils/text_loader.h"
#include "screen/windows.h"
#include "platform/glyphs.h"

bool is_definition_line(std::string_view line) {
    return line.size() >= 4 && (line[0] == '@' || line[0] == '~') && line[3] == '|';
}

namespace {

constexpr char kBarEmpty = glyph::kShadeLight;
constexpr char kBarFull = glyph::kBlock;
constexpr int kHalfBar = 13;

// Line of the loaded text that each text line came from, for the messages
// about a text outside the format.
std::array<int, 101> g_source_line;

// The reading phase: every line of the text in turn. Each line is the
// field after the previous one, so the text is read once from start to end
// however long it is.
void read_lines(bool show_progress) {
    const std::string& text = LoadedText;
    const double length = static_cast<double>(text.size());
    std::size_t start = 0;  // where the line starts, after the line feed before it
    for (int n = 1;; ++n) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) break;  // the end of the text
        const std::string_view line = end == start ? std::string_view(" ") : std::string_view(text).substr(start, end - start);
        start = end + 1;
        const auto done = std::min<std::size_t>(kHalfBar, static_cast<std::size_t>(static_cast<double>(end + 2) * kHalfBar / length));
        if (show_progress) window_print_at(4, 2, std::string(done, kBarFull));
        if (is_definition_line(line)) {
            ++DefinitionCount;
            read_gap_definition(std::string(line));
        } else if (TextLineCount == kMaxTextLines) {
            // The blank line that the final line break of a text of 99
            // lines gives is no line a teacher wrote: it is left out.
            const bool final_break_line = line == " " && text.find('\n', end + 1) == std::string::npos;
            if (!final_break_line) FormatFault.text = "Mehr als 99 Textzeilen - erlaubt sind höchstens 99."_cp;
        } else {
            ++TextLineCount;
            std::string& kept = ClozeLines[static_cast<std::size_t>(TextLineCount)];
            kept.reserve(line.size() + 1);
            kept.assign(line);
            kept += '\n';
            g_source_line[static_cast<std::size_t>(TextLineCount)] = n;
        }
        if (!FormatFault.text.empty()) {
            FormatFault.line = n;
            return;
        }
    }
    // The "|" the loader puts in front, taken off without a copy of the line.
    if (ClozeLines[1].starts_with('|')) ClozeLines[1].erase(0, 1);
}

void lay_out_lines(bool show_progress) {
    for (int n = 1; n <= TextLineCount; ++n) {
        lay_out_line(n);
        if (!FormatFault.text.empty()) {
            FormatFault.line = g_source_line[static_cast<std::size_t>(n)];
            return;
        }
        if (show_progress) window_print_at(4, 2 + kHalfBar, std::string(static_cast<std::size_t>(n * kHalfBar / TextLineCount), kBarFull));
    }
}

// Both phases; the progress bar is drawn into an open window when asked.
void fill_tables(bool show_progress) {
    TextLineCount = 0;
    DefinitionCount = 0;
    NextGapNumber = 1;
    read_lines(show_progress);
    if (FormatFault.text.empty()) lay_out_lines(show_progress);
}

void forget_tables_after_fault() {
    if (!FormatFault.text.empty()) {
        const ClozeFormatFault fault = FormatFault;
        clear_cloze_tables();
        FormatFault = fault;
    }
}

}  // namespace

void prepare_cloze_text() {
    open_window(0, 5, 0, 30);
    window_print_centered(2, "Bereite Text vor");
    window_print_at(4, 2, std::string(2 * kHalfBar, kBarEmpty));
    platform::wait(0.5);
    fill_tables(true);
    close_window();
    forget_tables_after_fault();
}

void prepare_cloze_tables() {
    fill_tables(false);
    forget_tables_after_fault();
}

int cloze_source_line(int text_line) {
    return text_line >= 1 && text_line <= TextLineCount ? g_source_line[static_cast<std::size_t>(text_line)] : 0;
}
