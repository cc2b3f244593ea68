// Dictations: the parts as the program splits them, placed on the screen
// as the program places them.
#include <string>

#include "check/checks.h"
#include "dictation/show_part.h"
#include "input/line_editor.h"
#include "platform/cp437.h"
#include "state/typing_position.h"
#include "pupils/text_loader.h"

namespace check {

namespace {

constexpr std::size_t kLongestPart = kEditEnd - kTypingIndent;  // the typing field: 74 characters
constexpr int kMostParts = 99;
constexpr int kFreshAreasNoted = 3;  // a text that fills the typing area this often is long

// Offsets of the bars in the loaded text; part n starts after bar n - 1.
std::vector<std::size_t> bar_offsets(const std::string& text) {
    std::vector<std::size_t> bars;
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 1)) bars.push_back(at);
    return bars;
}

// The first character of a part that the entry field does not take, or 0.
// A control character that stands as such in the file is told already by
// the check of every file's characters.
unsigned char untypeable_in(const std::string& body, const std::string& file_bytes) {
    for (unsigned char c : body) {
        if (c == '\n' || is_typeable(c)) continue;
        if (c < 32 && file_bytes.find(static_cast<char>(c)) != std::string::npos) continue;
        return c;
    }
    return 0;
}

}  // namespace

void check_dictation(const CheckedFile& file, Findings& out) {
    if (!hand_exercise_to_readers(file, "des Diktats", out)) return;
    if (LoadedFieldCount == 0) {
        file.error(out, file.line_of_first_sign(1),
                   "Kein „|“ im Text: das Diktat hat keine Teile. Jeder Teil endet mit „|“, zum Beispiel: "
                   "Der Hund bellt.|Die Katze miaut.|");
        return;
    }
    const std::vector<std::size_t> bars = bar_offsets(LoadedText);
    int row = kFirstTypingRow, column = kTypingIndent, fresh_areas = 0, crowded_line = 0, last_empty_line = 0;
    for (int n = 1; n <= LoadedFieldCount; ++n) {
        const std::string part = get_field(n);
        const std::size_t start = bars[static_cast<std::size_t>(n) - 1] + 1;
        const int line = file.line_of_first_sign(start);
        const int from_column = column;
        const PartPlace place = place_part(row, column, part);
        row = place.row;
        column = place.column;
        fresh_areas += place.fresh_areas;
        if (fresh_areas >= kFreshAreasNoted && crowded_line == 0) crowded_line = line;
        const std::string body = part.substr(place.line_feeds);
        if (part_is_blank(body)) {
            // "||" after a line end are two empty parts on one line: told once.
            if (line == last_empty_line) continue;
            last_empty_line = line;
            file.error(out, line, "Leerer Teil: zwischen zwei „|“ steht nichts. Das Programm überspringt ihn; ist ein Text vergessen worden?");
            continue;
        }
        // The entry is compared without its leading blanks, the part with
        // them: blanks at the start of a line can never be typed right.
        if (body[0] == ' ' && place.line_feeds > 0)
            file.error(out, line,
                       "Die Zeile beginnt mit Leerzeichen vor " + quoted(body.substr(body.find_first_not_of(' ')), 30) +
                           ": so kann der Teil nie richtig getippt werden. Bitte die Leerzeichen am Zeilenanfang entfernen.");
        const std::size_t line_feed = body.find('\n');
        if (line_feed != std::string::npos) {
            const bool at_end = body.find_first_not_of(" \n", line_feed) == std::string::npos;
            file.error(out, line,
                       at_end ? "Der Zeilenumbruch steht vor dem „|“: so kann der Teil " + quoted(body.substr(0, line_feed)) +
                                    " nie richtig getippt werden. Das „|“ gehört ans Ende der Zeile, vor den Umbruch."
                              : "Zeilenumbruch mitten im Teil " + quoted(body) +
                                    ": so kann er nie richtig getippt werden. Jeder Teil steht in einer Zeile.");
        }
        if (const unsigned char c = untypeable_in(body, file.bytes))
            file.error(out, line,
                       "Im Teil " + quoted(body, 30) + " steht „" + cp437::to_utf8(std::string(1, static_cast<char>(c))) + "“" +
                           ": dieses Zeichen nimmt das Eingabefeld nicht an, so kann der Teil nie richtig getippt "
                           "werden. Bitte ersetzen (zum Beispiel „°“ durch „Grad“).");
        if (body.size() > kLongestPart) {
            file.error(out, line,
                       "Der Teil " + quoted(body, 30) + " hat " + std::to_string(body.size()) +
                           " Zeichen; das Eingabefeld fasst höchstens 74. Bitte mit „|“ teilen.");
        } else if (place.moved_for_width) {
            file.error(out, line,
                       "Die Bildschirmzeile wird mit dem Teil " + quoted(body, 30) + " zu breit: sie würde bis Spalte " +
                           std::to_string(from_column + static_cast<int>(body.size()) - 1) +
                           " reichen, Platz ist von Spalte 3 bis 77. Das Programm setzt den Teil in die nächste Zeile; "
                           "ein Zeilenumbruch nach dem „|“ davor zeigt das im Text.");
        }
        column = column_after_part(column, body);
    }
    // What follows the last bar is no part: the dictation ends before it.
    const std::size_t tail = bars.back() + 1;
    if (LoadedText.find_first_not_of(" \n", tail) != std::string::npos) {
        std::string rest = LoadedText.substr(LoadedText.find_first_not_of(" \n", tail));
        rest.erase(rest.find_last_not_of(" \n") + 1);
        file.error(out, file.line_of_first_sign(tail),
                   "Nach dem letzten „|“ steht noch " + quoted(rest, 30) +
                       ": das Programm liest es nicht, das Diktat endet vorher. Jeder Teil endet mit „|“.");
    }
    if (LoadedFieldCount > kMostParts)
        file.hint(out, file.line_of_first_sign(bars[kMostParts] + 1),
                  "Das Diktat hat " + std::to_string(LoadedFieldCount) +
                      " Teile, mehr als 99: das ist sehr lang; besser auf zwei Dateien verteilen.");
    if (fresh_areas >= kFreshAreasNoted)
        file.hint(out, crowded_line,
                  "Das Diktat füllt den Schreibbereich (Zeile 3 bis 20) " + std::to_string(fresh_areas + 1) +
                      "-mal; der Bildschirm wird dabei " + std::to_string(fresh_areas) +
                      "-mal geleert. Ein kürzerer Text ist für die Kinder übersichtlicher.");
}

}  // namespace check
