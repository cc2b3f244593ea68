// The benchmarks of build/timbo_bench; each returns 0 when its runs came to
// their end and prints its figures.
#pragma once

int run_times_table_bench();
int run_cloze_bench();
