// What every fuzz target shares: a fresh data folder on the headless
// backend for each input, the ends a reader may come to on hostile input,
// and a check that aborts (a finding) when a promise is broken.
//
// A reader may end in a file error (the error trap's way) or by wanting a
// key the script does not have; any other exception, a crash or what the
// sanitizers find is a fault of the program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "support/scenario.h"

namespace fuzz {

inline std::string bytes_of(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Runs a reader on a fresh data folder that is the program's DataFolder;
// the script holds a few keys for the message boxes and lists it may show.
inline void run(const std::function<void(test::Scenario&)>& reader) {
    test::Scenario scenario;
    scenario.as_data_folder();
    scenario.key("Enter").key("ESC").key("Enter").key("ESC");
    try {
        scenario.run([&] { reader(scenario); });
    } catch (const platform::FileError&) {
        // Reported through the error trap in the program: a proper end.
    }
}

// A broken promise: abort, so that the fuzzer keeps the input.
inline void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz
