#include "dictation/spoken_part.h"

#include "platform/cp437.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\n'; }

// What follows a mark where it stands after a word: the mark itself for
// the tune of the sentence, then its name and a pause.
struct NamedMark {
    char mark;
    const char* said;
};
const NamedMark kNamedMarks[] = {
    {',', ", Komma,"},         {'.', ". Punkt."},       {'?', "? Fragezeichen."}, {'!', "! Ausrufezeichen."},
    {':', ": Doppelpunkt."},   {';', "; Strichpunkt,"}, {'(', "Klammer auf,"},   {')', ", Klammer zu,"},
};

std::string said_for(char mark) {
    for (const NamedMark& named : kNamedMarks)
        if (named.mark == mark) return named.said;
    return "";
}

bool is_mark(char c) { return std::string(",.?!:;").find(c) != std::string::npos; }

// Appends the words of a named mark after what is there: one blank before
// a name, none before a mark; the leading mark is dropped where a mark
// gives the tune and the pause already (or nothing is there to end).
void add_words(std::string& out, std::string words) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (is_mark(words.front()) && (out.empty() || is_mark(out.back()))) words.erase(0, 1);
    if (words.front() == ' ') words.erase(0, 1);
    if (!out.empty() && !is_mark(words.front())) out += ' ';
    out += words;
}

}  // namespace

std::string spoken_part(const std::string& part) {
    std::string out;
    bool after_name = false;  // the last words were a mark's name: a word goes after a blank
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        const char before = i > 0 ? part[i - 1] : ' ';
        const char after = i + 1 < part.size() ? part[i + 1] : ' ';
        std::string said;
        if (c == '"') {
            // Opening where a word follows and none stands right before it.
            const bool opening = (is_blank(before) || before == '(') && !is_blank(after);
            said = opening ? "Anführungszeichen unten,"_cp : ", Anführungszeichen oben,"_cp;
        } else if (c == '-' && is_blank(before) && is_blank(after)) {
            said = "Gedankenstrich,";
        } else if (!(is_digit(before) && is_digit(after))) {
            said = said_for(c);
        }
        if (!said.empty()) {
            add_words(out, said);
            after_name = true;
        } else if (is_blank(c)) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            if (after_name && !out.empty() && out.back() != ' ') out += ' ';
            out += c;
            after_name = false;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // The part ends as a sentence does, not on a comma that holds the voice up.
    if (!out.empty() && out.back() == ',') out.back() = '.';
    return out;
}
