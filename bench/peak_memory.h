// Peak memory of one run of a benchmark, measured in a child process of
// its own: the child is forked, sets its high-water mark of resident
// memory back to what it holds at that moment, runs, and reports how far
// the mark rose above that. What the benchmark built before (the file's
// content, earlier runs' freed memory) does not count.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace bench {

struct ChildRun {
    bool ok = false;            // the child ran and reported
    std::size_t peak_bytes = 0;  // rise of resident memory during the run
    std::string result;         // what the run handed back (its figures)
};

// Runs prepare() and then run() in a forked child. The high-water mark is
// set back after prepare(), so what it builds (a file's content, written
// out and freed) counts only as far as it is still held. run() returns
// its figures as bytes, which the parent receives in `result`.
ChildRun run_in_child(const std::function<void()>& prepare, const std::function<std::string()>& run);

}  // namespace bench
