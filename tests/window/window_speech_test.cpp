// The window speaks through the speech module beside the program, as the
// terminal does: without a sound server it says why and says nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/cp437.h"
#include "window_fixture.h"

namespace {

TEST(WindowSpeech, WithoutASoundServerTheWindowSaysWhyAndStaysSilent) {
    test::use_offscreen_video();
    setenv("PULSE_SERVER", "unix:/nonexistent/timbo-test/native", 1);
    platform::WindowBackend window;
    const std::string reason = window.speech_off_reason();
    // A build with speech reaches the engine, which finds no sound server.
    EXPECT_EQ(cp437::to_utf8(reason), TIMBO_SPEECH_BUILT ? "kein Tonausgabegerät gefunden" : "Sprachausgabe nicht eingebaut");
    window.speak("Die Katze schläft."_cp, 110);
    EXPECT_FALSE(window.speaking());
    window.stop_speech();
}

}  // namespace
