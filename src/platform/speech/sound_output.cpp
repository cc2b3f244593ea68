#include "platform/speech/sound_output.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <vector>

#include "platform/cp437.h"

namespace platform::speech {

namespace {

// The queue at the server: long enough that a busy machine does not let it
// run dry, short enough that a cut-off is heard at once.
constexpr double kQueueSeconds = 0.1;
// Playing starts once this much is there.
constexpr double kStartSeconds = 0.02;
// The silence a new stream begins with: less than the queue, so that
// writing it does not wait.
constexpr double kWarmUpSeconds = 0.05;

pa_simple* stream(void* p) { return static_cast<pa_simple*>(p); }

}  // namespace

PulseOutput::~PulseOutput() { close(); }

std::string PulseOutput::open(int sample_rate) {
    if (stream_ != nullptr) return "";
    pa_sample_spec format{};
    format.format = PA_SAMPLE_S16NE;
    format.rate = static_cast<uint32_t>(sample_rate);
    format.channels = 1;
    const double bytes_per_second = 2.0 * sample_rate;
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = static_cast<uint32_t>(bytes_per_second * kQueueSeconds) & ~1u;
    attr.prebuf = static_cast<uint32_t>(bytes_per_second * kStartSeconds) & ~1u;
    attr.minreq = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(-1);
    int error = 0;
    stream_ = pa_simple_new(nullptr, "TIMBO", PA_STREAM_PLAYBACK, nullptr, "Diktat", &format, nullptr, &attr, &error);
    if (stream_ == nullptr) return "kein Tonausgabegerät gefunden"_cp;
    // A new stream's first sound waited for the server's next wake-up,
    // which an idle server may put seconds away (1.7 s seen): a little
    // silence at once gets the stream playing before the first part comes.
    const std::vector<short> silence(static_cast<std::size_t>(sample_rate * kWarmUpSeconds), 0);
    write(silence.data(), static_cast<int>(silence.size()));
    return "";
}

void PulseOutput::close() {
    if (stream_ == nullptr) return;
    pa_simple_free(stream(stream_));
    stream_ = nullptr;
}

bool PulseOutput::write(const short* samples, int count) {
    if (stream_ == nullptr) return false;
    int error = 0;
    if (pa_simple_write(stream(stream_), samples, static_cast<size_t>(count) * sizeof(short), &error) < 0) {
        close();  // the server went away; the next part connects anew
        return false;
    }
    return true;
}

void PulseOutput::flush() {
    if (stream_ == nullptr) return;
    int error = 0;
    pa_simple_flush(stream(stream_), &error);
}

double PulseOutput::queued_seconds() {
    if (stream_ == nullptr) return -1;
    int error = 0;
    const pa_usec_t latency = pa_simple_get_latency(stream(stream_), &error);
    if (latency == static_cast<pa_usec_t>(-1)) return -1;
    return static_cast<double>(latency) / 1e6;
}

}  // namespace platform::speech
