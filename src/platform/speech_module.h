// Speech lives in a module of its own (libespeak-ng for the voice,
// libpulse-simple for the sound), opened the first time the program asks
// whether it can speak. The terminal program loads none of it until then,
// and without the module, its libraries, a German voice or a sound server
// the program runs on without speech and says why.
#pragma once

#include <string>

namespace platform {

// What the module gives the program. Texts are UTF-8 here; reasons are
// code page 437, for the hint line.
struct SpeechModule {
    // Starts the speech engine (once): "" when it can speak, else why not.
    // Returns within a few seconds even when the sound server does not
    // answer.
    std::string (*start)();
    // Starts saying the text and returns at once; cuts off what was said.
    void (*speak)(const std::string& utf8_text, int words_per_minute);
    // True from speak until the text has been played.
    bool (*speaking)();
    // Cuts off what is being said and drops the sound not yet played.
    void (*stop)();
    // Stops the engine's thread for good (at the program's end).
    void (*shut_down)();
    // For the benchmark: seconds from the last speak to its first sample
    // written to the sound server, or -1 when none was written yet.
    double (*seconds_to_first_sample)();
};

inline constexpr const char* kSpeechModuleSymbol = "timbo_speech_module";
inline constexpr const char* kSpeechModuleFile = "timbo-speech.so";

// The speech of the backends on a real screen: the platform's speech calls
// through the module. Safe to use when there is no module; then it speaks
// nothing and says why.
class ModuleSpeech {
public:
    ModuleSpeech() = default;
    ~ModuleSpeech();
    ModuleSpeech(const ModuleSpeech&) = delete;
    ModuleSpeech& operator=(const ModuleSpeech&) = delete;

    std::string off_reason();
    // The text as shown (CP437); nothing is said while speech is off.
    void speak(const std::string& cp437_text, int words_per_minute);
    bool speaking();
    void stop();

private:
    const SpeechModule* engine();  // nullptr while speech is off

    bool started_ = false;
    std::string reason_;
    const SpeechModule* module_ = nullptr;
};

// The text as the voice gets it: UTF-8, every control byte and screen
// glyph below the blank (which the voice would read out by name) a blank.
std::string speech_text(const std::string& cp437_text);

}  // namespace platform
