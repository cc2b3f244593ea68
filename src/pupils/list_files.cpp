#include "pupils/list_files.h"

#include "platform/files.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "screen/text.h"

std::string load_list_tables(const std::string& path, const std::string& load_name) {
    clear_list_tables();
    LoadPath = path;
    LoadName = load_name;
    load_text_file();
    const std::string loaded = LoadedText;
    fill_list_from_pairs();
    return loaded;
}

std::string list_text_with_entry_in_front(const std::string& loaded_text, const std::string& name,
                                          const std::string& description) {
    // Without the "|" the loader put in front and the line feed it appended.
    // A file too short to be loaded (an emptied list) comes as the loader's
    // message instead, which must not become part of the list.
    const bool loaded = loaded_text.size() >= 2 && loaded_text.front() == '|';
    const std::string old_text = loaded ? loaded_text.substr(1, loaded_text.size() - 2) : std::string();
    std::string text = name + " | " + description + " | \r\n";
    for (char c : old_text) {
        if (c == '\n') text += '\r';
        text += c;
    }
    return text;
}

namespace {

// Blanks up to the width; a longer text stays whole (a list typed by hand
// may hold one), so that the rewrite changes no entry it keeps: a name
// that is no short name ("MARIE-LUISE") cut to 8 would become a pupil the
// teacher never made, or the name of another one.
std::string padded_to(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace

std::string padded_list_text() {
    std::string text;
    for (int i = 1; i < kListSlots - 1 && !ListNames[i].empty(); ++i)
        text += padded_to(upper_case(ListNames[i]), 8) + " | " + padded_to(ListDescriptions[i], 55) + " | \r\n";
    return text;
}

void remove_list_entry(int index) {
    for (int i = index; i < kListSlots - 2; ++i) {
        ListNames[i] = ListNames[i + 1];
        ListDescriptions[i] = ListDescriptions[i + 1];
    }
    ListNames[kListSlots - 2].clear();
    ListDescriptions[kListSlots - 2].clear();
}

void write_list_file(const std::string& path, const std::string& text) {
    // Every writer of a list holds its lock while its temporary file
    // exists, and so does the caller: a temporary file seen now was left
    // by a writer that never finished (a power cut).
    platform::remove_stale_replacements(path);
    // A first line beginning with "#" describes the file and is not read
    // as an entry: a list whose first entry begins so starts with an empty
    // line, which the reader passes over, so that the entry stays.
    platform::replace_file(path, text.starts_with('#') ? "\r\n" + text : text);
}
