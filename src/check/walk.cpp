#include "check/walk.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <optional>
#include <vector>

#include "check/checked_file.h"
#include "check/checks.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "screen/text.h"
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
    // A link that the program refuses: it leads out of the data folder,
    // to nothing or in a circle (host is then "").
    bool refused_link = false;
};

// A host name as the program compares it: CP437, upper case.
std::string program_name_of(const std::string& host_name) { return upper_case(text_to_cp437(host_name)); }

// The host entry of folder that stands for the program name; "" when
// there is none.
std::string host_entry_named(const Place& folder, const std::string& name) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder.host, ec)) {
        const std::string host_name = entry.path().filename().string();
        if (program_name_of(host_name) == upper_case(name)) return host_name;
    }
    return "";
}

// The entry name below folder, looked up as the program does it: without
// regard to case. nullopt when there is no such entry; a link the file
// layer refuses is a place with refused_link set.
std::optional<Place> find(const Place& folder, const std::string& name) {
    const std::string program = folder.program + "\\" + name;
    try {
        const std::string host = platform::resolve(program);
        std::error_code ec;
        if (!fs::exists(host, ec)) return std::nullopt;
        return Place{program, host, folder.shown + "/" + fs::path(host).filename().string()};
    } catch (const platform::FileError&) {
        const std::string host_name = host_entry_named(folder, name);
        std::error_code ec;
        if (host_name.empty() || !fs::is_symlink(fs::path(folder.host) / host_name, ec)) return std::nullopt;
        return Place{program, "", folder.shown + "/" + host_name, true};
    }
}

Place missing(const Place& folder, const std::string& name) { return {"", "", folder.shown + "/" + cp437::to_utf8(name)}; }

constexpr const char* kRefusedLink =
    "Die Verknüpfung führt aus dem Datenordner hinaus, ins Leere oder im Kreis: das Programm benutzt sie nicht.";

// What stands where a folder is expected.
enum class Found { Usable, Missing, Reported };
Found folder_at(const std::optional<Place>& place, Findings& out) {
    if (!place) return Found::Missing;
    if (place->refused_link) {
        out.error(place->shown, 1, kRefusedLink);
        return Found::Reported;
    }
    std::error_code ec;
    if (fs::is_directory(place->host, ec)) return Found::Usable;
    out.error(place->shown, 1, "Das ist kein Ordner: das Programm erwartet hier einen Ordner.");
    return Found::Reported;
}

// What stands where a file is expected: Usable is then read by check_file,
// which names a folder, a pipe or a device standing there.
Found file_at(const std::optional<Place>& place, Findings& out) {
    if (!place) return Found::Missing;
    if (!place->refused_link) return Found::Usable;
    out.error(place->shown, 1, kRefusedLink);
    return Found::Reported;
}

// Texts of a class folder that the file chooser leaves out, with why: a
// folder, a pipe or a device of such a name, a refused link, a name the
// program cannot write. `listed`: the names of the texts it shows.
void note_unlisted_texts(const Place& class_folder, const std::vector<std::string>& listed, Findings& out) {
    std::vector<std::pair<std::string, std::string>> notes;  // shown name, why
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(class_folder.host, ec)) {
        const std::string host_name = entry.path().filename().string();
        const FileKind kind = kind_of(host_name);
        if ((kind != FileKind::Dictation && kind != FileKind::Cloze) || host_name[0] == '.' ||
            std::ranges::find(listed, program_name_of(host_name)) != listed.end())
            continue;
        std::string why;
        struct stat st;
        const bool is_link = entry.is_symlink(ec);
        if (is_link && find(class_folder, text_to_cp437(host_name)).value_or(Place{}).refused_link)
            why = kRefusedLink;
        else if (::stat(entry.path().c_str(), &st) != 0)
            why = kRefusedLink;
        else if (!S_ISREG(st.st_mode))
            why = not_a_file(st.st_mode);
        else
            why = "Der Name hat Zeichen, die das Programm nicht schreiben kann; die Auswahl zeigt die Datei nicht.";
        notes.emplace_back(class_folder.shown + "/" + host_name, why);
    }
    std::ranges::sort(notes);
    for (const auto& [shown, why] : notes) out.error(shown, 1, why);
}

// What the checks of one file found that the folder walk goes on with.
struct FileResult {
    bool read = false;
    SharedFolder shared;             // a configuration's shared folder
    std::vector<ListedName> listed;  // a project list's projects
};

