// timbo-report: what the pupils of a data folder practised and how it went,
// read from their logs, for the terminal, a spreadsheet or a browser.
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/cp437.h"
#include "platform/files.h"
#include "report/class_logs.h"
#include "report/report_forms.h"

namespace {

const char* const kUsage =
    "Aufruf: timbo-report [--csv | --html DATEI] DATENORDNER [PROJEKT]\n"
    "  ohne Schalter  Tabelle auf dem Bildschirm\n"
    "  --csv          Tabelle für die Tabellenkalkulation (CSV) auf die Standardausgabe\n"
    "  --html DATEI   Seite mit Tabellen und Balkendiagrammen in DATEI\n"
    "  PROJEKT        nur dieses Projekt (sonst alle)\n";

// Why the page could not be written, for a teacher.
std::string write_failure_text(int host_errno) {
    switch (host_errno) {
        case ENOENT: return "den Ordner gibt es nicht";
        case ENOTDIR: return "ein Teil des Namens ist kein Ordner";
        case EACCES:
        case EPERM: return "keine Schreibrechte dort";
        case EROFS: return "der Datenträger ist schreibgeschützt";
        case ENOSPC:
        case EDQUOT: return "kein Platz mehr auf dem Datenträger";
        case EISDIR: return "das ist ein Ordner";
        default: return "Fehler " + std::to_string(host_errno) + " beim Schreiben";
    }
}

int wrong_call(const std::string& why) {
    std::cerr << "timbo-report: " << why << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    enum class Form { Table, Csv, Html } form = Form::Table;
    std::string html_file;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--csv" && form == Form::Table) {
            form = Form::Csv;
        } else if (arg == "--html" && form == Form::Table) {
            if (i + 1 >= argc) return wrong_call("--html braucht den Namen der Datei");
            form = Form::Html;
            html_file = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            return wrong_call("unbekannter oder doppelter Schalter " + arg);
        } else {
            names.push_back(arg);
        }
    }
    if (names.empty() || names.size() > 2) return wrong_call("Datenordner fehlt oder zu viele Angaben");

    try {
        const ClassReport report = read_class_report(names[0], names.size() > 1 ? names[1] : "");
        for (const std::string& problem : report.problems) std::cerr << "timbo-report: " << problem << "\n";
        if (form == Form::Table) write_table(std::cout, report);
        if (form == Form::Csv) write_csv(std::cout, report);
        if (form == Form::Html) {
            // Written beside the file and then renamed, so that a failure
            // leaves no half page behind (and an older page whole).
            const std::string temp = html_file + ".tmp-" + std::to_string(::getpid());
            errno = 0;
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            if (out) write_html(out, report);
            out.close();
            if (!out || std::rename(temp.c_str(), html_file.c_str()) != 0) {
                std::cerr << "timbo-report: kann " << html_file << " nicht schreiben: " << write_failure_text(errno) << "\n";
                std::remove(temp.c_str());
                return 1;
            }
        }
        std::cout.flush();
        if (!std::cout) return 1;
    } catch (const ReportError& e) {
        std::cerr << "timbo-report: " << e.message << "\n";
        return 1;
    } catch (const platform::FileError& e) {
        std::cerr << "timbo-report: eine Datei im Datenordner ist nicht lesbar: " << file_error_text(e.number) << "\n";
        return 1;
    }
    return 0;
}
