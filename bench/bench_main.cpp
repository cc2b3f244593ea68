// build/timbo_bench runs every benchmark; build/timbo_bench NAME runs one
// ("einmaleins", "lueckentext").
#include <cstdio>
#include <cstring>

#include "bench.h"

int main(int argc, char** argv) {
    struct Bench {
        const char* name;
        int (*run)();
    };
    const Bench benches[] = {{"einmaleins", run_times_table_bench}, {"lueckentext", run_cloze_bench}};
    int failed = 0, ran = 0;
    for (const Bench& bench : benches) {
        if (argc > 1 && std::strcmp(argv[1], bench.name) != 0) continue;
        ++ran;
        failed += bench.run() != 0;
    }
    if (ran == 0) {
        std::fprintf(stderr, "usage: %s [einmaleins|lueckentext]\n", argv[0]);
        return 2;
    }
    return failed == 0 ? 0 : 1;
}
