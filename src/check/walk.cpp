#include "check/walk.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "check/checked_file.h"
#include "check/checks.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/selection_list.h"
#include "state/folders.h"

namespace fs = std::filesystem;

namespace check {

namespace {

constexpr std::size_t kChooserNameWidth = 12;  // the file chooser's name column

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A file or folder of the data folder tree, in both the program's path
// form (for the file layer) and as the teacher sees it.
struct Place {
    std::string program;  // "C:\...\projekte\KL2A"
    std::string host;     // the real path on this machine
    std::string shown;    // as named in the findings
};

// The entry name below folder, looked up as the program does it: without
// regard to case. nullopt when there is no such entry (or it may not be used).
std::optional<Place> find(const Place& folder, const std::string& name) {
    const std::string program = folder.program + "\\" + name;
    try {
        const std::string host = platform::resolve(program);
        std::error_code ec;
        if (!fs::exists(host, ec)) return std::nullopt;
        return Place{program, host, folder.shown + "/" + fs::path(host).filename().string()};
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

Place missing(const Place& folder, const std::string& name) { return {"", "", folder.shown + "/" + cp437::to_utf8(name)}; }

bool is_folder(const std::optional<Place>& place) {
    std::error_code ec;
    return place && fs::is_directory(place->host, ec);
}

void check_texts_of(const Place& class_folder, Findings& out) {
    for (const char* mask : {"*.dik", "*.LUE"}) {
        std::vector<std::string> names;
        try {
            names = platform::list_folder(class_folder.program, mask);
        } catch (const platform::FileError&) {
            out.error(class_folder.shown, 1, "Der Ordner lässt sich nicht lesen.");
            return;
        }
        if (names.size() > static_cast<std::size_t>(kMaxListEntries))
            out.hint(class_folder.shown, 1,
                     "Der Ordner hat " + std::to_string(names.size()) + " Texte der Art " + mask +
                         "; die Auswahl zeigt nur die ersten 198.");
        for (const std::string& name : names) {
            const auto text = find(class_folder, name);
            if (!text) continue;
            check_file(text->host, text->shown, kind_of(name), out);
            if (name.size() > kChooserNameWidth)
                out.hint(text->shown, 1,
                         "Der Dateiname hat " + std::to_string(name.size()) + " Zeichen; die Auswahl zeigt nur die ersten 12: " +
                             quoted(name.substr(0, kChooserNameWidth)) + ".");
        }
    }
}

void check_project(const Place& projects, const std::string& list_shown, const ListedName& project, Findings& out) {
    const auto folder = find(projects, project.name);
    if (!is_folder(folder)) {
        out.error(list_shown, project.line,
                  "Zum Projekt " + quoted(project.name) + " fehlt der Ordner " + missing(projects, project.name).shown + ".");
        return;
    }
    const auto pupils = find(*folder, "schueler.dat");
    if (pupils) check_file(pupils->host, pupils->shown, FileKind::Pupils, out);
    else out.error(list_shown, project.line, "Im Projekt " + quoted(project.name) + " fehlt die Schülerliste schueler.dat: niemand kann sich anmelden.");
    if (!is_folder(find(*folder, "SCHUELER")))
        out.error(list_shown, project.line,
                  "Im Projekt " + quoted(project.name) + " fehlt der Ordner SCHUELER für die Dateien der Kinder.");
    for (const char* name : {"KLASSE2", "KLASSE3", "KLASSE4"}) {
        const auto class_folder = find(*folder, name);
        if (is_folder(class_folder)) check_texts_of(*class_folder, out);
        else
            out.error(list_shown, project.line,
                      "Im Projekt " + quoted(project.name) + " fehlt der Ordner " + name +
                          ": wer ihn im Menü wählt, bekommt eine Fehlermeldung.");
    }
}

// Project folders that the project list does not name: no login reaches them.
void note_unlisted_projects(const Place& projects, const std::vector<ListedName>& listed, Findings& out) {
    // The folders the listed names lead to, found as the program finds
    // them (without regard to case, names with umlauts included).
    std::vector<std::string> reached;
    for (const ListedName& l : listed)
        if (const auto folder = find(projects, l.name)) reached.push_back(fs::path(folder->host).filename().string());
    std::vector<std::string> unlisted;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(projects.host, ec)) {
        if (!entry.is_directory(ec)) continue;
        const std::string name = entry.path().filename().string();
        if (std::ranges::find(reached, name) == reached.end() && name[0] != '.') unlisted.push_back(name);
    }
    std::ranges::sort(unlisted);
    for (const std::string& name : unlisted)
        out.hint(projects.shown + "/" + name, 1, "Der Projektordner steht nicht in projekte.dat; bei der Anmeldung fehlt er.");
}

// data_folder: the program's path of the folder the configuration lies
// in, where the program is started; "" for the current folder.
void check_shared_folder(const SharedFolder& shared, const std::string& config_shown, const std::string& data_folder, Findings& out) {
    if (shared.folder.empty()) return;
    bool there = false;
    std::string host;
    try {
        // A name the file layer refuses is a folder the program cannot use.
        std::string folder = data_folder_for(shared.folder);
        // A relative name is below the folder the program runs in.
        const bool absolute = folder[0] == '\\' || (folder.size() >= 2 && folder[1] == ':');
        if (!absolute && !data_folder.empty()) folder = data_folder + "\\" + folder;
        platform::allow_root(folder);
        there = platform::folder_exists(folder);
        if (there) host = platform::resolve(folder);
    } catch (const platform::FileError&) {
        there = false;
    }
    if (!there)
        out.error(config_shown, shared.line,
                  "Den Netzwerkordner " + quoted(shared.folder) + " gibt es auf diesem Rechner nicht: das Programm findet dort keine Daten.");
    else
        out.hint(config_shown, shared.line,
                 "Die Daten liegen im Netzwerkordner " + quoted(shared.folder) + ": bitte auch ihn prüfen (timbo-check " +
                     host + ").");
}

void check_data_folder(const Place& data, Findings& out) {
    if (const auto config = find(data, "timbo.cfg")) {
        std::string bytes;
        if (read_host_file(config->host, bytes)) {
            out.count_file(config->shown);
            const CheckedFile file = checked_file(config->shown, std::move(bytes));
            check_characters(file, out);
            check_shared_folder(check_config_file(file, out), config->shown, data.program, out);
        } else {
            out.error(config->shown, 1, "Die Datei lässt sich nicht lesen.");
        }
    } else {
        out.error(missing(data, "timbo.cfg").shown, 1,
                  "Die Einstellungen timbo.cfg fehlen: das Programm nimmt leere Werte, ohne Servicenummer.");
    }
    const auto projects = find(data, "projekte");
    if (!is_folder(projects)) {
        out.error(missing(data, "projekte").shown, 1, "Der Ordner projekte fehlt: das Programm findet keine Projekte.");
        return;
    }
    const auto list = find(*projects, "projekte.dat");
    if (!list) {
        out.error(missing(*projects, "projekte.dat").shown, 1, "Die Projektliste projekte.dat fehlt: niemand kann sich anmelden.");
        return;
    }
    std::string bytes;
    if (!read_host_file(list->host, bytes)) {
        out.error(list->shown, 1, "Die Datei lässt sich nicht lesen.");
        return;
    }
    out.count_file(list->shown);
    const CheckedFile file = checked_file(list->shown, std::move(bytes));
    check_characters(file, out);
    const std::vector<ListedName> listed = check_list_file(file, ListKind::Projects, out);
    for (std::size_t k = 0; k < listed.size() && k < static_cast<std::size_t>(kMaxListEntries); ++k)
        if (listed[k].usable) check_project(*projects, list->shown, listed[k], out);
    note_unlisted_projects(*projects, listed, out);
}

bool holds_entry(const std::string& host_folder, const std::string& name) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(host_folder, ec))
        if (lower(entry.path().filename().string()) == name) return true;
    return false;
}

}  // namespace

