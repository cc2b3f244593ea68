// timbo-check: finds the faults in a teacher's files before a pupil meets
// them. Reads every file with the program's own loader and rules.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "check/findings.h"
#include "check/walk.h"
#include "timbo_version.h"

namespace {

constexpr const char* kUsage = "Aufruf: timbo-check [--help | --version] DATEI oder ORDNER ...\n";

// The exit codes and the two kinds of finding described here are a promise to callers; main's
// return values have to stay in step with them.
constexpr const char* kHelp =
    "timbo-check prüft die Dateien von TIMBO, bevor ein Kind vor einem Fehler sitzt.\n"
    "\n"
    "Aufruf: timbo-check DATEI oder ORDNER ...\n"
    "\n"
    "  timbo-check .             prüft den ganzen Datenordner: timbo.cfg, die Projektliste,\n"
    "                            jede Schülerliste und jeden Text in jedem Klassenordner\n"
    "  timbo-check MEIN.DIK      prüft ein Diktat (*.DIK), einen Lückentext (*.LUE),\n"
    "                            eine Liste (projekte.dat, schueler.dat) oder timbo.cfg\n"
    "  timbo-check ORDNER        prüft in einem anderen Ordner jede solche Datei\n"
    "\n"
    "Jeder Fund steht in einer Zeile, mit Datei und Zeilennummer, so dass ein Editor\n"
    "direkt dorthin springen kann:\n"
    "  DATEI:ZEILE: Fehler: ...    das Kind kommt so nicht weiter oder sieht Falsches\n"
    "  DATEI:ZEILE: Hinweis: ...   besser ansehen, das Programm arbeitet aber\n"
    "\n"
    "Die Dateien werden so gelesen wie vom Programm selbst (DOS-Zeichensatz CP437,\n"
    "Windows-Zeichensatz oder UTF-8); timbo-check ändert keine Datei.\n"
    "\n"
    "timbo-check --version zeigt die Version.\n"
    "\n"
    "Rückgabewert: 0 ohne Fehler (Hinweise erlaubt), 1 mit Fehlern, 2 bei falschem Aufruf.\n";

// Strips repeated slashes too, so "KL2A//" becomes "KL2A". The size test keeps the root "/" from
// becoming an empty path.
std::string without_trailing_slash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

// Works in three passes: read the arguments, validate every path, then check and print. Findings
// go to stdout, complaints about the call to stderr with status 2.
int main(int argc, char** argv) {
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Arguments are handled from left to right, so help or version ends the run at once,
        // unless an unknown option before it has already returned 2.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (arg == "--version") {
            // The two literals are joined at compile time, so TIMBO_VERSION must be a string
            // literal.
            std::puts("timbo-check " TIMBO_VERSION);
            return 0;
        }
        // A lone "-" is not an option here; it goes on as a path and must exist like any other.
        if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "timbo-check: unbekannte Angabe %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
        paths.push_back(without_trailing_slash(arg));
    }
    if (paths.empty()) {
        std::fprintf(stderr, "timbo-check: keine Datei und kein Ordner angegeben\n%s", kUsage);
        return 2;
    }
    // All paths are validated before the first is checked, so a mistyped last argument yields
    // status 2 and no partial findings.
    for (const std::string& path : paths) {
        std::error_code ec;
        // With the error_code overload a failed lookup does not throw; it returns false and is
        // reported as a missing path.
        if (!std::filesystem::exists(path, ec)) {
            std::fprintf(stderr, "timbo-check: %s gibt es nicht\n", path.c_str());
            return 2;
        }
        // Folders are exempt from the test of the name; a file is judged by its last path
        // component alone.
        if (!std::filesystem::is_directory(path, ec) &&
            check::kind_of(std::filesystem::path(path).filename().string()) == check::FileKind::Unknown) {
            std::fprintf(stderr,
                         "timbo-check: %s ist keine Datei von TIMBO (*.DIK, *.LUE, projekte.dat, schueler.dat, timbo.cfg)\n",
                         path.c_str());
            return 2;
        }
    }
    check::Findings findings;
    for (const std::string& path : paths) {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) check::check_folder(path, path, findings);
        else check::check_file(path, path, check::kind_of(std::filesystem::path(path).filename().string()), findings);
    }
    // Printed only after every path is checked, so the sorting covers the findings of all
    // arguments together.
    for (const check::Finding& finding : findings.sorted()) std::printf("%s\n", check::finding_line(finding).c_str());
    std::printf("%s\n", check::summary_line(findings).c_str());
    // Hints alone leave the status at 0.
    return findings.errors() > 0 ? 1 : 0;
}
