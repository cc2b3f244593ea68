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
constexpr int kParts = 20;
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

int speak() {
    platform::speech::SpeechEngine engine(std::make_unique<platform::speech::PulseOutput>());
    const std::string reason = engine.start();
    if (!reason.empty()) {
        std::fprintf(stderr, "speech off: %s\n", cp437::to_utf8(reason).c_str());
        return 1;
    }
    const std::string text = platform::speech_text(kPart);
    std::vector<double> first_ms;
    double cpu_of_one = 0, seconds_of_one = 0;
    for (int i = 0; i < kParts; ++i) {
        const double cpu0 = cpu_ms();
        const Clock::time_point asked = Clock::now();
        engine.speak(text, kClassTwoSpeed);
        while (engine.speaking()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const double first = engine.seconds_to_first_sample();
        if (first < 0) {
            std::fprintf(stderr, "part %d: no sample reached the sound server\n", i + 1);
            return 1;
        }
        first_ms.push_back(first * 1000);
        if (i == 1) {  // the first part loads the voice's dictionary
            cpu_of_one = cpu_ms() - cpu0;
            seconds_of_one = std::chrono::duration<double>(Clock::now() - asked).count();
        }
    }
    std::vector<double> sorted = first_ms;
    std::sort(sorted.begin(), sorted.end());
    std::printf("speak to the first sample at the sound server, %d parts at %d words per minute:\n", kParts,
                kClassTwoSpeed);
    std::printf("  goal:    under %.0f ms\n", kGoalMs);
    std::printf("  first part (voice just opened): %.1f ms\n", first_ms.front());
    std::printf("  median:  %.1f ms   slowest: %.1f ms\n", sorted[sorted.size() / 2], sorted.back());
    std::printf("processor time of saying one part (%.2f s of speech until heard): %.1f ms\n", seconds_of_one,
                cpu_of_one);
    engine.shut_down();
    return sorted.back() < kGoalMs ? 0 : 3;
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
