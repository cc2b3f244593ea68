// How a typed entry compares with the dictation part it should match.
#pragma once

#include <string>

enum class EntryVerdict {
    Right,        // exactly the part
    CapitalHint,  // only the capital letter at a sentence start is small
    MissingMark,  // only the closing punctuation mark is missing
    WrongMark,    // the last character is another punctuation mark
    Error,        // anything else, an empty entry too
};

struct EntryCheck {
    EntryVerdict verdict;
    char mark = 0;  // MissingMark: the mark that was forgotten
    bool operator==(const EntryCheck&) const = default;
};

// entry: the pupil's entry with its blanks trimmed; part: the part without
// leading line feeds; previous_text: the part before it ("." for the first
// part, which always starts a sentence).
EntryCheck check_entry(const std::string& entry, const std::string& part, const std::string& previous_text);

// The message of a hint ("Aufpassen! ..."); "" for Right and Error.
std::string hint_message(const EntryCheck& check);
