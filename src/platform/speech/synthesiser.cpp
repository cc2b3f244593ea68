#include "platform/speech/synthesiser.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>

namespace platform::speech {

namespace {

// The chunk the library hands over at a time, in milliseconds of sound:
// short, so that the first sound leaves early and a cut-off is seen soon.
constexpr int kChunkMs = 20;

struct Saying {
    const Synthesiser::Sink* sink;
    bool cut_off = false;
};

int on_samples(short* samples, int count, espeak_EVENT* events) {
    auto* saying = events != nullptr ? static_cast<Saying*>(events->user_data) : nullptr;
    if (saying == nullptr) return 0;
    if (saying->cut_off) return 1;
    if (samples != nullptr && count > 0 && !(*saying->sink)(samples, count)) {
        saying->cut_off = true;
        return 1;  // the library stops making sound
    }
    return 0;
}

// The library is set up once per process and never ended: its
// espeak_Terminate can hang waiting for a helper thread of its own that
// synchronous mode never uses, and setting it up anew each time gains
// nothing. Its sample rate, or 0 when it could not be set up.
int library_sample_rate() {
    // Synchronous: the library makes the sound in the calling thread (the
    // engine's own) and hands it over; it opens no sound device.
    // DONT_EXIT: a fault in its data is an error code, not the end of the
    // program.
    static const int rate = std::max(0, espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kChunkMs, nullptr,
                                                          espeakINITIALIZE_DONT_EXIT));
    return rate;
}

}  // namespace

Synthesiser::~Synthesiser() { close(); }

std::string Synthesiser::open() {
    if (open_) return "";
    const int rate = library_sample_rate();
    if (rate == 0) return "Sprachdaten fehlen (espeak-ng-data)";
    if (espeak_SetVoiceByName("de") != EE_OK) return "deutsche Stimme fehlt";
    espeak_SetSynthCallback(on_samples);
    espeak_SetParameter(espeakPUNCTUATION, espeakPUNCT_NONE, 0);
    sample_rate_ = rate;
    open_ = true;
    return "";
}

void Synthesiser::close() { open_ = false; }

int Synthesiser::held_speed(int words_per_minute) {
    return std::clamp(words_per_minute, espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
}

bool Synthesiser::say(const std::string& utf8_text, int words_per_minute, const Sink& sink) {
    if (!open_) return false;
    espeak_SetParameter(espeakRATE, held_speed(words_per_minute), 0);
    Saying saying{&sink};
    // Only the encoding among the flags: no SSML, no [[phonemes]].
    const espeak_ERROR result = espeak_Synth(utf8_text.c_str(), utf8_text.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, &saying);
    return result == EE_OK && !saying.cut_off;
}

}  // namespace platform::speech
