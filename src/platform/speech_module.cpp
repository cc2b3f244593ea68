/*
 * Lets the program speak through a module looked up at run time, or says why it cannot. The first
 * call to off_reason or speak loads and starts the module and keeps the outcome, so a failed start
 * is not tried again by the same object. speaking and stop look only at the kept pointer and never
 * cause the load.
 */
#include "platform/speech_module.h"

#include <cstdlib>

#include "platform/cp437.h"
#include "platform/module_finder.h"

namespace platform {

namespace {

#ifndef TIMBO_HAVE_SPEECH
std::string load_and_start(const SpeechModule*& module) {
    module = nullptr;
    return "Sprachausgabe nicht eingebaut";
}
#else
// The one engine of the process, stopped at the end of the run and, for a
// way out that skips the backend's end, at exit.
const SpeechModule* g_started = nullptr;

void shut_down_at_exit() {
    if (g_started != nullptr) g_started->shut_down();
}

std::string load_and_start(const SpeechModule*& module) {
    std::string why;
    bool not_found = false;
    module = static_cast<const SpeechModule*>(find_module_symbol(kSpeechModuleFile, kSpeechModuleSymbol, why, not_found));
    if (module == nullptr) return not_found ? "Sprachausgabe nicht installiert" : "Sprachbibliothek fehlt";
    // Registered before start runs, so the exit handler also covers an engine whose start fails. A
    // second shut_down does no harm: the engine returns at once when it is already off.
    if (g_started == nullptr) {
        g_started = module;
        std::atexit(shut_down_at_exit);
    }
    return module->start();
}
#endif

}  // namespace

std::string speech_text(const std::string& cp437_text) {
    std::string out;
    out.reserve(cp437_text.size());
    // Unsigned, so that a byte such as 0x84 compares as 132 and not as a negative number, which
    // would make it a blank.
    for (unsigned char c : cp437_text) {
        if (c < 0x20 || c == 0x7F) out += ' ';
        else cp437::append_utf8(out, c);
    }
    return out;
}

ModuleSpeech::~ModuleSpeech() {
    if (module_ != nullptr) module_->shut_down();
}

const SpeechModule* ModuleSpeech::engine() {
    if (!started_) {
        started_ = true;
        reason_ = load_and_start(module_);
        // The module can be there and still fail to start. Clearing the pointer lets the other
        // methods tell from it alone that speech is off.
        if (!reason_.empty() && module_ != nullptr) {
            module_->shut_down();
            module_ = nullptr;
        }
    }
    return module_;
}

std::string ModuleSpeech::off_reason() {
    engine();
    return reason_;
}

void ModuleSpeech::speak(const std::string& cp437_text, int words_per_minute) {
    if (const SpeechModule* m = engine()) m->speak(speech_text(cp437_text), words_per_minute);
}

bool ModuleSpeech::speaking() { return module_ != nullptr && module_->speaking(); }

void ModuleSpeech::stop() {
    if (module_ != nullptr) module_->stop();
}

}  // namespace platform
