#include "report/class_logs.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "config/config.h"
#include "platform/cp437.h"
#include "platform/file_guard.h"
#include "platform/files.h"
#include "pupils/selection_list.h"
#include "pupils/short_names.h"
#include "pupils/text_loader.h"
#include "report/pupil_queue.h"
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
std::vector<Entry> read_list(const std::string& program_path, const std::string& shown, const ProblemNote& problem) {
    take_file_bytes(platform::read_existing_file(program_path));
    fill_list_from_pairs();
    std::vector<Entry> entries;
    for (std::size_t slot = 1; slot < ListNames.size() && !ListNames[slot].empty(); ++slot) {
        if (is_short_name(ListNames[slot]))
            entries.push_back({ListNames[slot], ListDescriptions[slot]});
        else
            problem(shown + ": der Eintrag " + quoted_name(ListNames[slot]) +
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

// A folder in the spelling it has on the disk, where it can be found: each
// file below it is then opened without a search for the spelling of every
// folder on the way.
std::string spelled_as_on_disk(const std::string& program_folder) {
    try {
        return platform::program_path_of(platform::resolve(program_folder)) + "\\";
    } catch (const platform::FileError&) {
        return program_folder;
    }
}

// A log read piece by piece into room, each piece handed to feed (on a
// worker thread), to its end: what it grew by since it was listed too.
void read_log(const platform::ReadingCopy& log, char* room, std::size_t room_size, const std::function<void(std::string_view)>& feed) {
    for (std::int64_t at = 0;;) {
        const std::size_t got = log.read_into(at, room, room_size);
        if (got == 0) return;
        feed({room, got});
        at += static_cast<std::int64_t>(got);
    }
}

std::string shown_log_name(const std::string& program_path) { return cp437::to_utf8(host_path_of(program_path)); }

// A pupil for the queue, with its log (opened for reading only, here,
// and read by a worker) when log_path names one, and why it could not be
// read. (A log removed since the listing reads as empty.)
void add_pupil(PupilQueue& queue, const ProjectReport& project, PupilReport pupil, const std::string& log_path,
               const std::string& shown_path) {
    std::shared_ptr<const platform::ReadingCopy> log;
    std::int64_t length = 0;
    std::string why;
    try {
        if (!log_path.empty()) {
            const platform::OpenFile file(log_path, false, platform::Access::read);
            length = platform::file_length(file.handle());
            log = std::make_shared<const platform::ReadingCopy>(file.handle());
        }
    } catch (const platform::FileError& e) {
        why = unreadable(e);
        log.reset();
    }
    queue.add(project, std::move(pupil), shown_path, length,
              [log, why](char* room, std::size_t room_size, const std::function<void(std::string_view)>& feed) {
                  try {
                      if (log) read_log(*log, room, room_size, feed);
                  } catch (const platform::FileError& e) {
                      return unreadable(e);
                  }
                  return why;
              });
}

// The pupils of the list, then the logs of pupils no longer on it (they
// stay on disk and are reported too), each log found in one listing of
// the pupil folder.
void read_pupils(const ProjectReport& project, const std::string& project_folder, PupilQueue& queue, const ProblemNote& problem) {
    std::vector<PupilReport> pupils;
    const std::string list_path = project_folder + "schueler.dat";
    const std::string list_shown = cp437::to_utf8(host_path_of(list_path));
    if (platform::file_exists(list_path)) {
        try {
            for (const Entry& e : read_list(list_path, list_shown, problem)) pupils.push_back({e.name, e.description, true, {}});
        } catch (const platform::FileError& e) {
            problem(list_shown + ": " + unreadable(e) + ", nur die Logdateien werden gelesen");
        }
    } else {
        problem(list_shown + (platform::folder_exists(list_path) ? ": ist ein Ordner" : ": fehlt") + ", nur die Logdateien werden gelesen");
    }
    const std::string pupil_folder = project_folder + "schueler\\";
    const bool folder_there = platform::folder_exists(pupil_folder);
    std::vector<std::string> logs;
    if (folder_there) logs = platform::list_folder(pupil_folder, "*.log");
    std::vector<std::string> stems;
    for (const std::string& file : logs) stems.push_back(upper_stem(file));
    const std::string folder = logs.empty() ? pupil_folder : spelled_as_on_disk(pupil_folder);
    std::vector<bool> taken(logs.size(), false);
    for (PupilReport& pupil : pupils) {
        const std::string log_path = pupil_folder + pupil.name + ".log";
        const auto found = std::find(stems.begin(), stems.end(), upper_case(pupil.name));
        if (found != stems.end()) {
            const auto k = static_cast<std::size_t>(found - stems.begin());
            taken[k] = true;
            add_pupil(queue, project, std::move(pupil), folder + logs[k], log_path);
        } else {
            // Not a plain file (a pipe, a device, a link out): said why when
            // something stands at its name.
            add_pupil(queue, project, std::move(pupil), folder_there && platform::file_exists(log_path) ? log_path : "", log_path);
        }
    }
    for (std::size_t k = 0; k < logs.size(); ++k) {
        if (taken[k] || std::find(stems.begin(), stems.begin() + static_cast<std::ptrdiff_t>(k), stems[k]) != stems.begin() + static_cast<std::ptrdiff_t>(k))
            continue;
        add_pupil(queue, project, {stems[k], "", false, {}}, folder + logs[k], pupil_folder + stems[k] + ".log");
    }
}

// The data folder the configuration names, when it names a shared folder
// that can be used; else root itself, and the problems say why.
std::string data_root(const std::string& root, const ProblemNote& problem) {
    const std::string config_path = root + "\\timbo.cfg";
    const std::string config_shown = cp437::to_utf8(host_path_of(config_path));
    try {
        if (!platform::file_exists(config_path)) return root;
        take_file_bytes(platform::read_existing_file(config_path));
    } catch (const platform::FileError& e) {
        problem(config_shown + ": " + unreadable(e) + "; gelesen wird der Datenordner selbst");
        return root;
    }
    take_settings_from_list();
    if (NetworkFolder.empty()) return root;
    try {
        const std::string shared = data_folder_for(NetworkFolder);
        platform::allow_root(shared);
        if (platform::file_exists(shared + "\\projekte\\projekte.dat")) {
            problem("Daten aus dem gemeinsamen Ordner " + cp437::to_utf8(NetworkFolder) +
                                      " (Einstellung 6 in timbo.cfg)");
            return shared;
        }
    } catch (const platform::FileError&) {
        // A name that is no folder name: the same as a folder without data.
    }
    problem(config_shown + ": im gemeinsamen Ordner " + quoted_name(NetworkFolder) +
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

void read_class_report(const std::string& data_folder, const std::string& project, ReportForm& form, const ProblemNote& problem) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path host = fs::canonical(data_folder, error);
    if (error || !fs::is_directory(host)) throw ReportError{"Datenordner " + data_folder + " nicht gefunden"};
    const std::string folder = platform::program_path_of(host.string());
    platform::allow_root(folder);
    // What is found before the projects are known is told with them: without
    // a project list there is no report, and its message says it first.
    std::vector<std::string> found_first;
    const ProblemNote hold = [&](const std::string& text) { found_first.push_back(text); };
    // A folder whose configuration names a shared folder keeps its data
    // there, as the program does.
    const std::string root = data_root(folder, hold);

    const std::string list_path = root + "\\projekte\\projekte.dat";
    const std::string list_shown = cp437::to_utf8(host_path_of(list_path));
    const auto no_report = [&](const std::string& why) {
        std::string message;
        for (const std::string& text : found_first) message += text + "\ntimbo-report: ";
        return ReportError{message + why};
    };
    std::vector<Entry> projects;
    try {
        if (!platform::file_exists(list_path))
            throw no_report("Keine Projektliste projekte/projekte.dat in " + cp437::to_utf8(host_path_of(root)) +
                            " - ist das ein Datenordner?");
        projects = read_list(list_path, list_shown, hold);
    } catch (const platform::FileError& e) {
        // The folder projekte or the list itself a link out, a pipe, a device.
        throw no_report(list_shown + ": " + unreadable(e));
    }

    const std::string wanted = upper_case(text_to_cp437(project));
    std::vector<ProjectReport> chosen;
    for (const Entry& e : projects)
        if (wanted.empty() || e.name == wanted) chosen.push_back({e.name, e.description});
    if (!wanted.empty() && chosen.empty()) throw ReportError{"Das Projekt " + project + " gibt es nicht"};
    for (const std::string& text : found_first) problem(text);
    // What is found while the pupils before are still in flight is told
    // in its turn, after them.
    PupilQueue queue(form, problem, shown_log_name);
    const ProblemNote in_turn = [&](const std::string& text) { queue.then([&problem, text] { problem(text); }); };
    for (const ProjectReport& p : chosen) {
        queue.then([&form, &p] { form.begin_project(p); });
        const std::string project_folder = root + "\\projekte\\" + p.name + "\\";
        try {
            if (platform::folder_exists(project_folder))
                read_pupils(p, project_folder, queue, in_turn);
            else
                in_turn(cp437::to_utf8(host_path_of(project_folder)) + ": Projektordner fehlt");
        } catch (const platform::FileError& e) {
            // A link out of the data folder, a folder that cannot be read:
            // the other projects are still reported.
            in_turn(cp437::to_utf8(host_path_of(project_folder)) + ": " + unreadable(e) + ", Projekt übersprungen");
        }
        queue.then([&form] { form.end_project(); });
    }
    queue.finish();
    form.end();
}
