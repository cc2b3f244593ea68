// The words a dictation part is read aloud with.
#pragma once

#include <string>

// The part as a teacher reads it in a dictation (CP437 in and out): the
// words as they stand, each punctuation mark the pupil must type named
// after it ("Komma", "Punkt", "Fragezeichen", ...), quotation marks as
// "Anführungszeichen unten" before and "Anführungszeichen oben" after what
// they enclose. A sentence mark stays in front of its name, so that the
// sentence keeps its tune and its pause. Marks inside a number ("3,5") and
// a hyphen inside a word are left to the speech engine.
std::string spoken_part(const std::string& part);
