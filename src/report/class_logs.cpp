#include "report/class_logs.h"

#include <algorithm>
#include <filesystem>

#include "config/config.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "screen/text.h"
#include "state/folders.h"

namespace {

struct Entry {
    std::string name, description;
};

std::string host_path_of(const std::string& program_path);

// A file or folder the report needs and cannot use ends the report, with
// its name as it lies on this machine.
[[noreturn]] void cannot_use(const std::string& program_path, const platform::FileError& e) {
    std::string path = program_path;
    if (path.size() > 1 && path.back() == '\\') path.pop_back();
    throw ReportError{cp437::to_utf8(host_path_of(path)) + ": nicht lesbar: " + file_error_text(e.number)};
}

std::string read_needed_file(const std::string& program_path) {
    try {
        return platform::read_existing_file(program_path);
    } catch (const platform::FileError& e) {
        cannot_use(program_path, e);
    }
}

bool is_there(const std::string& program_path, bool (*exists)(const std::string&)) {
    try {
        return exists(program_path);
    } catch (const platform::FileError& e) {
        cannot_use(program_path, e);
    }
}

// A list file through the program's own reading of lists, the file opened
// for reading only.
std::vector<Entry> read_list(const std::string& program_path) {
    take_file_bytes(read_needed_file(program_path));
    fill_list_from_pairs();
    std::vector<Entry> entries;
    for (std::size_t slot = 1; slot < ListNames.size() && !ListNames[slot].empty(); ++slot)
        entries.push_back({ListNames[slot], ListDescriptions[slot]});
    return entries;
}

std::string host_path_of(const std::string& program_path) {
    try {
        return platform::resolve(program_path);
    } catch (const platform::FileError&) {
    }
    // A name that is no file name: the folder it would be in, then the
    // name as it stands.
    const std::size_t cut = program_path.find_last_of('\\');
    if (cut != std::string::npos) {
        try {
            return platform::resolve(program_path.substr(0, cut)) + "/" + program_path.substr(cut + 1);
        } catch (const platform::FileError&) {
        }
    }
    // Not even the folder is usable: the host form of the path, without the
    // program's drive letter and backslashes.
    std::string host = program_path.size() >= 2 && program_path[1] == ':' ? program_path.substr(2) : program_path;
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
}

std::string upper_stem(const std::string& file_name) {
    return upper_case(file_name.substr(0, file_name.rfind('.')));
}

void read_pupils(ProjectReport& project, const std::string& project_folder, ClassReport& report) {
    const std::string list_path = project_folder + "schueler.dat";
    if (is_there(list_path, platform::file_exists)) {
        for (const Entry& e : read_list(list_path)) project.pupils.push_back({e.name, e.description, true, {}});
    } else {
        report.problems.push_back(cp437::to_utf8(host_path_of(list_path)) + ": fehlt, nur die Logdateien werden gelesen");
    }
    const std::string pupil_folder = project_folder + "schueler\\";
    if (!is_there(pupil_folder, platform::folder_exists)) return;
    // Logs of pupils no longer on the list stay on disk: they are reported too.
    std::vector<std::string> logs;
    try {
        logs = platform::list_folder(pupil_folder, "*.log");
    } catch (const platform::FileError& e) {
        cannot_use(pupil_folder, e);
    }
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
            // A name that is no file name (the login leaves such entries
            // out too), or a log that cannot be read: the others still are.
            report.problems.push_back(cp437::to_utf8(host_path_of(log_path)) + ": nicht lesbar: " + file_error_text(e.number));
            continue;
        }
        pupil.activities = std::move(log.activities);
        for (const LogFault& fault : log.faults)
            report.problems.push_back(cp437::to_utf8(host_path_of(log_path)) + ":" + std::to_string(fault.line) + ": " +
                                      cp437::to_utf8(fault.what) + ", übersprungen");
    }
}

}  // namespace

std::string file_error_text(int error_number) {
    using namespace platform::error;
    switch (error_number) {
        case kPathNotFound: return "nicht gefunden";
        case kDiskFull: return "kein Platz mehr auf dem Datenträger";
        case kDriveNotReady: return "das Laufwerk ist nicht bereit";
        case kMediaError: return "die Datei oder der Datenträger ist beschädigt";
        case kAccessRefused: return "kein Zugriff (keine Leserechte, oder eine Verknüpfung führt aus dem Datenordner hinaus)";
        default: return "Fehler " + std::to_string(error_number) + " des Dateisystems";
    }
}

ClassReport read_class_report(const std::string& data_folder, const std::string& project) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path host = fs::canonical(data_folder, error);
    if (error || !fs::is_directory(host)) throw ReportError{"Datenordner " + data_folder + " nicht gefunden"};
    std::string root = platform::program_path_of(host.string());
    platform::allow_root(root);
    // A folder whose configuration names a shared folder keeps its data
    // there, as the program does.
    ClassReport report;
    if (is_there(root + "\\timbo.cfg", platform::file_exists)) {
        take_file_bytes(read_needed_file(root + "\\timbo.cfg"));
        take_settings_from_list();
        if (!NetworkFolder.empty()) {
            root = data_folder_for(NetworkFolder);
            platform::allow_root(root);
            report.problems.push_back("Daten aus dem gemeinsamen Ordner " + cp437::to_utf8(NetworkFolder) +
                                      " (Einstellung 6 in timbo.cfg)");
        }
    }

    const std::string list_path = root + "\\projekte\\projekte.dat";
    if (!is_there(list_path, platform::file_exists))
        throw ReportError{"Keine Projektliste projekte/projekte.dat in " + cp437::to_utf8(host_path_of(root)) +
                          " - ist das ein Datenordner?"};

    const std::string wanted = upper_case(text_to_cp437(project));
    for (const Entry& e : read_list(list_path)) {
        if (!wanted.empty() && e.name != wanted) continue;
        report.projects.push_back({e.name, e.description, {}});
    }
    if (!wanted.empty() && report.projects.empty()) throw ReportError{"Das Projekt " + project + " gibt es nicht"};
    for (ProjectReport& p : report.projects) {
        const std::string folder = root + "\\projekte\\" + p.name + "\\";
        if (!is_there(folder, platform::folder_exists)) {
            report.problems.push_back(cp437::to_utf8(host_path_of(folder)) + ": Projektordner fehlt");
            continue;
        }
        read_pupils(p, folder, report);
    }
    return report;
}
