// The real backends (the terminal and the window share the wait loop)
// speak through the speech module found beside the program. Here there is
// no sound server, so the module's engine must say so, and the program must
// go on as without speech.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/wait_loop.h"

namespace {

class QuietBackend : public platform::PolledBackend {
    void check_ended() override {}
    void draw() override {}
    void poll_input(int) override {}
    int longest_sleep_ms() const override { return 10; }
    void discard_keys() override {}
};

// A build with speech reaches the module's engine, which finds no sound
// server.
const std::string kReason = TIMBO_SPEECH_BUILT ? "kein Tonausgabegerät gefunden"_cp : "Sprachausgabe nicht eingebaut";

TEST(BackendSpeech, WithoutASoundServerTheModuleSaysWhyAndNothingIsSaid) {
    setenv("PULSE_SERVER", "unix:/nonexistent/timbo-test/native", 1);
    {
        QuietBackend backend;
        EXPECT_EQ(backend.speech_off_reason(), kReason);
        EXPECT_EQ(backend.speech_off_reason(), backend.speech_off_reason()) << "asked again, the same answer";
        backend.speak("Die Katze schläft."_cp, 110);
        backend.repeat_speech();
        EXPECT_FALSE(backend.speaking());
        backend.stop_speech();
    }
    // A backend of a later run asks anew and gets the same answer.
    QuietBackend later;
    EXPECT_EQ(later.speech_off_reason(), kReason);
}

}  // namespace
