// The real backends (the terminal and the window share the wait loop)
// speak through the speech module found beside the program. Here there is
// no sound server, so the module's engine must say so, and the program must
// go on as without speech.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/speech_module.h"
#include "platform/wait_loop.h"

namespace {

class QuietBackend : public platform::PolledBackend {
    void check_ended() override {}
    void draw() override {}
    void poll_input(int) override {}
    int longest_sleep_ms() const override { return 10; }
    void discard_keys() override {}
};

bool speech_module_beside_this_program() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return false;
    std::string folder(path, static_cast<std::size_t>(n));
    folder.erase(folder.rfind('/'));
    return access((folder + "/" + platform::kSpeechModuleFile).c_str(), F_OK) == 0;
}

TEST(BackendSpeech, WithoutASoundServerTheModuleSaysWhyAndNothingIsSaid) {
    setenv("PULSE_SERVER", "unix:/nonexistent/timbo-test/native", 1);
    const bool built = speech_module_beside_this_program();
    {
        QuietBackend backend;
        EXPECT_EQ(backend.speech_off_reason(),
                  built ? "kein Tonausgabegerät gefunden"_cp : std::string("Sprachausgabe nicht eingebaut"));
        EXPECT_EQ(backend.speech_off_reason(), backend.speech_off_reason()) << "asked again, the same answer";
        backend.speak("Die Katze schläft."_cp, 110);
        backend.repeat_speech();
        EXPECT_FALSE(backend.speaking());
        backend.stop_speech();
    }
    // A backend of a later run asks anew and gets the same answer.
    QuietBackend later;
    EXPECT_EQ(later.speech_off_reason(),
              built ? "kein Tonausgabegerät gefunden"_cp : std::string("Sprachausgabe nicht eingebaut"));
}

}  // namespace
