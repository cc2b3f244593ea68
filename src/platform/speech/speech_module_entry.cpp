// What the speech module gives the program (platform/speech_module.h): the
// one engine of the process, playing through the sound server.
#include <memory>

#include "platform/speech/sound_output.h"
#include "platform/speech/speech_engine.h"
#include "platform/speech_module.h"

namespace {

using platform::speech::SpeechEngine;

// Made on first use and never destroyed: the program's end shuts it down
// first, and a thread left stuck in the sound server may still hold it.
SpeechEngine& engine() {
    static SpeechEngine* the_engine = new SpeechEngine(std::make_unique<platform::speech::PulseOutput>());
    return *the_engine;
}

std::string start() { return engine().start(); }
void speak(const std::string& utf8_text, int words_per_minute) { engine().speak(utf8_text, words_per_minute); }
bool speaking() { return engine().speaking(); }
void stop() { engine().stop(); }
void shut_down() { engine().shut_down(); }
double seconds_to_first_sample() { return engine().seconds_to_first_sample(); }

}  // namespace

extern "C" {
__attribute__((visibility("default"))) extern const platform::SpeechModule timbo_speech_module;
const platform::SpeechModule timbo_speech_module = {&start, &speak, &speaking, &stop, &shut_down,
                                                    &seconds_to_first_sample};
}
