// timbo-report: what the pupils of a data folder practised and how it went,
// read from their logs, for the terminal, a spreadsheet or a browser.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/files.h"
#include "report/class_logs.h"
#include "report/report_forms.h"
#include "timbo_version.h"

namespace {

const char* const kUsage =
    "Aufruf: timbo-report [--csv | --html DATEI | --xlsx DATEI] DATENORDNER [PROJEKT]\n"
    "  ohne Schalter  Tabelle auf dem Bildschirm\n"
    "  --csv          Tabelle für Skripte (CSV) auf die Standardausgabe\n"
    "  --html DATEI   Seite mit Tabellen und Balkendiagrammen in DATEI (- : auf die Standardausgabe)\n"
    "  --xlsx DATEI   Arbeitsmappe für die Tabellenkalkulation in DATEI\n"
    "  PROJEKT        nur dieses Projekt (sonst alle)\n"
    "  --version      zeigt die Version\n";

// Why a file could not be written, for a teacher, from the system's error
// number (its own message is English).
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

// Writes file through write (which makes the file at the path it is
// given) beside it and renames it into place, so that a failure leaves no
// half file behind (and an older one whole), nor does a report that ends
// with its message. false with a message.
bool write_in_place(const std::string& named, const std::function<bool(const std::string&, std::string&)>& write) {
    // Through a link to the file it names, which is replaced, not the link
    // (as root, /dev/stdout is one). A device, a pipe or a socket would be
    // replaced by the renamed file (as root even /dev/null): refused.
    namespace fs = std::filesystem;
    std::error_code error;  // (a name not there yet, or not to be looked at, is for the writing to tell)
    std::string file = named;
    fs::file_type type = fs::symlink_status(named, error).type();
    if (type == fs::file_type::symlink) {
        std::error_code resolving;
        file = fs::weakly_canonical(named, resolving).string();
        type = resolving ? fs::file_type::unknown : fs::symlink_status(file, error).type();
    }
    if (type != fs::file_type::regular && type != fs::file_type::directory && type != fs::file_type::not_found &&
        type != fs::file_type::none) {
        std::cerr << "timbo-report: kann " << named << " nicht schreiben: keine gewöhnliche Datei, sondern ein Gerät oder eine Pipe\n";
        return false;
    }
    const std::string temp = file + ".tmp-" + std::to_string(::getpid());
    std::string why;
    bool done = false;
    try {
        done = write(temp, why);
    } catch (...) {
        std::remove(temp.c_str());
        throw;
    }
    if (done && std::rename(temp.c_str(), file.c_str()) != 0) {
        done = false;
        why = write_failure_text(errno);
    }
    if (!done) {
        std::cerr << "timbo-report: kann " << file << " nicht schreiben: " << why << "\n";
        std::remove(temp.c_str());
    }
    return done;
}

// A form whose output stops the reading at its first failed write, with
// the error number of that write (the reading's own calls change errno).
class StoppingForm : public ReportForm {
public:
    struct Stopped {
        int error_number;
    };
    StoppingForm(std::unique_ptr<ReportForm> form, std::ostream& out) : form_(std::move(form)), out_(out) {}
    void begin_project(const ProjectReport& project) override { checked([&] { form_->begin_project(project); }); }
    void prepare(const ProjectReport& project, const PupilReport& pupil, std::string& part) const override {
        form_->prepare(project, pupil, part);
    }
    void pupil(const PupilReport& pupil, const std::string& prepared) override {
        checked([&] { form_->pupil(pupil, prepared); });
    }
    void end_project() override { checked([&] { form_->end_project(); }); }
    void end() override { checked([&] { form_->end(); }); }

private:
    std::unique_ptr<ReportForm> form_;
    std::ostream& out_;

    template <typename Write>
    void checked(const Write& write) {
        errno = 0;
        write();
        if (!out_) throw Stopped{errno};
    }
};

}  // namespace

int main(int argc, char** argv) {
    enum class Form { Table, Csv, Html, Xlsx } form = Form::Table;
    std::string out_file;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "timbo-report " TIMBO_VERSION "\n";
            return 0;
        }
        if (arg == "--csv" && form == Form::Table) {
            form = Form::Csv;
        } else if ((arg == "--html" || arg == "--xlsx") && form == Form::Table) {
            if (i + 1 >= argc) return wrong_call(arg + " braucht den Namen der Datei");
            form = arg == "--html" ? Form::Html : Form::Xlsx;
            out_file = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            return wrong_call("unbekannter oder doppelter Schalter " + arg);
        } else {
            names.push_back(arg);
        }
    }
    if (names.empty() || names.size() > 2) return wrong_call("Datenordner fehlt oder zu viele Angaben");
    // A pupil's log, activities and part of the output are large blocks at
    // a long year's scale: each is mapped for itself and handed back to the
    // system when the pupil is written, so that the memory stays that of
    // the few pupils at hand. The small blocks a pupil leaves are kept for
    // the next, not handed back and faulted in afresh each time.
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 16 << 20);
#ifndef TIMBO_HAVE_XLSX
    if (form == Form::Xlsx) {
        std::cerr << "timbo-report: ohne Arbeitsmappen gebaut (libxlsxwriter fehlte): --csv oder --html.\n";
        return 2;
    }
#endif

    // Each pupil's part is written as soon as the pupil's log is read, so
    // what could not be used is told as it is found.
    const auto read_into = [&](ReportForm& report_form) {
        read_class_report(names[0], names.size() > 1 ? names[1] : "", report_form,
                          [](const std::string& problem) { std::cerr << "timbo-report: " << problem << "\n"; });
    };
    try {
        if (form == Form::Table) read_into(*table_form(std::cout));
        if (form == Form::Csv) read_into(*csv_form(std::cout));
        // The page to standard output, for a pipe or a redirection.
        if (form == Form::Html && out_file == "-") read_into(*html_form(std::cout));
        if (form == Form::Html && out_file != "-" && !write_in_place(out_file, [&](const std::string& temp, std::string& why) {
                errno = 0;
                std::ofstream out(temp, std::ios::binary | std::ios::trunc);
                try {
                    if (out) {
                        StoppingForm page(html_form(out), out);
                        read_into(page);
                    }
                } catch (const StoppingForm::Stopped& stopped) {
                    why = write_failure_text(stopped.error_number);
                    return false;
                }
                out.close();
                if (!out) why = write_failure_text(errno);
                return static_cast<bool>(out);
            }))
            return 1;
#ifdef TIMBO_HAVE_XLSX
        if (form == Form::Xlsx && !write_in_place(out_file, [&](const std::string& temp, std::string& why) {
                read_into(*xlsx_form(temp, why));
                return why.empty();
            }))
            return 1;
#endif
        std::cout.flush();
        if (!std::cout) return 1;
    } catch (const ReportError& e) {
        std::cerr << "timbo-report: " << e.message << "\n";
        return 1;
    } catch (const platform::FileError& e) {
        std::cerr << "timbo-report: eine Datei des Datenordners: " << file_error_text(e.number) << "\n";
        return 1;
    }
    return 0;
}
