#include "platform/speech/speech_engine.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <vector>

namespace platform::speech {

namespace {

using Clock = std::chrono::steady_clock;

// Samples handed to the output at a time: between two of them a cut-off is
// seen.
constexpr int kSliceMs = 10;
// The longest wait for the sound server to play what was written, beyond
// its length.
constexpr double kPlayingSlackSeconds = 1.0;

// Starts the thread with the ending signals blocked: the program's main
// thread takes them (its handlers wake its own wait). Faults of the
// thread's own (SIGSEGV, ...) still reach the crash handler.
std::thread start_thread_without_signals(SpeechEngine* engine, void (SpeechEngine::*body)()) {
    sigset_t all;
    sigfillset(&all);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP}) sigdelset(&all, fault);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &all, &before);
    std::thread thread(body, engine);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return thread;
}

}  // namespace

SpeechEngine::SpeechEngine(std::unique_ptr<SoundOutput> output) : output_(std::move(output)) {}

SpeechEngine::~SpeechEngine() { shut_down(); }

std::string SpeechEngine::start() {
    std::unique_lock lock(mutex_);
    if (state_ == State::Off) {
        state_ = State::Starting;
        quit_ = false;
        thread_done_ = false;
        thread_ = start_thread_without_signals(this, &SpeechEngine::run);
    }
    if (!changed_.wait_for(lock, std::chrono::duration<double>(kStartSeconds),
                           [this] { return state_ != State::Starting; })) {
        // The thread stays stuck in the connection; it ends on its own
        // once the attempt gives up, and shut_down waits for it only
        // briefly.
        state_ = State::Failed;
        reason_ = "Tonausgabe antwortet nicht";
    }
    return reason_;
}

void SpeechEngine::speak(const std::string& utf8_text, int words_per_minute) {
    std::lock_guard lock(mutex_);
    if (state_ != State::Running) return;
    next_ = Part{utf8_text, words_per_minute, ++generation_};
    part_waiting_ = true;
    speaking_ = true;
    asked_at_ = Clock::now();
    first_sample_seconds_ = -1;
    changed_.notify_all();
}

bool SpeechEngine::speaking() {
    std::lock_guard lock(mutex_);
    return speaking_;
}

void SpeechEngine::stop() {
    std::lock_guard lock(mutex_);
    ++generation_;
    part_waiting_ = false;
    speaking_ = false;
    changed_.notify_all();
}

double SpeechEngine::seconds_to_first_sample() {
    std::lock_guard lock(mutex_);
    return first_sample_seconds_;
}

void SpeechEngine::shut_down() {
    std::unique_lock lock(mutex_);
    if (state_ == State::Off || abandoned_) return;
    quit_ = true;
    ++generation_;
    part_waiting_ = false;
    speaking_ = false;
    changed_.notify_all();
    // A thread that does not end soon is stuck in the sound server; the
    // program's end does not wait for it.
    const bool ended = changed_.wait_for(lock, std::chrono::duration<double>(kEndSeconds),
                                         [this] { return thread_done_; });
    if (!thread_.joinable()) return;
    if (!ended) {
        thread_.detach();
        abandoned_ = true;  // for good: the thread may still use the output
        return;
    }
    lock.unlock();
    thread_.join();
    lock.lock();
    state_ = State::Off;
    reason_.clear();
}

void SpeechEngine::run() {
    std::string reason = voice_.open();
    if (reason.empty()) reason = output_->open(voice_.sample_rate());
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::Starting) {
            state_ = reason.empty() ? State::Running : State::Failed;
            reason_ = reason;
        }
        changed_.notify_all();
    }
    for (;;) {
        Part part;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return part_waiting_ || quit_ || state_ != State::Running; });
            if (quit_ || state_ != State::Running) break;
            part = next_;
            part_waiting_ = false;
        }
        play(part);
    }
    output_->close();
    voice_.close();
    std::lock_guard lock(mutex_);
    thread_done_ = true;
    changed_.notify_all();
}

bool SpeechEngine::cut_off(std::uint64_t generation) { return quit_ || generation_ != generation; }

void SpeechEngine::note_first_sample(std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    if (generation_ == generation && first_sample_seconds_ < 0)
        first_sample_seconds_ = std::chrono::duration<double>(Clock::now() - asked_at_).count();
}

void SpeechEngine::play(const Part& part) {
    // A server that went away is asked again for each new part.
    if (!output_->is_open()) output_->open(voice_.sample_rate());
    const int slice = std::max(1, voice_.sample_rate() * kSliceMs / 1000);
    long written = 0;
    voice_.say(part.text, part.words_per_minute, [&](const short* samples, int count) {
        while (count > 0) {
            if (cut_off(part.generation)) return false;
            const int n = std::min(count, slice);
            if (!output_->write(samples, n)) return false;
            if (written == 0) note_first_sample(part.generation);
            written += n;
            samples += n;
            count -= n;
        }
        return true;
    });
    if (written > 0 && !cut_off(part.generation)) {
        // A short sound (below the start mark) is played too.
        const std::vector<short> silence(static_cast<std::size_t>(slice * 2), 0);
        output_->write(silence.data(), static_cast<int>(silence.size()));
        wait_until_played(part.generation, static_cast<double>(written) / voice_.sample_rate());
    }
    if (cut_off(part.generation)) output_->flush();
    std::lock_guard lock(mutex_);
    if (generation_ == part.generation) speaking_ = false;
}

void SpeechEngine::wait_until_played(std::uint64_t generation, double seconds_written) {
    // The last sample is heard once what is queued now has been played:
    // the queue at the server and the device's own delay, which the
    // server counts in. Asked once, as the figure never falls below the
    // device's delay.
    const double queued = std::min(output_->queued_seconds(), seconds_written + kPlayingSlackSeconds);
    if (queued <= 0) return;  // nothing queued, or no way to know
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::duration<double>(queued), [&] { return cut_off(generation); });
}

}  // namespace platform::speech
