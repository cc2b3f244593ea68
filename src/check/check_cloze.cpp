// Cloze texts: prepared by the program's own preparation, which refuses a
// text outside the format; then what the tables show about the gaps.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "check/checks.h"
#include "cloze/cloze_text.h"
#include "input/line_editor.h"
#include "platform/cp437.h"
#include "pupils/text_loader.h"
#include "screen/text.h"

namespace check {

namespace {

// "@05" or "~12": a gap's marker with its definition number.
std::string marker(int kind, int definition) {
    // Padded to two digits, because a definition line carries its number in exactly the two
    // characters after the marker: 5 becomes "05".
    const std::string digits = std::to_string(definition);
    return (kind == 1 ? "@" : "~") + std::string(digits.size() < 2 ? "0" : "") + digits;
}

// Where each definition is written: the loaded text's lines as the
// preparation reads them (line 1 is always a text line).
struct DefinitionLines {
    std::map<std::pair<int, int>, int> last;  // (kind, number) -> loaded line
    std::vector<std::pair<int, std::string>> lines;  // every definition line with its loaded line
};

DefinitionLines definition_lines(const std::string& text) {
    DefinitionLines found;
    std::size_t start = 0;
    for (int n = 1; start < text.size(); ++n) {
        const std::size_t end = text.find('\n', start);
        // A line counts only when its newline is found; a tail without one is passed over.
        if (end == std::string::npos) break;
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // n still advances for skipped lines, so it remains the number of the loaded line that
        // file_line expects.
        if (n == 1 || !is_definition_line(line)) continue;
        const int kind = line[0] == '@' ? 1 : 2;
        found.last[{kind, definition_number(line.substr(1, 2))}] = n;
        found.lines.emplace_back(n, line);
    }
    return found;
}

// Returns a reference into the program's own tables, so it shows what the latest preparation left
// there. The number is not checked here and must be a valid index.
const Alternatives& alternatives_of(int kind, int definition) {
    return kind == 1 ? ChoiceAlternatives[static_cast<std::size_t>(definition)]
                     : FreeAlternatives[static_cast<std::size_t>(definition)];
}

bool typeable(const std::string& answer) {
    // The cast matters where char is signed: CP437 characters above 127 would otherwise arrive as
    // negative numbers. An empty answer passes, which is why callers test for it separately.
    return std::ranges::all_of(answer, [](char c) { return is_typeable(static_cast<unsigned char>(c)); });
}

// The answers of a free-text definition as the pupil has to type them.
void check_free_answers(const CheckedFile& file, int line, const std::string& name, const Alternatives& answers, Findings& out) {
    // Decides how serious an untypeable answer is: while another answer can be typed the gap is
    // still solvable and a hint is enough, otherwise it is an error.
    const bool any_typeable = std::ranges::any_of(answers, [](const std::string& a) { return !a.empty() && typeable(a); });
    for (const std::string& answer : answers) {
        // The first empty entry ends the list; an answer written as "||" is stored as one blank
        // and does not stop the loop.
        if (answer.empty()) break;
        // A lone "~" is left out by the size test. An answer reported here still goes through the
        // character test below and can get a second finding.
        if (answer.size() > 1 && answer[0] == '~')
            file.error(out, line,
                       "Die Antwort " + quoted(answer) + " beginnt mit ~: das Lückenfeld ist dann ein Zeichen zu kurz, "
                       "wer sie tippt, bekommt sie nie als richtig gewertet. Das ~ gehört nur vor die Nummer: " + name + "|" +
                           cp437::to_utf8(answer.substr(1)) + "|");
        // Only the first refused character of an answer is named, so each answer gives at most one
        // such message.
        const auto c = std::ranges::find_if(answer, [](char ch) { return !is_typeable(static_cast<unsigned char>(ch)); });
        if (c == answer.end()) continue;
        const std::string what = "Die Antwort " + quoted(answer) + " enthält " + quoted(std::string(1, *c)) +
                                 ", das das Eingabefeld nicht annimmt: so kann sie niemand eintippen.";
        if (any_typeable) file.hint(out, line, what);
        else file.error(out, line, what + " Die Lücke " + name + " wird nie richtig.");
    }
}

// Goes through the definition lines in text order. Checks on the written line run for each of
// them; checks on the stored answers run only at a definition's last line, because a later line
// replaces the answers of an earlier one.
void check_definitions(const CheckedFile& file, const DefinitionLines& definitions, Findings& out) {
    std::map<std::pair<int, int>, int> first;
    for (const auto& [n, line] : definitions.lines) {
        const int kind = line[0] == '@' ? 1 : 2;
        const int d = definition_number(line.substr(1, 2));
        const std::string name = marker(kind, d);
        const auto [earlier, fresh] = first.emplace(std::pair{kind, d}, n);
        if (!fresh)
            file.hint(out, file.file_line(n),
                      name + " hat schon in Zeile " + std::to_string(file.file_line(earlier->second)) +
                          " eine Antwortzeile; die Antworten dieser Zeile ersetzen die dortigen.");
        if (!nth_field(line, kMaxAlternatives + 1, '|').empty())
            file.hint(out, file.file_line(n),
                      name + " hat mehr als zehn Antworten; das Programm liest nur die ersten zehn.");
        // Fields end with "|": what stands after the last one is not read.
        std::string rest = line.substr(line.find_last_of('|') + 1);
        // Blanks after the last bar are harmless and pass without a message; the trimming only
        // tidies the quotation.
        if (rest.find_first_not_of(' ') != std::string::npos) {
            trim_blanks(rest);
            file.error(out, file.file_line(n),
                       "Nach dem letzten „|“ steht noch " + quoted(rest, 30) +
                           ": das Programm liest es nicht. Jede Antwort endet mit „|“.");
        }
        bool used = false;
        // Gaps are numbered from 1, and NextGapNumber is the first number not in use. Kind and
        // number must both match, since @05 and ~05 are different definitions.
        for (int g = 1; g < NextGapNumber; ++g)
            used = used || (GapTable[static_cast<std::size_t>(g)].kind == kind && GapTable[static_cast<std::size_t>(g)].definition == d);
        // Tied to the first line of a definition, so an unused one that is written twice is
        // reported once.
        if (!used && fresh)
            file.hint(out, file.file_line(n), "Die Antwortzeile " + name + " wird von keiner Lücke im Text benutzt.");
        // The table holds the answers of the last line; judging them at an earlier line would
        // report them twice and at the wrong place.
        if (definitions.last.at({kind, d}) != n) continue;
        // "||" is read as an answer of one blank.
        if (std::ranges::find(alternatives_of(kind, d), std::string(" ")) != alternatives_of(kind, d).end()) {
            if (kind == 2)
                file.error(out, file.file_line(n),
                           name + " hat eine leere Antwort (||): wer nur ein Leerzeichen tippt, hat die Lücke richtig. "
                                  "Bitte die leere Antwort entfernen.");
            else
                file.hint(out, file.file_line(n), name + " hat eine leere Auswahl (||): sie steht als leerer Platz in der Antwortleiste.");
        }
        // Free-text answers carry no mark for the right one, so the search below is for choices
        // only.
        if (kind == 2) {
            check_free_answers(file, file.file_line(n), name, alternatives_of(kind, d), out);
            continue;
        }
        // The choice as it stands after its last line: is there a right one
        // a pupil can take?
        bool right = false;
        for (const std::string& alternative : alternatives_of(kind, d)) {
            // A single "@" has no answer behind the mark and does not count as a right one.
            if (alternative.size() < 2 || alternative[0] != '@') continue;
            // Set before the blank is tested: "@ Hund" gets the message about the blank, but not
            // also the one that no right answer exists.
            right = true;
            if (alternative[1] == ' ')
                file.error(out, file.file_line(n),
                           "Die richtige Antwort " + quoted(alternative) +
                               " hat ein Leerzeichen nach dem @: so wird sie nie als richtig gewertet. Bitte das Leerzeichen entfernen.");
        }
        if (!right)
            file.error(out, file.file_line(n),
                       name + " hat keine richtige Antwort: die richtige wird mit @ markiert, zum Beispiel " + name +
                           "|Katze|@Hund|Maus|");
    }
}

// Looks from the gaps to the answers, the opposite direction to the unused test in
// check_definitions. Together they find markers without answers and answers without markers.
void check_gaps(const CheckedFile& file, Findings& out) {
    std::map<std::pair<int, int>, bool> told;
    for (int g = 1; g < NextGapNumber; ++g) {
        const GapRecord& gap = GapTable[static_cast<std::size_t>(g)];
        // An empty first alternative means that no answers were stored for this definition.
        if (!alternatives_of(gap.kind, gap.definition)[0].empty()) continue;
        // Looking up a new key creates it as false, so the first gap of a definition is reported
        // and later ones with the same marker stay silent.
        if (told[{gap.kind, gap.definition}]) continue;
        told[{gap.kind, gap.definition}] = true;
        const std::string name = marker(gap.kind, gap.definition);
        // Two steps back to the file: gap.line counts prepared text lines, cloze_source_line turns
        // that into a loaded line, and file_line into the line of the file.
        file.error(out, file.file_line(cloze_source_line(gap.line)),
                   "Die Lücke " + name + " hat keine Antwortzeile " + name +
                       "|…|: so kann sie nie richtig sein. (Jedes @ und ~ im Text beginnt eine Lücke.)");
    }
}

void check_text_lines(const CheckedFile& file, Findings& out) {
    for (int n = 1; n <= TextLineCount; ++n) {
        std::string line = ClozeLines[static_cast<std::size_t>(n)];
        // Works on a copy, so the table keeps its newline. Left in, the newline would make a line
        // of exactly the permitted length count as one too long.
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (line.size() > static_cast<std::size_t>(kLineChars))
            file.error(out, file.file_line(cloze_source_line(n)),
                       "Die Textzeile hat " + std::to_string(line.size()) +
                           " Zeichen; das Programm zeigt nur die ersten 75. Bitte umbrechen.");
    }
}

}  // namespace

void check_cloze_text(const CheckedFile& file, Findings& out) {
    if (!hand_exercise_to_readers(file, "des Lückentextes", out)) return;
    // Without any newline, find gives npos and substr takes the whole text as the first line.
    const std::string first_line = drop_leading(LoadedText.substr(0, LoadedText.find('\n')), '|');
    if (is_definition_line(first_line))
        file.hint(out, file.file_line(1),
                  "Die erste Zeile sieht aus wie eine Antwortzeile, wird aber als Text gezeigt. Als erste "
                  "Zeile eine Überschrift oder eine Leerzeile schreiben.");
    // The tables are shared by the whole program, so they are emptied before each text; the checks
    // further down read what the preparation then fills in.
    clear_cloze_tables();
    prepare_cloze_tables();
    if (!FormatFault.text.empty()) {
        // The program refuses the whole text with this message.
        file.error(out, file.file_line(FormatFault.line),
                   cp437::to_utf8(FormatFault.text) + " Das Programm weist den ganzen Lückentext zurück.");
        // The later checks would judge the tables of a text that was refused, so this one message
        // stands alone.
        return;
    }
    // No return here: line lengths are still checked, and each definition is then reported as
    // unused.
    if (NextGapNumber == 1) file.hint(out, file.file_line(1), "Der Lückentext hat keine einzige Lücke.");
    check_text_lines(file, out);
    check_gaps(file, out);
    // Line numbers come from LoadedText and answers from the tables, so both must still belong to
    // the same text.
    check_definitions(file, definition_lines(LoadedText), out);
}

}  // namespace check