// Reads a file the walk found and checks it by its kind: the one path of
// every file, on its own or in a walk.
FileResult check_found(const Place& place, FileKind kind, Findings& out);

void check_texts_of(const Place& class_folder, Findings& out) {
    std::vector<std::string> listed;
    for (const char* mask : {"*.DIK", "*.LUE"}) {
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
            if (!text || text->refused_link) continue;
            listed.push_back(upper_case(name));
            check_found(*text, kind_of(name), out);
            if (name.size() > kChooserNameWidth)
                out.hint(text->shown, 1,
                         "Der Dateiname hat " + std::to_string(name.size()) + " Zeichen; die Auswahl zeigt nur die ersten 12: " +
                             quoted(name.substr(0, kChooserNameWidth)) + ".");
        }
    }
    note_unlisted_texts(class_folder, listed, out);
}

// The name of a group, or its number when it has none.
std::string group_name(gid_t gid) {
    const group* g = ::getgrgid(gid);
    return g != nullptr ? g->gr_name : std::to_string(gid);
}

// On a school's share the pupils write through the group that owns their
// SCHUELER folder: the folder and every file in it must let that group
// write, or a pupil is not logged in or cannot save. A folder whose group
// is its owner's own (a teacher's data folder at home) is nobody else's
// way in, and is left alone.
void check_pupil_folder_group(const Place& pupil_folder, Findings& out) {
    struct stat folder;
    if (::stat(pupil_folder.host.c_str(), &folder) != 0) return;
    const passwd* owner = ::getpwuid(folder.st_uid);
    if (owner != nullptr && owner->pw_gid == folder.st_gid) return;
    const std::string group = group_name(folder.st_gid);
    const bool group_writes = (folder.st_mode & S_IWGRP) && (folder.st_mode & S_IXGRP);
    if (!group_writes && !((folder.st_mode & S_IWOTH) && (folder.st_mode & S_IXOTH)))
        out.hint(pupil_folder.shown, 1,
                 "Die Gruppe „" + group + "“ des Ordners darf darin nicht schreiben: Kinder dieser Gruppe werden nicht angemeldet "
                 "(chmod 2770 " + pupil_folder.shown + ").");
    std::error_code ec;
    std::vector<std::string> unwritable;
    for (const auto& entry : fs::directory_iterator(pupil_folder.host, ec)) {
        struct stat file;
        if (::lstat(entry.path().c_str(), &file) != 0 || !S_ISREG(file.st_mode)) continue;
        const bool writable = (file.st_gid == folder.st_gid && (file.st_mode & S_IWGRP)) || (file.st_mode & S_IWOTH);
        if (!writable) unwritable.push_back(entry.path().filename().string());
    }
    std::ranges::sort(unwritable);
    for (const std::string& name : unwritable)
        out.hint(pupil_folder.shown + "/" + name, 1,
                 "Die Gruppe „" + group + "“ des Ordners SCHUELER darf die Datei nicht schreiben: das Kind kann dann "
                 "nicht speichern (chgrp " + group + " und chmod 0660).");
}

void check_project(const Place& projects, const std::string& list_shown, const ListedName& project, Findings& out) {
    const auto folder = find(projects, project.name);
    switch (folder_at(folder, out)) {
        case Found::Usable: break;
        case Found::Reported: return;
        case Found::Missing:
            out.error(list_shown, project.line,
                      "Zum Projekt " + quoted(project.name) + " fehlt der Ordner " + missing(projects, project.name).shown + ".");
            return;
    }
    const auto pupils = find(*folder, "schueler.dat");
    const Found list = file_at(pupils, out);
    if (list == Found::Usable) check_found(*pupils, FileKind::Pupils, out);
    if (list == Found::Missing)
        out.error(list_shown, project.line, "Im Projekt " + quoted(project.name) + " fehlt die Schülerliste schueler.dat: niemand kann sich anmelden.");
    const auto pupil_folder = find(*folder, "SCHUELER");
    const Found pupil_folder_found = folder_at(pupil_folder, out);
    if (pupil_folder_found == Found::Missing)
        out.error(list_shown, project.line,
                  "Im Projekt " + quoted(project.name) + " fehlt der Ordner SCHUELER für die Dateien der Kinder.");
    if (pupil_folder_found == Found::Usable) check_pupil_folder_group(*pupil_folder, out);
    for (const char* name : {"KLASSE2", "KLASSE3", "KLASSE4"}) {
        const auto class_folder = find(*folder, name);
        const Found found = folder_at(class_folder, out);
        if (found == Found::Usable) check_texts_of(*class_folder, out);
        if (found == Found::Missing)
            out.error(list_shown, project.line,
                      "Im Projekt " + quoted(project.name) + " fehlt der Ordner " + name + ": wer im Menü „" +
                          name[6] + ".Klasse“ wählt, bekommt eine Fehlermeldung.");
    }
}

