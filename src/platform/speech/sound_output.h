// Where the engine's sound goes: the sound server, or (in the tests) the
// memory. One thread uses it: the engine's.
#pragma once

#include <string>

namespace platform::speech {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Connects for mono 16-bit sound at the rate: "" or why not (code page
    // 437, for the hint line).
    virtual std::string open(int sample_rate) = 0;
    virtual void close() = 0;
    virtual bool is_open() const = 0;
    // Queues the samples; may block until there is room (never for long:
    // the queue holds a tenth of a second). False when the output failed.
    virtual bool write(const short* samples, int count) = 0;
    // Drops what is queued and not yet played.
    virtual void flush() = 0;
    // Seconds of sound queued and not yet played; negative when unknown.
    virtual double queued_seconds() = 0;
};

// The sound server through PulseAudio's simple API (PipeWire serves it
// too).
class PulseOutput : public SoundOutput {
public:
    ~PulseOutput() override;
    std::string open(int sample_rate) override;
    void close() override;
    bool is_open() const override { return stream_ != nullptr; }
    bool write(const short* samples, int count) override;
    void flush() override;
    double queued_seconds() override;

private:
    void* stream_ = nullptr;  // the pa_simple
};

}  // namespace platform::speech