FileKind kind_of(const std::string& file_name) {
    const std::string name = lower(file_name);
    if (ends_with(name, ".dik")) return FileKind::Dictation;
    if (ends_with(name, ".lue")) return FileKind::Cloze;
    if (name == "projekte.dat") return FileKind::Projects;
    if (name == "schueler.dat") return FileKind::Pupils;
    if (name == "timbo.cfg") return FileKind::Config;
    return FileKind::Unknown;
}

namespace {

void check_text_in(const std::string& shown, std::string bytes, FileKind kind, const std::string& data_folder, Findings& out) {
    out.count_file(shown);
    const CheckedFile file = checked_file(shown, std::move(bytes));
    const bool exercise = kind == FileKind::Dictation || kind == FileKind::Cloze;
    if (exercise && refused_as_no_text(file, out)) return;
    check_characters(file, out);
    if (exercise) check_description(file, out);
    switch (kind) {
        case FileKind::Dictation: check_dictation(file, out); break;
        case FileKind::Cloze: check_cloze_text(file, out); break;
        case FileKind::Projects: check_list_file(file, ListKind::Projects, out); break;
        case FileKind::Pupils: check_list_file(file, ListKind::Pupils, out); break;
        case FileKind::Config: check_shared_folder(check_config_file(file, out), shown, data_folder, out); break;
        case FileKind::Unknown: break;
    }
}

// The program's path of the folder a file lies in; "" when it has none.
std::string program_folder_of(const std::string& host_path) {
    std::error_code ec;
    try {
        return platform::program_path_of(fs::absolute(host_path, ec).parent_path().lexically_normal().string());
    } catch (const platform::FileError&) {
        return "";
    }
}

}  // namespace

void check_file(const std::string& host_path, const std::string& shown, FileKind kind, Findings& out) {
    std::string bytes;
    if (!read_host_file(host_path, bytes)) {
        out.error(shown, 1, "Die Datei lässt sich nicht lesen.");
        return;
    }
    check_text_in(shown, std::move(bytes), kind, kind == FileKind::Config ? program_folder_of(host_path) : "", out);
}

void check_text(const std::string& shown, std::string bytes, FileKind kind, Findings& out) {
    check_text_in(shown, std::move(bytes), kind, "", out);
}

void check_folder(const std::string& host_folder, const std::string& shown, Findings& out) {
    std::error_code ec;
    const std::string absolute = fs::absolute(host_folder, ec).lexically_normal().string();
    const std::string trimmed = absolute.size() > 1 && absolute.back() == '/' ? absolute.substr(0, absolute.size() - 1) : absolute;
    if (holds_entry(host_folder, "timbo.cfg") || holds_entry(host_folder, "projekte")) {
        const Place data{platform::program_path_of(trimmed), trimmed, shown};
        platform::allow_root(data.program);
        check_data_folder(data, out);
        return;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(host_folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && kind_of(it->path().filename().string()) != FileKind::Unknown) files.push_back(it->path());
    std::ranges::sort(files);
    for (const fs::path& path : files) {
        const std::string relative = path.lexically_relative(host_folder).string();
        check_file(path.string(), shown + "/" + relative, kind_of(path.filename().string()), out);
    }
}

}  // namespace check
