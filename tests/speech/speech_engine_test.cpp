// The speech engine on the real German voice, its sound going to memory
// instead of a sound server: what a part sounds like, how long it takes,
// and that a cut-off stops the voice and drops its sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/speech/sound_output.h"
#include "platform/speech/speech_engine.h"
#include "platform/speech/synthesiser.h"
#include "platform/speech_module.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using platform::speech::SoundOutput;
using platform::speech::SpeechEngine;
using platform::speech::Synthesiser;

constexpr int kClassTwoSpeed = 110;
// speech_text takes the program's code page 437 bytes and gives the text the voice reads. A change
// of wording must be followed in kWordsInPart, which the time per word is worked out from.
const std::string kPart = platform::speech_text("Die Kinder laufen über die große Wiese."_cp);
constexpr int kWordsInPart = 7;

struct Sound {
    std::vector<short> samples;
    // The peak on either side of zero, and 0 when there are no samples. Widening to int first
    // matters for -32768, whose absolute value does not fit a short.
    int loudest() const {
        int loudest = 0;
        for (short s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        return loudest;
    }
};

// Collects the chunks the voice hands over into one sound. Returning true from the callback asks
// for the next chunk, and say must then report true for a text spoken to its end. A failure is
// noted with EXPECT because ASSERT cannot be used in a function that returns a value.
Sound synthesise(Synthesiser& voice, const std::string& text, int speed) {
    Sound sound;
    EXPECT_TRUE(voice.say(text, speed, [&](const short* s, int n) {
        sound.samples.insert(sound.samples.end(), s, s + n);
        return true;
    }));
    return sound;
}

class Voice : public ::testing::Test {
protected:
    // open returns the reason for a failure, or an empty text on success. A failed ASSERT here
    // keeps the test body from running on a voice that is not open.
    void SetUp() override { ASSERT_EQ(voice.open(), "") << "make deps installs espeak-ng-data"; }
    double seconds(const Sound& sound) const { return static_cast<double>(sound.samples.size()) / voice.sample_rate(); }
    Synthesiser voice;
};

TEST_F(Voice, APartIsSpokenAtTheClassSpeedAndNothingIsHeardForAnEmptyOne) {
    const Sound part = synthesise(voice, kPart, kClassTwoSpeed);
    const double per_word = seconds(part) / kWordsInPart;
    EXPECT_GE(per_word, 0.3);
    EXPECT_LE(per_word, 3.0);
    EXPECT_GT(part.loudest(), 3000) << "speech, not near silence";

    // Faster speeds take less time: the class's speed reaches the voice.
    const Sound fast = synthesise(voice, kPart, 200);
    // If time shrank exactly with speed the ratio would be 110/200 = 0.55; the limit of 0.75
    // leaves room for parts of the sound that do not shrink as much.
    EXPECT_LT(seconds(fast), seconds(part) * 0.75);

    // The voice may still deliver a few samples for a blank text, so the limits ask for near
    // silence and a short time rather than for no samples at all.
    for (const std::string empty : {"", "   "}) {
        const Sound nothing = synthesise(voice, empty, kClassTwoSpeed);
        EXPECT_LT(nothing.loudest(), 100) << "'" << empty << "'";
        EXPECT_LT(seconds(nothing), 0.5) << "'" << empty << "'";
    }
}

TEST_F(Voice, MarkupAndPhonemeCodesAreReadAsTextNotObeyed) {
    // With markup obeyed, the break would add ten seconds of silence and
    // the brackets would be spoken as the phonemes inside.
    const Sound marked = synthesise(voice, "Hund <break time=\"10s\"/> Katze [[h'Und]]", 175);
    // The break alone would last ten seconds, so a sound under eight cannot contain it.
    EXPECT_LT(seconds(marked), 8.0);
    EXPECT_GT(marked.loudest(), 3000);
}

TEST_F(Voice, ACutOffStopsTheVoiceAtTheChunkItWasSeenIn) {
    int chunks = 0;
    long samples = 0;
    // The callback refuses the very first chunk: say must return false and not call it again. The
    // chunk's length, under a tenth of a second, bounds how much sound is made before a cut-off is
    // noticed.
    EXPECT_FALSE(voice.say(kPart, kClassTwoSpeed, [&](const short*, int n) {
        ++chunks;
        samples += n;
        return false;
    }));
    EXPECT_EQ(chunks, 1);
    EXPECT_LT(static_cast<double>(samples) / voice.sample_rate(), 0.1);
    // The voice goes on with the next text as before.
    EXPECT_GT(synthesise(voice, kPart, kClassTwoSpeed).samples.size(), static_cast<std::size_t>(samples));
}

// A sound device in memory that plays in real time: what was written is
// "heard" as the clock runs, and a write waits while a tenth of a second
// is queued, as at a sound server.
class MemoryOutput : public SoundOutput {
public:
    // What the tests watch. It lives in the test, not in the output, because the engine owns the
    // output; each test declares it before the engine so that it is destroyed after it. The mutex
    // is there because the engine uses the output beside the test's own thread.
    struct Log {
        std::mutex mutex;
        long samples_written = 0;
        int flushes = 0;
        Clock::time_point last_flush;
        Clock::time_point last_write;
        bool fail_open = false;
        bool hold_open = false;  // the connection does not answer until released
        bool released = false;
    };
    explicit MemoryOutput(Log& log) : log_(log) {}

