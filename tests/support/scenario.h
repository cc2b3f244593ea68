// Runs the program, or one procedure of it, on the headless backend with a
// script of keys and waits, in a temporary data folder, and reads back the
// screen and the files.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/private_folder.h"

namespace test {

// How a run ended: the program wanted a key the script did not have, or
// the procedure returned (the program ended with "Beenden").
enum class Ending { ScriptExhausted, Finished };

class Scenario {
public:
    Scenario();
    ~Scenario();

    // Script. Key names: "ESC", "Enter", "TAB", "Backspace", "Shift+TAB",
    // "Left", "Right", "Up", "Down", "Home", "End", "Delete", "F1", "F2",
    // "F3", "F5", "F10"; anything else is typed as its characters (UTF-8 in the
    // test source, CP437 on the keyboard).
    Scenario& key(const std::string& name);
    Scenario& type(const std::string& utf8_text);
    Scenario& wait(double seconds);
    // Keys typed ahead: in the keyboard buffer as soon as the steps before
    // them are over, also while the program is busy, so that discarding
    // the waiting keys drops them.
    Scenario& key_ahead(const std::string& name);
    Scenario& type_ahead(const std::string& utf8_text);

    // Runs the whole program from its start, or just one procedure.
    Ending run_program();
    Ending run(const std::function<void()>& procedure);
    const std::string& last_step() const { return last_step_; }

    // The screen: a row as UTF-8 text, a cell's CP437 character and attribute.
    std::string row(int r) const;
    std::string rows(int from, int to) const;  // rows joined with "\n"
    std::string text(int r, int c, int length) const;  // cells c .. c + length - 1
    unsigned char ch(int r, int c) const;
    unsigned char attr(int r, int c) const;

    // Files: host paths in the data folder and in the image folder.
    const std::string& data_folder() const { return data_.path(); }
    const std::string& image_folder() const { return images_.path(); }
    std::string read(const std::string& relative_path) const;
    void write(const std::string& relative_path, const std::string& bytes) const;
    bool exists(const std::string& relative_path) const;

    // Makes the scenario's folder the program's DataFolder, as the start-up
    // does, for procedures run on their own.
    Scenario& as_data_folder();

    // A data folder with one project KL2A and its one pupil ANNA, who has
    // logged in before and has no errors: the login needs no key and asks
    // nothing. ANNA's files lie in kPupilFolder.
    Scenario& one_pupil();
    static constexpr const char* kPupilFolder = "projekte/KL2A/SCHUELER/";

    // The pupil name is logged in for a procedure run on its own, logging
    // on, the log "<name>.log" directly in the scenario's folder.
    Scenario& logged_in_as(const std::string& name);
    std::vector<std::string> image_files() const;

    platform::HeadlessBackend& backend() { return backend_; }
    // The data folder in the program's path form ("C:\tmp\...").
    std::string program_folder() const;

private:
    Scenario& add_keys(const std::string& name, bool ahead);
    Scenario& add_typed(const std::string& utf8_text, bool ahead);
    void add_one(platform::RawKey key, const std::string& label, bool ahead);

    platform::PrivateFolder data_;
    platform::PrivateFolder images_;
    platform::HeadlessBackend backend_;
    std::string previous_folder_;
    std::string last_step_;
    int step_ = 0;
};

// A literal UTF-8 text as the CP437 bytes the program holds.
std::string cp(const std::string& utf8_text);

}  // namespace test
