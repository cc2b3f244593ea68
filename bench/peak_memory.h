// Peak memory of one run of a benchmark, measured in a child process of
// its own: the child is forked, sets its high-water mark of resident
// memory back to what it holds at that moment, runs, and reports how far
// the mark rose above that. What the benchmark built before (the file's
// content, earlier runs) does not count; memory freed before is handed
// back to the system first, so that taking it again counts.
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

// Runs prepare() (setting up, writing the file) and then run() in a forked
// child; the high-water mark is set back between the two. run() returns
// its figures as bytes, which the parent receives in `result`.
ChildRun run_in_child(const std::function<void()>& prepare, const std::function<std::string()>& run);

}  // namespace bench
