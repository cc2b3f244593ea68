// The speech engine: one thread of its own makes the sound of a text with
// the synthesiser and plays it through the output, while the program goes
// on. A new text or a stop cuts off what is being said at the next piece
// handed to the output (a hundredth of a second of sound, once the
// server's queue has room for it) and drops what was queued.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/speech/sound_output.h"
#include "platform/speech/synthesiser.h"

namespace platform::speech {

class SpeechEngine {
public:
    explicit SpeechEngine(std::unique_ptr<SoundOutput> output);
    ~SpeechEngine();
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;

    // Starts the thread, which opens the voice and the output: "" when it
    // can speak, else why not (code page 437). Waits for the thread at most
    // kStartSeconds; a sound server that has not answered by then counts
    // as none. Again after shut_down starts anew (unless the thread was
    // left stuck); otherwise it gives the first answer again.
    std::string start();
    // Returns at once; nothing happens while the engine is not running.
    void speak(const std::string& utf8_text, int words_per_minute);
    bool speaking();
    void stop();
    // Cuts off, ends the thread and closes the voice and the output.
    void shut_down();
    double seconds_to_first_sample();

    static constexpr double kStartSeconds = 3.0;
    // The longest shut_down waits for the thread.
    static constexpr double kEndSeconds = 1.0;

private:
    enum class State { Off, Starting, Running, Failed };
    struct Part {
        std::string text;
        int words_per_minute = 0;
        std::uint64_t generation = 0;
    };

    void run();
    void play(const Part& part);
    bool cut_off(std::uint64_t generation);
    void wait_until_played(std::uint64_t generation, double seconds_written);
    void note_first_sample(std::uint64_t generation);

    std::unique_ptr<SoundOutput> output_;
    Synthesiser voice_;

    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Off;
    std::string reason_;
    std::thread thread_;
    bool thread_done_ = false;
    bool abandoned_ = false;  // the thread was left stuck in the sound server
    std::atomic<bool> quit_{false};
    bool part_waiting_ = false;
    Part next_;
    // Counts every speak and stop: a part whose number is no longer the
    // newest is cut off.
    std::atomic<std::uint64_t> generation_{0};
    bool speaking_ = false;
    std::chrono::steady_clock::time_point asked_at_;
    double first_sample_seconds_ = -1;
};

}  // namespace platform::speech