// Project folders that the project list does not name: no login reaches them.
void note_unlisted_projects(const Place& projects, const std::vector<ListedName>& listed, Findings& out) {
    // The folders the listed names lead to, found as the program finds
    // them (without regard to case, names with umlauts included); only the
    // entries the login shows reach a folder.
    std::vector<std::string> reached;
    for (std::size_t k = 0; k < listed.size() && k < static_cast<std::size_t>(kMaxListEntries); ++k)
        if (const auto folder = find(projects, listed[k].name))  // a refused link by its own name
            reached.push_back(fs::path(folder->refused_link ? folder->shown : folder->host).filename().string());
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

// The shared folder a configuration names, when it is there. data_folder:
// the program's path of the folder the configuration lies in, where the
// program is started; "" for the current folder. follow: the caller checks
// the shared folder's tree next, and the finding says so; otherwise it
// asks the teacher to. A configuration naming its own folder (as the
// shared folder's own does) needs no word.
std::optional<Place> check_shared_folder(const SharedFolder& shared, const std::string& config_shown, const std::string& data_folder,
                                         bool follow, Findings& out) {
    if (shared.folder.empty()) return std::nullopt;
    std::optional<Place> place;
    try {
        // A name the file layer refuses is a folder the program cannot use.
        std::string folder = data_folder_for(shared.folder);
        // A relative name is below the folder the program runs in.
        const bool absolute = folder[0] == '\\' || (folder.size() >= 2 && folder[1] == ':');
        if (!absolute && !data_folder.empty()) folder = data_folder + "\\" + folder;
        platform::allow_root(folder);
        if (platform::folder_exists(folder)) {
            const std::string host = platform::resolve(folder);
            place = Place{folder, host, host};
        }
    } catch (const platform::FileError&) {
        place.reset();
    }
    if (!place) {
        out.error(config_shown, shared.line,
                  "Den Netzwerkordner " + quoted(shared.folder) + " gibt es auf diesem Rechner nicht: das Programm findet dort keine Daten.");
        return std::nullopt;
    }
    if (!data_folder.empty()) {
        std::error_code ec;
        try {
            if (fs::equivalent(place->host, platform::resolve(data_folder), ec)) return std::nullopt;
        } catch (const platform::FileError&) {
        }
    }
    if (follow)
        out.hint(config_shown, shared.line,
                 "Die Daten liegen im Netzwerkordner " + quoted(shared.folder) + ": geprüft werden die Projekte dort, in " +
                     place->host + ".");
    else
        out.hint(config_shown, shared.line,
                 "Die Daten liegen im Netzwerkordner " + quoted(shared.folder) + ": bitte auch ihn prüfen (timbo-check " +
                     place->host + ").");
    return place;
}

// follow_shared: a shared folder the configuration names is where the
// program keeps its data, so its tree is checked in place of this one's.
void check_data_folder(const Place& data, bool follow_shared, Findings& out) {
    const auto config = find(data, "timbo.cfg");
    switch (file_at(config, out)) {
        case Found::Reported: break;
        case Found::Missing:
            out.error(missing(data, "timbo.cfg").shown, 1,
                      "Die Einstellungen timbo.cfg fehlen: das Programm nimmt leere Werte, ohne Servicenummer.");
            break;
        case Found::Usable:
            if (const FileResult checked = check_found(*config, FileKind::Config, out); checked.read) {
                if (const auto shared = check_shared_folder(checked.shared, config->shown, data.program, follow_shared, out)) {
                    if (follow_shared) return check_data_folder(*shared, false, out);
                }
            }
    }
    const auto projects = find(data, "projekte");
    const Found projects_found = folder_at(projects, out);
    if (projects_found == Found::Missing)
        out.error(missing(data, "projekte").shown, 1, "Der Ordner projekte fehlt: das Programm findet keine Projekte.");
    if (projects_found != Found::Usable) return;
    const auto list = find(*projects, "projekte.dat");
    const Found list_found = file_at(list, out);
    if (list_found == Found::Missing)
        out.error(missing(*projects, "projekte.dat").shown, 1, "Die Projektliste projekte.dat fehlt: niemand kann sich anmelden.");
    if (list_found != Found::Usable) return;
    const FileResult checked = check_found(*list, FileKind::Projects, out);
    if (!checked.read) return;
    const std::vector<ListedName>& listed = checked.listed;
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

FileResult check_text_in(const std::string& shown, std::string bytes, FileKind kind, Findings& out) {
    FileResult result;
    result.read = true;
    out.count_file(shown);
    const CheckedFile file = checked_file(shown, std::move(bytes));
    const bool exercise = kind == FileKind::Dictation || kind == FileKind::Cloze;
    if (exercise && refused_as_no_text(file, out)) return result;
    check_characters(file, out);
    if (exercise) check_description(file, out);
    switch (kind) {
        case FileKind::Dictation: check_dictation(file, out); break;
        case FileKind::Cloze: check_cloze_text(file, out); break;
        case FileKind::Projects: result.listed = check_list_file(file, ListKind::Projects, out); break;
        case FileKind::Pupils: check_list_file(file, ListKind::Pupils, out); break;
        case FileKind::Config: result.shared = check_config_file(file, out); break;
        case FileKind::Unknown: break;
    }
    return result;
}

FileResult check_found(const Place& place, FileKind kind, Findings& out) {
    std::string bytes;
    if (const std::string why = read_host_file(place.host, place.program, bytes); !why.empty()) {
        out.error(place.shown, 1, why);
        return {};
    }
    return check_text_in(place.shown, std::move(bytes), kind, out);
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

// A file by its host path, read at its program path. allow_folder: a file
// named on the command line, whose folder is allowed as the program allows
// its data folder. A configuration checked on its own has its shared
// folder looked for from the folder it lies in.
void check_host_file(const std::string& host_path, const std::string& shown, FileKind kind, bool allow_folder, Findings& out) {
    const std::string folder = program_folder_of(host_path);
    if (allow_folder && !folder.empty()) platform::allow_root(folder);
    const Place place{folder.empty() ? "" : folder + "\\" + fs::path(host_path).filename().string(), host_path, shown};
    const FileResult checked = check_found(place, kind, out);
    if (checked.read && kind == FileKind::Config) check_shared_folder(checked.shared, shown, folder, false, out);
}

}  // namespace

void check_file(const std::string& host_path, const std::string& shown, FileKind kind, Findings& out) {
    check_host_file(host_path, shown, kind, true, out);
}

// Bare bytes: a configuration's shared folder is looked for from the
// current folder.
void check_text(const std::string& shown, std::string bytes, FileKind kind, Findings& out) {
    const FileResult checked = check_text_in(shown, std::move(bytes), kind, out);
    if (kind == FileKind::Config) check_shared_folder(checked.shared, shown, "", false, out);
}

void check_folder(const std::string& host_folder, const std::string& shown, Findings& out) {
    std::error_code ec;
    const std::string absolute = fs::absolute(host_folder, ec).lexically_normal().string();
    const std::string trimmed = absolute.size() > 1 && absolute.back() == '/' ? absolute.substr(0, absolute.size() - 1) : absolute;
    if (holds_entry(host_folder, "timbo.cfg") || holds_entry(host_folder, "projekte")) {
        const Place data{platform::program_path_of(trimmed), trimmed, shown};
        platform::allow_root(data.program);
        check_data_folder(data, true, out);
        return;
    }
    // Every file below the folder, which is allowed as a whole: a link out
    // of it is refused as the program refuses one.
    try {
        platform::allow_root(platform::program_path_of(trimmed));
    } catch (const platform::FileError&) {
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(host_folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        // Not only the regular files: a folder, a pipe or a device of such
        // a name is named as what it is.
        if (kind_of(it->path().filename().string()) != FileKind::Unknown) files.push_back(it->path());
    std::ranges::sort(files);
    for (const fs::path& path : files) {
        const std::string relative = path.lexically_relative(host_folder).string();
        check_host_file(path.string(), shown + "/" + relative, kind_of(path.filename().string()), false, out);
    }
}

}  // namespace check
