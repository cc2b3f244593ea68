#include "report/class_logs.h"

#include <algorithm>
#include <filesystem>

#include "config/config.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/selection_list.h"
#include "pupils/short_names.h"
#include "pupils/text_loader.h"
#include "screen/text.h"
#include "state/folders.h"

namespace {

struct Entry {
    std::string name, description;
};

// A name from a file as a message may show it: no control characters,
// not too long.
std::string quoted_name(const std::string& name) {
    std::string shown;
    for (unsigned char c : name.substr(0, 20)) shown += c < 32 || c == 127 ? '?' : static_cast<char>(c);
    return "\"" + cp437::to_utf8(shown) + (name.size() > 20 ? "...\"" : "\"");
}

// A list file through the program's own reading of lists, the file opened
// for reading only. Names that are no short name are left out, as the login
// leaves them out, and named in the problems.
std::vector<Entry> read_list(const std::string& program_path, const std::string& shown, ClassReport& report) {
    take_file_bytes(platform::read_existing_file(program_path));
    fill_list_from_pairs();
    std::vector<Entry> entries;
    for (std::size_t slot = 1; slot < ListNames.size() && !ListNames[slot].empty(); ++slot) {
        if (is_short_name(ListNames[slot]))
            entries.push_back({ListNames[slot], ListDescriptions[slot]});
        else
            report.problems.push_back(shown + ": der Eintrag " + quoted_name(ListNames[slot]) +
                                      " ist kein Kurzname (1-8 Zeichen, ohne Leerzeichen und Zeichen wie / \\ : *), übersprungen");
    }
    return entries;
}

std::string host_path_of(const std::string& program_path) {
    try {
        return platform::resolve(program_path);
    } catch (const platform::FileError&) {
    }
    // A name that is no file name (or a refused link): the folder it would
    // be in, then the name as it stands.
    const bool folder = !program_path.empty() && program_path.back() == '\\';
    const std::string path = folder ? program_path.substr(0, program_path.size() - 1) : program_path;
    const std::size_t cut = path.find_last_of('\\');
    if (cut != std::string::npos) {
        try {
            return platform::resolve(path.substr(0, cut)) + "/" + path.substr(cut + 1) + (folder ? "/" : "");
        } catch (const platform::FileError&) {
        }
    }
    // Not even the folder is usable: the host form of the path, without the
    // program's drive letter and backslashes.
    std::string host = program_path.size() >= 2 && program_path[1] == ':' ? program_path.substr(2) : program_path;
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
}

// Why a file could not be read, for the teacher: what the refusal says,
// else what the number does.
std::string unreadable(const platform::FileError& e) {
    using platform::Refusal;
    if (e.refusal == Refusal::not_a_file) return "nicht lesbar: keine gewöhnliche Datei, sondern ein Ordner, eine Pipe oder ein Gerät";
    if (e.refusal == Refusal::outside) return "nicht lesbar: eine Verknüpfung führt aus dem Datenordner hinaus";
    if (e.refusal == Refusal::read_refused) return "nicht lesbar: kein Leserecht";
    return file_error_text(e.number);
}

std::string upper_stem(const std::string& file_name) {
    return upper_case(file_name.substr(0, file_name.rfind('.')));
}

void read_pupils(ProjectReport& project, const std::string& project_folder, ClassReport& report) {
    const std::string list_path = project_folder + "schueler.dat";
    const std::string list_shown = cp437::to_utf8(host_path_of(list_path));
    if (platform::file_exists(list_path)) {
        try {
            for (const Entry& e : read_list(list_path, list_shown, report)) project.pupils.push_back({e.name, e.description, true, {}});
        } catch (const platform::FileError& e) {
            report.problems.push_back(list_shown + ": " + unreadable(e) + ", nur die Logdateien werden gelesen");
        }
    } else {
        report.problems.push_back(list_shown + (platform::folder_exists(list_path) ? ": ist ein Ordner" : ": fehlt") +
                                  ", nur die Logdateien werden gelesen");
    }
    const std::string pupil_folder = project_folder + "schueler\\";
    if (!platform::folder_exists(pupil_folder)) return;
    // Logs of pupils no longer on the list stay on disk: they are reported too.
    std::vector<std::string> logs = platform::list_folder(pupil_folder, "*.log");
    std::sort(logs.begin(), logs.end());
    for (const std::string& file : logs) {
        const std::string stem = upper_stem(file);
        const bool known = std::any_of(project.pupils.begin(), project.pupils.end(),
                                       [&](const PupilReport& p) { return upper_case(p.name) == stem; });
        if (!known) project.pupils.push_back({stem, "", false, {}});
    }
    for (PupilReport& pupil : project.pupils) {
        const std::string log_path = pupil_folder + pupil.name + ".log";
        PupilLog log;
        try {
            if (!platform::file_exists(log_path)) continue;
            log = read_activities(platform::read_existing_file(log_path));
        } catch (const platform::FileError& e) {
            // A log that cannot be read: the others still are.
            report.problems.push_back(cp437::to_utf8(host_path_of(log_path)) + ": " + unreadable(e));
            continue;
        }
        pupil.activities = std::move(log.activities);
        for (const LogFault& fault : log.faults)
            report.problems.push_back(cp437::to_utf8(host_path_of(log_path)) + ":" + std::to_string(fault.line) + ": " +
                                      cp437::to_utf8(fault.what) + ", übersprungen");
    }
}

// The data folder the configuration names, when it names a shared folder
// that can be used; else root itself, and the problems say why.
std::string data_root(const std::string& root, ClassReport& report) {
    const std::string config_path = root + "\\timbo.cfg";
    const std::string config_shown = cp437::to_utf8(host_path_of(config_path));
    try {
        if (!platform::file_exists(config_path)) return root;
        take_file_bytes(platform::read_existing_file(config_path));
    } catch (const platform::FileError& e) {
        report.problems.push_back(config_shown + ": " + unreadable(e) + "; gelesen wird der Datenordner selbst");
        return root;
    }
    take_settings_from_list();
    if (NetworkFolder.empty()) return root;
    try {
        const std::string shared = data_folder_for(NetworkFolder);
        platform::allow_root(shared);
        if (platform::file_exists(shared + "\\projekte\\projekte.dat")) {
            report.problems.push_back("Daten aus dem gemeinsamen Ordner " + cp437::to_utf8(NetworkFolder) +
                                      " (Einstellung 6 in timbo.cfg)");
            return shared;
        }
    } catch (const platform::FileError&) {
        // A name that is no folder name: the same as a folder without data.
    }
    report.problems.push_back(config_shown + ": im gemeinsamen Ordner " + quoted_name(NetworkFolder) +
                              " (Einstellung 6) gibt es keine Projektliste; gelesen wird der Datenordner selbst");
    return root;
}

}  // namespace

