/*
 * Turns the lines of a cloze text into tables for the screen, the editors and the evaluation.
 * read_gap_definition stores the answers and the field width of one definition; lay_out_line walks
 * along a shown line, numbers its gaps and records where each field stands. Definitions have to be
 * read before the lines that use them are laid out, because a gap copies its width from there.
 * Both stop at a broken limit and report it through FormatFault, which keeps the first fault.
 */
#include "cloze/cloze_text.h"

#include <algorithm>

#include "cloze/gap_entries.h"
#include "platform/cp437.h"
#include "screen/text.h"

std::array<std::string, 101> ClozeLines;
std::array<Alternatives, kMaxDefinition + 1> ChoiceAlternatives;
std::array<int, kMaxDefinition + 1> ChoiceWidth;
std::array<Alternatives, kMaxDefinition + 1> FreeAlternatives;
std::array<int, kMaxDefinition + 1> FreeWidth;
std::array<GapRecord, 101> GapTable;
int TextLineCount = 0;
int DefinitionCount = 0;
int NextGapNumber = 1;
ClozeFormatFault FormatFault;

void clear_cloze_tables() {
    ClozeLines.fill("");
    for (auto& alternatives : ChoiceAlternatives) alternatives.fill("");
    for (auto& answers : FreeAlternatives) answers.fill("");
    ChoiceWidth.fill(0);
    FreeWidth.fill(0);
    GapTable.fill(GapRecord{});
    // The entries get as many slots as GapTable, so one gap number indexes both.
    GapEntry.assign(GapTable.size(), "");
    TextLineCount = 0;
    DefinitionCount = 0;
    NextGapNumber = 1;
    FormatFault = {};
}

// In "@05|Hund|Katze|" field 1 is "Hund" with end position 9, field 2 is "Katze", and field 3 is
// "" because no delimiter closes it. Text after the last delimiter is not a field.
std::string nth_field(const std::string& text, int n, char delimiter, std::size_t* end_position) {
    if (end_position) *end_position = 0;
    std::size_t start = text.find(delimiter);
    for (int k = 1; k < n && start != std::string::npos; ++k) start = text.find(delimiter, start + 1);
    if (start == std::string::npos) return "";
    const std::size_t end = text.find(delimiter, start + 1);
    if (end == std::string::npos) return "";
    if (end_position) *end_position = end + 1;
    // The blank tells an empty field from a missing one.
    return end == start + 1 ? std::string(" ") : text.substr(start + 1, end - start - 1);
}

std::string drop_leading(const std::string& text, char c) {
    return !text.empty() && text[0] == c ? text.substr(1) : text;
}

void put_number_marker(std::string& line, int p, int gap) {
    const std::size_t body = !line.empty() && line.back() == '\n' ? line.size() - 1 : line.size();
    // p is the 1-based place of the mark and so the 0-based index of the character after it. In
    // "Der @05 bellt" the mark is at 5, and gap 7 makes it "Der @07 bellt". When only a line feed
    // follows the mark, nothing is replaced and the digits go in before it.
    const auto at = std::min(static_cast<std::size_t>(p), body);
    const int last_two = gap % 100;
    const char digits[2] = {static_cast<char>('0' + last_two / 10), static_cast<char>('0' + last_two % 10)};
    // In place: the two characters after the mark become the number, or
    // the number is added where the line ends before them. A line of any
    // length is not copied for it.
    line.replace(at, std::min<std::size_t>(2, body - at), digits, 2);
}

std::string number_marker(const std::string& line, int p, int gap) {
    std::string numbered = line;
    put_number_marker(numbered, p, gap);
    return numbered;
}

int definition_number(const std::string& two_chars) { return static_cast<int>(text_value(two_chars)); }

