// A cloze text as the work screen, the gap editors and the evaluation use
// it: the shown lines with their gap markers, the gap definitions with
// their alternatives, and one record per gap with its place on the screen.
//
// In a loaded cloze text a line that begins with "@" or "~" and has "|" as
// its fourth character defines the alternatives of one definition number;
// every other line is shown. In a shown line "@" starts a choice gap and
// "~" a free-text gap; the two characters after the marker name the
// definition, and the preparation overwrites them with the gap's number.
#pragma once

#include <array>
#include <string>
#include <string_view>

inline constexpr int kMaxDefinition = 50;   // definition numbers 0..50
inline constexpr int kMaxAlternatives = 10; // fields read from one definition line
inline constexpr int kMaxTextLines = 99;
inline constexpr int kMaxGaps = 99;
inline constexpr int kLineChars = 75;       // characters of a text line that count
inline constexpr int kTextLeft = 3;         // text window: columns 3..77
inline constexpr int kTextRight = 77;
inline constexpr int kBarAnswerWidth = 70;  // longest answer the answer bar shows whole

struct GapRecord {
    int status = 0;      // 1: right after the last evaluation
    int line = 0;        // text line of the gap; 0: no such gap
    int column = 0;      // screen column of the gap field
    int kind = 0;        // 1 choice, 2 free text
    int definition = 0;  // definition number written after the marker
    int width = 0;       // field width
};

using Alternatives = std::array<std::string, kMaxAlternatives>;

extern std::array<std::string, 101> ClozeLines;  // slots 1..100, each ending in a line feed
extern std::array<Alternatives, kMaxDefinition + 1> ChoiceAlternatives;  // "@" mark kept
extern std::array<int, kMaxDefinition + 1> ChoiceWidth;
extern std::array<Alternatives, kMaxDefinition + 1> FreeAlternatives;
extern std::array<int, kMaxDefinition + 1> FreeWidth;
extern std::array<GapRecord, 101> GapTable;  // slots 1..100
extern int TextLineCount;
extern int DefinitionCount;
extern int NextGapNumber;  // number of gaps plus one

// Why a loaded text cannot be worked on: the line of the loaded text (1 is
// the line after a description line) and what is wrong with it. Empty
// text: the text is fine.
struct ClozeFormatFault {
    int line = 0;
    std::string text;
};
extern ClozeFormatFault FormatFault;

// The tables from LoadedText as prepare_cloze_text makes them, without
// its window: for a text checked outside a pupil's session.
void prepare_cloze_tables();

// The line of the loaded text that text line n came from (1 is the line
// after a description line); 0 for no such text line.
int cloze_source_line(int text_line);

// A line that defines alternatives: "@" or "~" first and "|" fourth.
bool is_definition_line(std::string_view line);

// Empties every table and counter above, the pupil's entries and the fault.
void clear_cloze_tables();

// Turns LoadedText into the tables, with the "Bereite Text vor" window and
// its two-half progress bar. A text outside the limits of the format
// leaves FormatFault set and the tables empty.
void prepare_cloze_text();

// For a text that begins with the delimiter: what stands between the n-th
// and the (n+1)-th delimiter; one blank for an empty field, "" when there
// is no (n+1)-th delimiter. end_position: 1-based position of the
// (n+1)-th delimiter, 0 when there is none.
std::string nth_field(const std::string& text, int n, char delimiter, std::size_t* end_position = nullptr);

// text without its first character when that is c.
std::string drop_leading(const std::string& text, char c);

// line with the two characters after the marker at 1-based position p
// replaced by the last two digits of gap (a leading zero below 10). When
// the line ends sooner, the digits stand before its line feed.
// put_number_marker changes the line in place, number_marker hands back a
// changed copy.
void put_number_marker(std::string& line, int p, int gap);
std::string number_marker(const std::string& line, int p, int gap);

// Two characters read as a definition number: "07", " 7" and "7 " give 7.
int definition_number(const std::string& two_chars);

// One definition line into the choice or free-text tables.
void read_gap_definition(const std::string& line);

// Gap records and gap numbers of text line n.
void lay_out_line(int n);
