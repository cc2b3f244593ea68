// Typing a dictation part from memory until it is right.
#pragma once

// The pupil types CurrentPart at the typing position. Hints (a small letter
// at a sentence start, a missing or wrong closing mark) and errors let the
// pupil type it again; the first error of the part goes into the error
// list. true: typed right, the typing position stands one blank after it;
// false: ESC on an empty entry, the pupil wants to stop.
bool type_part();