namespace {

// Has to hold before a number is used as an index into the definition tables.
bool in_definition_range(int d) { return d >= 0 && d <= kMaxDefinition; }

void set_fault(const std::string& text) {
    if (FormatFault.text.empty()) FormatFault.text = text;
}

std::string number_range_fault(int d) {
    return "Lückennummer "_cp + std::to_string(d) + " - erlaubt sind 0 bis 50.";
}

}  // namespace

void read_gap_definition(const std::string& line) {
    // The line must hold at least its mark, as substr(1, 2) throws on an empty string.
    const int d = definition_number(line.substr(1, 2));
    if (!in_definition_range(d)) {
        set_fault(number_range_fault(d));
        return;
    }
    const char mark = line[0];
    Alternatives& alternatives = mark == '@' ? ChoiceAlternatives[static_cast<std::size_t>(d)]
                                             : FreeAlternatives[static_cast<std::size_t>(d)];
    int& width = mark == '@' ? ChoiceWidth[static_cast<std::size_t>(d)] : FreeWidth[static_cast<std::size_t>(d)];
    for (int k = 1; k <= kMaxAlternatives; ++k) {
        std::string field = nth_field(line, k, '|');
        // The blank of an empty field becomes "" here and ends the list just as a missing field
        // does.
        trim_blanks(field);
        alternatives[static_cast<std::size_t>(k - 1)] = field;
        // The choice bar shows an alternative without its mark; the
        // correction bar shows a free-text answer as it stands.
        const std::string shown = mark == '@' ? drop_leading(field, '@') : field;
        if (static_cast<int>(shown.size()) > kBarAnswerWidth) {
            set_fault("Antwort mit"_cp + number_text(static_cast<long long>(shown.size())) +
                      " Zeichen - erlaubt sind höchstens 70."_cp);
            return;
        }
        // The widest answer sets the field width, counted without the mark: "@Hund" and "Katze" in
        // a choice definition give 5.
        width = std::max(width, static_cast<int>(drop_leading(field, mark).size()));
        if (field.empty()) break;
    }
}

// p counts characters of the line, c screen columns. In "Der @05 bellt" with a field width of 4,
// the gap gets column 3 + 4 = 7 and the text after it goes on at column 11, whatever room the
// marker took in the line.
void lay_out_line(int n) {
    std::string& line = ClozeLines[static_cast<std::size_t>(n)];
    int c = kTextLeft;
    for (int p = 1; p <= kLineChars && p <= static_cast<int>(line.size()); ++p) {
        const char ch = line[static_cast<std::size_t>(p - 1)];
        if (ch == '\n') break;
        if (ch != '@' && ch != '~') {
            ++c;
            continue;
        }
        // Tested before the record is written, so the gap number stays within the table and within
        // two digits.
        if (NextGapNumber > kMaxGaps) {
            set_fault("Mehr als 99 Lücken - erlaubt sind höchstens 99."_cp);
            return;
        }
        const int d = definition_number(line.substr(static_cast<std::size_t>(p), 2));
        if (!in_definition_range(d)) {
            set_fault(number_range_fault(d));
            return;
        }
        GapRecord& gap = GapTable[static_cast<std::size_t>(NextGapNumber)];
        gap.line = n;
        gap.column = c;
        gap.kind = ch == '@' ? 1 : 2;
        gap.definition = d;
        gap.width = ch == '@' ? ChoiceWidth[static_cast<std::size_t>(d)] : FreeWidth[static_cast<std::size_t>(d)];
        // Where the line ends early the digits make it longer; the p += 2 below steps over them,
        // so they do not count as shown characters.
        put_number_marker(line, p, NextGapNumber);
        ++NextGapNumber;
        c += gap.width;
        p += 2;
    }
    // c is the next free column: a full line leaves it at 78, where 78 - 1 is still column 77 and
    // 78 - 3 gives the 75 columns allowed.
    if (c - 1 > kTextRight) {
        set_fault("Zeile mit Lücken ist"_cp + number_text(c - kTextLeft) + " Spalten breit - erlaubt sind 75.");
    }
}
