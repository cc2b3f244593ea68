/*
 * Keeps the installed backend and the screen state behind global accessors, gives backends their
 * default behaviour and formats times and dates. A backend must be installed before backend() is
 * called. By default speech is only remembered, and report lines may wait until the backend is
 * destroyed.
 */
#include "platform/platform.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "platform/cp437.h"

namespace platform {

namespace {
Video g_video;
Backend* g_backend = nullptr;
}  // namespace

Video& video() { return g_video; }

std::string Backend::kept_text(const std::string& name) {
    // find, unlike operator[], adds no entry for an unknown name; the caller gets "" for it, just
    // as for a kept empty text.
    const auto kept = kept_for_the_run_.find(name);
    return kept == kept_for_the_run_.end() ? "" : kept->second;
}

void Backend::keep_text(const std::string& name, const std::string& text) { kept_for_the_run_[name] = text; }

std::string Backend::speech_off_reason() { return "Sprachausgabe nicht eingebaut"; }

void Backend::speak(const std::string& text, int words_per_minute) {
    last_spoken_ = text;
    last_words_per_minute_ = words_per_minute;
}

void Backend::repeat_speech() {
    // speak receives last_spoken_ itself here, so its assignment is a self-assignment, which
    // leaves a std::string unchanged.
    if (!last_spoken_.empty()) speak(last_spoken_, last_words_per_minute_);
}

bool Backend::speaking() { return false; }

void Backend::stop_speech() {}

void Backend::report_line(const std::string& cp437_line) {
    const std::string line = cp437::to_utf8(cp437_line) + "\n";
    // On a terminal the line is held back, since it could land in the middle of the display.
    if (isatty(STDERR_FILENO) == 1)
        reports_held_.push_back(line);
    else
        std::fputs(line.c_str(), stderr);
}

// Runs after the derived backend's own destructor, so the held lines follow its teardown.
Backend::~Backend() {
    for (const std::string& line : reports_held_) std::fputs(line.c_str(), stderr);
}

// Stores the pointer only: the caller keeps ownership and installs nullptr when the run ends.
void install_backend(Backend* backend) { g_backend = backend; }

bool backend_installed() { return g_backend != nullptr; }

Backend& backend() {
    if (g_backend == nullptr) throw std::logic_error("no platform backend installed");
    return *g_backend;
}

std::string format_time(int hours, int minutes, int seconds) {
    // The status clock formats the time on every pass of the waiting loops:
    // the digits of a time of day are put in place without printf.
    const auto two_digits = [](int n) { return n >= 0 && n <= 99; };
    if (two_digits(hours) && two_digits(minutes) && two_digits(seconds)) {
        std::string text = "00:00:00";
        const int parts[3] = {hours, minutes, seconds};
        // Part i fills positions 3*i and 3*i + 1, leaving the colons: 5 minutes put "05" at 3 and
        // 4.
        for (int i = 0; i < 3; ++i) {
            text[static_cast<std::size_t>(3 * i)] = static_cast<char>('0' + parts[i] / 10);
            text[static_cast<std::size_t>(3 * i + 1)] = static_cast<char>('0' + parts[i] % 10);
        }
        return text;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, seconds);
    return buf;
}

std::string format_date(int month, int day, int year) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", month, day, year);
    return buf;
}

}  // namespace platform
