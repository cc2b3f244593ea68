#include "dictation/part_check.h"

#include "platform/cp437.h"
#include "screen/text.h"

namespace {

// The letters whose case the capital rule looks at; ß has no capital.
const std::string kLetters = "abcdefghijklmnopqrstuvwxyzäöüABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ"_cp;
const std::string kSentenceEnd = ".!?:\"";
const std::string kMarksThatCanBeMissing = ",.;:!?\"";
// A question mark typed for another mark is an error, not a hint.
const std::string kMarksThatCanBeWrong = ",.;:!\"";

bool in(const std::string& set, char c) { return set.find(c) != std::string::npos; }

std::string without_last(const std::string& text) { return text.substr(0, text.size() - 1); }

}  // namespace

EntryCheck check_entry(const std::string& entry, const std::string& part, const std::string& previous_text) {
    if (entry.empty()) return {EntryVerdict::Error};
    if (entry == part) return {EntryVerdict::Right};

    // The capital rule looks at the first letter of the entry only.
    const std::size_t p = entry.find_first_of(kLetters);
    if (p != std::string::npos && p < part.size() && part[p] != entry[p] &&
        static_cast<unsigned char>(part[p]) == upper_case_char(static_cast<unsigned char>(entry[p]))) {
        const bool has_before = p > 0 || !previous_text.empty();
        const char before = p > 0 ? part[p - 1] : has_before ? previous_text.back() : ' ';
        std::string capitalised = entry;
        capitalised[p] = part[p];
        // A small letter at a sentence start is a hint only when it is the
        // one difference; with another one the entry is simply wrong.
        if (has_before && in(kSentenceEnd, before) && capitalised == part) return {EntryVerdict::CapitalHint};
        return {EntryVerdict::Error};
    }

    if (!part.empty() && entry == without_last(part) && in(kMarksThatCanBeMissing, part.back()))
        return {EntryVerdict::MissingMark, part.back()};
    if (!part.empty() && entry.size() == part.size() && without_last(entry) == without_last(part) &&
        in(kMarksThatCanBeWrong, entry.back()))
        return {EntryVerdict::WrongMark};
    return {EntryVerdict::Error};
}

std::string hint_message(const EntryCheck& check) {
    switch (check.verdict) {
        case EntryVerdict::CapitalHint: return "Aufpassen! Am Satzanfang großschreiben!"_cp;
        case EntryVerdict::MissingMark: return "Aufpassen! Du hast [" + std::string(1, check.mark) + "] vergessen!";
        case EntryVerdict::WrongMark: return "Aufpassen! Falsches Satzzeichen verwendet!";
        default: return "";
    }
}