    std::string open(int sample_rate) override {
        for (;;) {
            std::lock_guard lock(log_.mutex);
            if (!log_.hold_open || log_.released) break;
            std::this_thread::sleep_for(1ms);
        }
        // The text is in code page 437, where \x84 is ä. open_ stays false on this path.
        if (log_.fail_open) return "kein Tonausgabeger\x84t gefunden";
        rate_ = sample_rate;
        open_ = true;
        return "";
    }
    void close() override { open_ = false; }
    bool is_open() const override { return open_; }
    bool write(const short*, int count) override {
        while (queued_seconds() > 0.1) std::this_thread::sleep_for(2ms);
        // The lock is taken only after the wait above, since queued_seconds locks the same mutex
        // and would deadlock if called with it held.
        std::lock_guard lock(log_.mutex);
        const Clock::time_point now = Clock::now();
        // When everything queued has been played, the end lies in the past. It is moved up to now
        // first, or the silent gap would be counted as playing time for the new samples. At 22050
        // samples a second, 2205 samples then add 0.1 s.
        if (played_until_ < now) played_until_ = now;
        played_until_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(count) / rate_));
        log_.samples_written += count;
        log_.last_write = now;
        return true;
    }
    // Dropping the queue means moving the end of play to now, so queued_seconds falls to 0.
    // samples_written is not lowered: it counts what was written, heard or not.
    void flush() override {
        std::lock_guard lock(log_.mutex);
        played_until_ = Clock::now();
        ++log_.flushes;
        log_.last_flush = Clock::now();
    }
    double queued_seconds() override {
        std::lock_guard lock(log_.mutex);
        // The end of play lies in the past once the sound has run out, hence the floor of 0.
        return std::max(0.0, std::chrono::duration<double>(played_until_ - Clock::now()).count());
    }

private:
    Log& log_;
    int rate_ = 22050;
    bool open_ = false;
    Clock::time_point played_until_ = Clock::now();
};

// Polls about every millisecond. No lock is held around the condition, so one that reads the log
// must take the mutex itself.
template <typename Condition>
bool within(std::chrono::milliseconds limit, Condition condition) {
    const Clock::time_point end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(1ms);
    }
    // Asked once more after the limit, so that a change during the last sleep still counts.
    return condition();
}

TEST(SpeechEngine, SpeaksBesideTheCallerUntilThePartIsHeard) {
    MemoryOutput::Log log;
    SpeechEngine engine(std::make_unique<MemoryOutput>(log));
    ASSERT_EQ(engine.start(), "");

    const Clock::time_point asked = Clock::now();
    engine.speak(platform::speech_text("Hallo Kinder"_cp), 175);
    EXPECT_LT(Clock::now() - asked, 200ms) << "speak does not wait for the voice";
    // True as soon as speak has returned, even if no sound has been made yet; otherwise the wait
    // below could end before the part began.
    EXPECT_TRUE(engine.speaking());
    ASSERT_TRUE(within(5000ms, [&] { return !engine.speaking(); }));
    const double took = std::chrono::duration<double>(Clock::now() - asked).count();
    double heard = 0;
    {
        std::lock_guard lock(log.mutex);
        // 22050 has to match the rate the engine passes to open, which the log does not keep.
        heard = static_cast<double>(log.samples_written) / 22050;
    }
    // Speaking lasts until the sound has been played, not only made.
    EXPECT_GT(heard, 0.4);
    EXPECT_GE(took, heard - 0.1);
    EXPECT_GE(engine.seconds_to_first_sample(), 0.0);
}

