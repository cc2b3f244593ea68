// A full check of a large data folder: 100 projects with 30 texts each
// (15 dictations, 15 cloze texts) and their pupil lists, as timbo-check .
// reads it. A teacher waits for it, so it should take well under a second.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "check/findings.h"
#include "check/walk.h"
#include "platform/files.h"
#include "platform/private_folder.h"

#include "bench.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the bytes have left its
    // buffer before the check reads the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string dictation() {
    std::string text = "#Ein Tag am See\r\n";
    for (int line = 0; line < 12; ++line) text += "Wir gehen an den See.|Dort schwimmen wir lange.|\r\n";
    return text;
}

// Each of the 20 lines uses both gaps, @01 and ~02, and the two definition lines follow after the
// text.
std::string cloze_text() {
    std::string text = "#Am See\r\nAm See\r\n\r\n";
    for (int line = 0; line < 20; ++line) text += "Wir gehen an den @01 und ~02 dort lange.\r\n";
    return text + "@01|Berg|@See|Wald|\r\n~02|schwimmen|baden|\r\n";
}

}  // namespace

// Builds the folder once, checks it five times and reports the fastest run, which is the one least
// disturbed by other work on the machine.
TIMBO_BENCHMARK(check_folder, "timbo-check on 100 projects with 30 texts each") {
    const platform::PrivateFolder folder;
    const fs::path data = folder.path();
    write(data / "timbo.cfg", "1 a | ja |\r\n2 b | ja |\r\n3 c | 2718 |\r\n4 d | normal |\r\n5 e | 120 |\r\n6 f | |\r\n7 g | - |\r\n8 h | - |\r\n");
    std::string projects;
    const std::string dik = dictation(), lue = cloze_text();
    for (int p = 0; p < 100; ++p) {
        const std::string name = "P" + std::to_string(100 + p);
        // One entry per project, P100 to P199; the list is written after the loop, when it is
        // complete.
        projects += name + " | Projekt " + name + " |\r\n";
        const fs::path project = data / "projekte" / name;
        std::string pupils = "Gast  | Gastlogin |\r\n";
        for (int k = 0; k < 25; ++k) pupils += "K" + std::to_string(100 + k) + " | Kind " + std::to_string(k) + " |\r\n";
        write(project / "schueler.dat", pupils);
        // Made explicitly because it stays empty: write() creates only the folders that lead to a
        // file.
        fs::create_directories(project / "SCHUELER");
        for (int t = 0; t < 30; ++t) {
            // The remainder by 3 spreads the texts over KLASSE2 to KLASSE4, ten each, and the
            // remainder by 2 alternates the kind, so each folder gets five of both. For example, t
            // = 4 gives KLASSE3/TEXT4.DIK.
            const fs::path klasse = project / ("KLASSE" + std::to_string(2 + t % 3));
            write(klasse / ("TEXT" + std::to_string(t) + (t % 2 == 0 ? ".DIK" : ".LUE")), t % 2 == 0 ? dik : lue);
        }
    }
    write(data / "projekte" / "projekte.dat", projects);

    double best_ms = 1e9;
    int files = 0, errors = 0;
    for (int run = 0; run < 5; ++run) {
        // Fresh for every run, so the counts printed at the end are those of one run and not a sum
        // over five.
        check::Findings findings;
        const auto start = Clock::now();
        check::check_folder(data.string(), "daten", findings);
        // The clock is read before the counts are fetched and the roots cleared, which keeps both
        // out of the time.
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        best_ms = std::min(best_ms, ms);
        files = findings.files();
        errors = findings.errors() + findings.hints();
        platform::clear_roots();
    }
    std::printf("  %d files, %d findings, best of 5 runs: %.1f ms\n", files, errors, best_ms);
    // The 3102 files are timbo.cfg, projekte.dat, 100 pupil lists and 3000 texts. Another count,
    // or a single error or hint, fails the benchmark, because the time would then belong to
    // different work.
    return files == 1 + 1 + 100 + 3000 && errors == 0 ? 0 : 1;
}
