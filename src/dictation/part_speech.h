// Reading the dictation's parts aloud, where the setting asks for it and
// the computer can speak.
#pragma once

#include <string>

#include "state/settings.h"

// Decides at the start of a run how its parts reach the pupil. Where the
// setting asks for speech and the computer cannot speak, the run shows the
// parts only, and the first run of a login tells why on standard error and
// on the hint line of its first part (speech_off_note).
void begin_part_speech();

// The mode of the run at hand.
SpeechMode part_speech();

// "" or, once per login, why the parts are not read aloud.
std::string speech_off_note();

// A new login: a computer without speech says so again.
void forget_speech_off_note();

// Back to a silent start, the note not given yet (start-up and tests).
void reset_part_speech();

// Says CurrentPart (cutting off what was still said); again on F5; stops
// at ESC and at the run's end. Each does nothing where the run is silent.
void say_current_part();
void say_part_again();
void stop_part_speech();

// Waits until the part has been said, the status clock running; never
// longer than twice the time the text should take and three seconds more,
// so a speech engine that never reports the end does not hold the pupil.
void wait_until_part_said();