TEST(SpeechEngine, ANewPartOrAStopCutsOffAndDropsWhatWasQueued) {
    MemoryOutput::Log log;
    SpeechEngine engine(std::make_unique<MemoryOutput>(log));
    ASSERT_EQ(engine.start(), "");

    engine.speak(kPart, kClassTwoSpeed);
    // Waits for sound to be written, so that the second speak has a part under way to cut off.
    ASSERT_TRUE(within(2000ms, [&] { std::lock_guard l(log.mutex); return log.samples_written > 0; }));
    engine.speak(kPart, kClassTwoSpeed);  // again from the start
    ASSERT_TRUE(within(500ms, [&] { std::lock_guard l(log.mutex); return log.flushes >= 1; }));
    EXPECT_TRUE(engine.speaking());

    std::this_thread::sleep_for(200ms);
    const Clock::time_point stopped = Clock::now();
    engine.stop();
    // speaking is false at once, while the flush may follow a little later on the engine's side,
    // so the flush is waited for.
    EXPECT_FALSE(engine.speaking());
    ASSERT_TRUE(within(500ms, [&] { std::lock_guard l(log.mutex); return log.flushes >= 2; }));
    long after_stop = 0;
    {
        std::lock_guard lock(log.mutex);
        // Measured by the time noted in flush itself, so the polling of within adds nothing to it.
        EXPECT_LT(log.last_flush - stopped, 300ms) << "the voice stops at once";
        after_stop = log.samples_written;
    }
    // The lock above has been given up by now. Held through this sleep, it would block write and
    // the comparison below would prove nothing.
    std::this_thread::sleep_for(100ms);
    std::lock_guard lock(log.mutex);
    EXPECT_EQ(log.samples_written, after_stop) << "nothing is written after the stop";
}

TEST(SpeechEngine, WithoutASoundDeviceItSaysWhyAndNeverSpeaks) {
    MemoryOutput::Log log;
    log.fail_open = true;
    SpeechEngine engine(std::make_unique<MemoryOutput>(log));
    // The output's own reason comes through start unchanged, and a later speak then leaves
    // speaking false.
    EXPECT_EQ(engine.start(), "kein Tonausgabeger\x84t gefunden");
    EXPECT_EQ(engine.start(), "kein Tonausgabeger\x84t gefunden") << "asked again, the same answer";
    engine.speak(kPart, kClassTwoSpeed);
    EXPECT_FALSE(engine.speaking());
}

TEST(SpeechEngine, ASoundServerThatDoesNotAnswerCountsAsNone) {
    MemoryOutput::Log log;
    log.hold_open = true;
    SpeechEngine engine(std::make_unique<MemoryOutput>(log));
    const Clock::time_point asked = Clock::now();
    EXPECT_EQ(engine.start(), "Tonausgabe antwortet nicht");
    // start has to give up by itself after kStartSeconds; the extra second allows for a slow
    // machine.
    EXPECT_LT(Clock::now() - asked, std::chrono::duration<double>(SpeechEngine::kStartSeconds + 1));
    engine.speak(kPart, kClassTwoSpeed);
    EXPECT_FALSE(engine.speaking());
    // Locals are destroyed in reverse order, so this lock is released before the engine goes, and
    // the output's open can then take the mutex, see released and leave its loop.
    std::lock_guard lock(log.mutex);
    log.released = true;  // the thread ends once the attempt gives up
}

TEST(SpeechText, ControlBytesAndGlyphsBelowTheBlankBecomeBlanks) {
    // Each control byte gives one blank of its own: 01, tab and 7F make three. The literals are
    // split because a hex escape swallows every hex digit after it, so \xE1 followed directly by e
    // would be read as one number.
    EXPECT_EQ(platform::speech_text("Stra\xE1" "e\x01\t\x7F" "Fu\x94"), "Straße   Fuö");
}

}  // namespace
