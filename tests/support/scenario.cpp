/*
 * Plays the program inside a temporary data folder with a scripted keyboard and reads back its
 * screen and files. Tests first queue keys and waits, each under a numbered step label, then run()
 * hands control to the procedure, which takes them from the installed backend. Afterwards the
 * screen is read from video memory and the files from the data folder. The program's state is
 * global, so the constructor resets it and the setup calls that fill it must follow.
 */
#include "support/scenario.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "state/pupil_paths.h"
#include "state/folders.h"
#include "shell/program.h"

namespace test {

namespace {

const std::map<std::string, platform::RawKey>& named_keys() {
    using namespace platform::scan;
    // Characters go in the first field with scan code 0; keys without a character have 0 there and
    // their scan code in the second.
    static const std::map<std::string, platform::RawKey> keys = {
        {"ESC", {27, 0}}, {"Enter", {13, 0}}, {"TAB", {9, 0}}, {"Backspace", {8, 0}},
        {"Shift+TAB", {0, kShiftTab}}, {"Left", {0, kLeft}}, {"Right", {0, kRight}},
        {"Up", {0, kUp}}, {"Down", {0, kDown}}, {"Home", {0, kHome}}, {"End", {0, kEnd}},
        {"Delete", {0, kDelete}}, {"F1", {0, kF1}}, {"F2", {0, kF2}}, {"F3", {0, kF3}}, {"F5", {0, kF5}},
        {"F10", {0, kF10}},
    };
    return keys;
}

}  // namespace

std::string cp(const std::string& utf8_text) {
    std::string out;
    // The loop has no step of its own: decode_utf8 moves i past the character it read.
    for (std::size_t i = 0; i < utf8_text.size();) {
        const int b = cp437::from_unicode(cp437::decode_utf8(utf8_text.data(), utf8_text.size(), i));
        if (b < 0) throw std::invalid_argument("not in code page 437: " + utf8_text);
        out += static_cast<char>(b);
    }
    return out;
}

// The working folder is process-wide, so the old one is kept for the destructor before relative
// paths are pointed at the data folder.
Scenario::Scenario() {
    previous_folder_ = std::filesystem::current_path().string();
    std::filesystem::current_path(data_.path());
    reset_program_state();
    platform::clear_roots();
    platform::close_all_files();
    platform::set_image_folder(images_.path());
    platform::install_backend(&backend_);
}

// The backend is a member, so it is uninstalled before it dies. The error code keeps a failed
// folder change from throwing out of the destructor.
Scenario::~Scenario() {
    platform::install_backend(nullptr);
    platform::close_all_files();
    std::error_code ignored;
    std::filesystem::current_path(previous_folder_, ignored);
}

Scenario& Scenario::key(const std::string& name) { return add_keys(name, false); }
Scenario& Scenario::type(const std::string& utf8_text) { return add_typed(utf8_text, false); }
Scenario& Scenario::key_ahead(const std::string& name) { return add_keys(name, true); }
Scenario& Scenario::type_ahead(const std::string& utf8_text) { return add_typed(utf8_text, true); }

Scenario& Scenario::add_keys(const std::string& name, bool ahead) {
    const auto& keys = named_keys();
    const auto found = keys.find(name);
    // A name outside the table is typed as text, so key("J") presses the letter J.
    if (found == keys.end()) return add_typed(name, ahead);
    add_one(found->second, "step " + std::to_string(++step_) + " (" + name + ")", ahead);
    return *this;
}

Scenario& Scenario::add_typed(const std::string& utf8_text, bool ahead) {
    // The whole text is converted before the first key is queued, so an unmappable character
    // throws with nothing added. Each byte is its own step: after step 3, "AB" becomes steps 4 and
    // 5.
    for (unsigned char c : cp(utf8_text))
        add_one({c, 0}, "step " + std::to_string(++step_) + " (typing " + utf8_text + ")", ahead);
    return *this;
}

void Scenario::add_one(platform::RawKey key, const std::string& label, bool ahead) {
    if (ahead)
        backend_.add_key_ahead(key, label + " ahead");
    else
        backend_.add_key(key, label);
}

Scenario& Scenario::wait(double seconds) {
    std::ostringstream label;
    label << "step " << ++step_ << " (wait " << seconds << " s)";
    backend_.add_wait(seconds, label.str());
    return *this;
}

Ending Scenario::run(const std::function<void()>& procedure) {
    try {
        procedure();
    } catch (const platform::ScriptExhausted& end) {
        // Set only here, so a later run that finishes leaves the earlier label standing.
        last_step_ = end.last_step;
        return Ending::ScriptExhausted;
    } catch (const ProgramEnded&) {
        // Ending the program by exception counts the same as returning; other exceptions pass
        // through to the test.
        return Ending::Finished;
    }
    return Ending::Finished;
}

// The leading :: picks the global function over this member of the same name.
Ending Scenario::run_program() { return run([] { ::run_program(); }); }

std::string Scenario::row(int r) const {
    std::string text;
    for (int c = 1; c <= 80; ++c) text += static_cast<char>(ch(r, c));
    return cp437::to_utf8(text);
}

std::string Scenario::text(int r, int c, int length) const {
    std::string cells;
    // Cut off at the right edge: column 78 with length 5 gives columns 78 to 80.
    for (int k = c; k < c + length && k <= 80; ++k) cells += static_cast<char>(ch(r, k));
    return cp437::to_utf8(cells);
}

std::string Scenario::rows(int from, int to) const {
    std::string text;
    for (int r = from; r <= to; ++r) text += row(r) + (r < to ? "\n" : "");
    return text;
}

unsigned char Scenario::ch(int r, int c) const {
    // Cells take two bytes, character then attribute, with rows and columns counted from 1: row 8,
    // column 55 is at (7 * 80 + 54) * 2 = 1228, its attribute at 1229.
    return platform::video().memory[static_cast<std::size_t>(((r - 1) * 80 + c - 1) * 2)];
}

unsigned char Scenario::attr(int r, int c) const {
    return platform::video().memory[static_cast<std::size_t>(((r - 1) * 80 + c - 1) * 2 + 1)];
}

std::string Scenario::read(const std::string& relative_path) const {
    std::ifstream in(std::filesystem::path(data_.path()) / relative_path, std::ios::binary);
    // A missing file throws instead of reading as empty, so callers ask exists() first where the
    // file is optional.
    if (!in) throw std::runtime_error("no file " + relative_path);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void Scenario::write(const std::string& relative_path, const std::string& bytes) const {
    const auto path = std::filesystem::path(data_.path()) / relative_path;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the program can open the file
    // right after.
    std::ofstream(path, std::ios::binary) << bytes;
}

bool Scenario::exists(const std::string& relative_path) const {
    return std::filesystem::exists(std::filesystem::path(data_.path()) / relative_path);
}

Scenario& Scenario::as_data_folder() {
    DataFolder = program_folder();
    platform::allow_root(DataFolder);
    return *this;
}

Scenario& Scenario::one_pupil() {
    write("projekte/projekte.dat", "KL2A | Klasse 2a | \r\n");
    write("projekte/KL2A/schueler.dat", "ANNA | Anna Schulz | \r\n");
    write(std::string(kPupilFolder) + "ANNA.der", "0   ");
    return *this;
}

// Sets the login results directly without running the login; DataFolder is left as it was.
Scenario& Scenario::logged_in_as(const std::string& name) {
    platform::allow_root(program_folder());
    PupilName = name;
    LogFilePath = program_folder() + "\\" + name + ".log";
    LoggingActive = 1;
    return *this;
}

std::vector<std::string> Scenario::image_files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(images_.path())) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order; sorting lets tests compare the list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Scenario::program_folder() const { return platform::program_path_of(data_.path()); }

}  // namespace test