std::string file_error_text(int error_number) {
    using namespace platform::error;
    switch (error_number) {
        case kPathNotFound: return "fehlt";
        case kAccessRefused:
            return "nicht lesbar (kein Leserecht, keine gewöhnliche Datei oder eine Verknüpfung aus dem Datenordner hinaus)";
        case kDriveNotReady: return "nicht lesbar (das Laufwerk ist nicht bereit)";
        case kMediaError: return "nicht lesbar (die Datei oder der Datenträger ist beschädigt)";
        default: return "nicht lesbar (Fehler " + std::to_string(error_number) + " des Dateisystems)";
    }
}

ClassReport read_class_report(const std::string& data_folder, const std::string& project) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path host = fs::canonical(data_folder, error);
    if (error || !fs::is_directory(host)) throw ReportError{"Datenordner " + data_folder + " nicht gefunden"};
    const std::string folder = platform::program_path_of(host.string());
    platform::allow_root(folder);
    // A folder whose configuration names a shared folder keeps its data
    // there, as the program does.
    ClassReport report;
    const std::string root = data_root(folder, report);

    const std::string list_path = root + "\\projekte\\projekte.dat";
    const std::string list_shown = cp437::to_utf8(host_path_of(list_path));
    // Without a project list there is no report; what was found on the
    // way (a shared folder not used) comes first.
    const auto no_report = [&](const std::string& why) {
        std::string message;
        for (const std::string& problem : report.problems) message += problem + "\ntimbo-report: ";
        return ReportError{message + why};
    };
    std::vector<Entry> projects;
    try {
        if (!platform::file_exists(list_path))
            throw no_report("Keine Projektliste projekte/projekte.dat in " + cp437::to_utf8(host_path_of(root)) +
                            " - ist das ein Datenordner?");
        projects = read_list(list_path, list_shown, report);
    } catch (const platform::FileError& e) {
        // The folder projekte or the list itself a link out, a pipe, a device.
        throw no_report(list_shown + ": " + unreadable(e));
    }

    const std::string wanted = upper_case(text_to_cp437(project));
    for (const Entry& e : projects) {
        if (!wanted.empty() && e.name != wanted) continue;
        report.projects.push_back({e.name, e.description, {}});
    }
    if (!wanted.empty() && report.projects.empty()) throw ReportError{"Das Projekt " + project + " gibt es nicht"};
    for (ProjectReport& p : report.projects) {
        const std::string project_folder = root + "\\projekte\\" + p.name + "\\";
        try {
            if (!platform::folder_exists(project_folder)) {
                report.problems.push_back(cp437::to_utf8(host_path_of(project_folder)) + ": Projektordner fehlt");
                continue;
            }
            read_pupils(p, project_folder, report);
        } catch (const platform::FileError& e) {
            // A link out of the data folder, a folder that cannot be read:
            // the other projects are still reported.
            report.problems.push_back(cp437::to_utf8(host_path_of(project_folder)) + ": " + unreadable(e) +
                                      ", Projekt übersprungen");
        }
    }
    return report;
}
