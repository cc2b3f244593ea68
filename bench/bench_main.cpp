/*
 * Gathers the benchmarks that register themselves during static initialisation, then runs those
 * the command line selects. Registrations and main() share one list. Words matching no benchmark
 * name are set aside before the first run, since the selection below counts them and benchmarks
 * read them.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench.h"

namespace {

struct Benchmark {
    const char* name;
    const char* what;
    bench::Run run;
};

std::vector<Benchmark>& benchmarks() {
    // Built on first use, so a registration in another source file finds it ready whatever order
    // the files are initialised in.
    static std::vector<Benchmark> all;
    return all;
}

std::vector<std::string>& given_arguments() {
    static std::vector<std::string> words;
    return words;
}

}  // namespace

const std::vector<std::string>& bench::arguments() { return given_arguments(); }

bench::Registration::Registration(const char* name, const char* what, Run run) { benchmarks().push_back({name, what, run}); }

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& b : benchmarks()) std::printf("%-16s %s\n", b.name, b.what);
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        bool names_one = false;
        for (const auto& b : benchmarks()) names_one = names_one || std::strcmp(argv[i], b.name) == 0;
        if (!names_one) given_arguments().push_back(argv[i]);
    }
    int failed = 0;
    bool ran = false;
    for (const auto& b : benchmarks()) {
        // True when no word named a benchmark, and then all run: "16 table" gives 3 == 1 + 2. With
        // "list_reading 16" it is 3 against 1 + 1, so only the named one runs.
        bool chosen = argc == 1 + static_cast<int>(given_arguments().size());
        for (int i = 1; i < argc; ++i) chosen = chosen || std::strcmp(argv[i], b.name) == 0;
        if (!chosen) continue;
        ran = true;
        std::printf("== %s: %s\n", b.name, b.what);
        std::fflush(stdout);
        failed += b.run() != 0;
    }
    if (!ran) {
        std::fprintf(stderr, "no such benchmark; build/timbo_bench --list names them\n");
        return 2;
    }
    return failed == 0 ? 0 : 1;
}
