// The German voice: libespeak-ng, its samples handed to the caller as they
// are made (the library plays nothing itself). Plain text only: the
// library's markup and phoneme input stay off, so a text cannot steer the
// voice.
#pragma once

#include <functional>
#include <string>

namespace platform::speech {

class Synthesiser {
public:
    // Gets a chunk of mono 16-bit samples; returns false to cut off.
    using Sink = std::function<bool(const short* samples, int count)>;

    Synthesiser() = default;
    ~Synthesiser();
    Synthesiser(const Synthesiser&) = delete;
    Synthesiser& operator=(const Synthesiser&) = delete;

    // Opens the library with the German voice: "" or why not (code page
    // 437, for the hint line). The library is one per process: open one
    // synthesiser at a time, and use it from one thread.
    std::string open();
    void close();
    int sample_rate() const { return sample_rate_; }

    // Says the UTF-8 text at the words per minute (held to what the voice
    // can do) into sink, chunk by chunk, until the end or until sink
    // returns false. False when it was cut off or the library failed.
    bool say(const std::string& utf8_text, int words_per_minute, const Sink& sink);

    // The speeds the voice can do.
    static int held_speed(int words_per_minute);

private:
    bool open_ = false;
    int sample_rate_ = 0;
};

}  // namespace platform::speech
