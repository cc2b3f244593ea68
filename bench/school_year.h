// A school year of logs, written by the program's own log writer on the
// headless clock: a class of pupils, each with about 190 school days of
// three exercises (the multiplication table, a dictation, a cloze text), a
// login line a day and a pause now and then. For the benchmarks of
// everything that reads logs (the report, and whatever reads a year).
#pragma once

#include <cstdint>
#include <string>

#include "support/scenario.h"

namespace bench {

struct SchoolYear {
    std::string project = "KL3A";
    int pupils = 30;
    int days = 190;
    int activities_per_day = 3;
};

// Writes the project list, the pupil list (KIND1 ...) and every pupil's log
// into the scenario's data folder; the bytes of the logs written.
std::uintmax_t write_school_year(test::Scenario& scenario, const SchoolYear& year);

}  // namespace bench
