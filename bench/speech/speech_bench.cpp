// The speech engine against the sound server, and the drawing of the same
// part on the terminal beside it (bench/speech/speech_bench.sh runs both,
// with a sound server of its own):
//
//   timbo_speech_bench --speak    the time from speak to the first sample
//                                 written to the sound server, and the
//                                 processor time of saying one part
//   timbo_speech_bench --start    the time the program's first question
//                                 for speech takes: the module opened, the
//                                 voice and the sound server's stream
//   timbo_speech_bench --draw FILE  the processor time of showing the part
//                                 letter by letter on the terminal (in a
//                                 terminal of 80 x 25), written to FILE
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/speech/sound_output.h"
#include "platform/speech/speech_engine.h"
#include "platform/speech_module.h"
#include "platform/terminal/terminal_backend.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kParts = 10;
constexpr int kClassTwoSpeed = 110;
constexpr double kGoalMs = 50;
const std::string kPart = "Die Kinder laufen über die große Wiese."_cp;

// Processor time of the whole process, its threads included, in ms.
double cpu_ms() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Figures {
    std::vector<double> ms;
    void add(double value) { ms.push_back(value); }
    double median() {
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    }
    double slowest() { return *std::max_element(ms.begin(), ms.end()); }
};

double seconds_since(Clock::time_point then) { return std::chrono::duration<double>(Clock::now() - then).count(); }

void wait_until_heard(platform::speech::SpeechEngine& engine) {
    while (engine.speaking()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

int speak() {
    platform::speech::SpeechEngine engine(std::make_unique<platform::speech::PulseOutput>());
    const std::string reason = engine.start();
    if (!reason.empty()) {
        std::fprintf(stderr, "speech off: %s\n", cp437::to_utf8(reason).c_str());
        return 1;
    }
    // In the program the first question comes with the dictation's start
    // window, which the pupil reads before the first part.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    const std::string text = platform::speech_text(kPart);
    Figures fresh, after_cut, heard;
    double cpu_of_one = 0;
    for (int i = 0; i < kParts; ++i) {
        const double cpu0 = cpu_ms();
        const Clock::time_point asked = Clock::now();
        engine.speak(text, kClassTwoSpeed);
        wait_until_heard(engine);
        heard.add(seconds_since(asked));
        if (i == 0) cpu_of_one = cpu_ms() - cpu0;
        if (engine.seconds_to_first_sample() < 0) {
            std::fprintf(stderr, "part %d: no sample reached the sound server\n", i + 1);
            return 1;
        }
        fresh.add(engine.seconds_to_first_sample() * 1000);
        // F5 a second into the part: said again from the start.
        engine.speak(text, kClassTwoSpeed);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        engine.speak(text, kClassTwoSpeed);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        after_cut.add(engine.seconds_to_first_sample() * 1000);
        engine.stop();  // ESC; the next part comes after a while
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    std::printf("speak to the first sample at the sound server, %d parts at %d words per minute (goal: under %.0f ms):\n",
                kParts, kClassTwoSpeed, kGoalMs);
    std::printf("  a part:                          median %.1f ms, slowest %.1f ms\n", fresh.median(), fresh.slowest());
    std::printf("  a part cutting off one (F5):     median %.1f ms, slowest %.1f ms\n", after_cut.median(),
                after_cut.slowest());
    std::printf("speak until the part is heard: first part %.2f s, median %.2f s, slowest %.2f s\n", heard.ms.front(),
                heard.median(), heard.slowest());
    std::printf("processor time of saying one part until heard: %.1f ms\n", cpu_of_one);
    engine.shut_down();
    return std::max(fresh.slowest(), after_cut.slowest()) < kGoalMs ? 0 : 3;
}

int start() {
    const Clock::time_point asked = Clock::now();
    platform::ModuleSpeech speech;
    const std::string reason = speech.off_reason();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
    if (!reason.empty()) {
        std::fprintf(stderr, "speech off: %s\n", cp437::to_utf8(reason).c_str());
        return 1;
    }
    std::printf("the first question for speech (module, voice, stream at the server): %.1f ms\n", ms);
    return 0;
}

int draw(const char* result_file) {
    double cpu = 0;
    {
        platform::TerminalBackend backend;
        platform::install_backend(&backend);
        auto& m = platform::video().memory;
        const double cpu0 = cpu_ms();
        // Letter by letter, as the dictation shows a part: one drawing each.
        for (std::size_t i = 0; i < kPart.size(); ++i) {
            const std::size_t at = 2 * (12 * platform::kColumns + 10 + i);
            m[at] = static_cast<std::uint8_t>(kPart[i]);
            m[at + 1] = 0x1F;
            platform::wait(0);
        }
        cpu = cpu_ms() - cpu0;
        platform::install_backend(nullptr);
    }
    std::FILE* out = std::fopen(result_file, "w");
    if (out == nullptr) return 1;
    std::fprintf(out, "processor time of showing the part letter by letter on the terminal: %.1f ms\n", cpu);
    return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "--speak") return speak();
    if (what == "--start") return start();
    if (what == "--draw" && argc == 3) return draw(argv[2]);
    std::fputs("Aufruf: timbo_speech_bench --start | --speak | --draw DATEI\n", stderr);
    return 2;
}
