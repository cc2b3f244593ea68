#include "platform/host_clock.h"

#include <time.h>

#include <ctime>

#include "platform/platform.h"

namespace platform {

namespace {

struct Now {
    std::tm local{};
    long nanoseconds = 0;
};

// The waiting loops read the clock several times a tenth of a second, and
// the time zone's conversion is the dear part of a reading: it is done once
// for each second. localtime_r reads the zone's rules only on its first
// call, so a second converted once stays converted the same.
Now now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    thread_local time_t converted_second = -1;
    thread_local std::tm converted{};
    if (ts.tv_sec != converted_second) {
        localtime_r(&ts.tv_sec, &converted);
        converted_second = ts.tv_sec;
    }
    return {converted, ts.tv_nsec};
}

}  // namespace

double host_seconds_since_midnight() {
    const Now n = now();
    return n.local.tm_hour * 3600.0 + n.local.tm_min * 60.0 + n.local.tm_sec +
           static_cast<double>(n.nanoseconds) / 1e9;
}

std::string host_date_text() {
    const Now n = now();
    return format_date(n.local.tm_mon + 1, n.local.tm_mday, n.local.tm_year + 1900);
}

std::string host_time_text() {
    const Now n = now();
    return format_time(n.local.tm_hour, n.local.tm_min, n.local.tm_sec);
}

double monotonic_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

}  // namespace platform
