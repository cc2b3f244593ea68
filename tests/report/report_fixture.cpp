// Makes the data folder the class report is tested on: the pupils' logs are
// written by the program itself, a drill, dictations and a cloze text run
// on the headless backend by scripted pupils; only the broken lines of one
// log are put in by hand.
//
//   timbo_report_fixture FOLDER           (FOLDER is made, and must not exist yet)
//   timbo_report_fixture --guide FOLDER   the small class of the guide's example
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "arithmetic/plus_minus_drill.h"
#include "arithmetic/times_table_drill.h"
#include "arithmetic/times_table_tasks.h"
#include "cloze/cloze_module.h"
#include "cloze/cloze_text.h"
#include "cloze/gap_entries.h"
#include "dictation/dictation_module.h"
#include "dictation/dictation_state.h"
#include "config/config.h"
#include "input/line_editor.h"
#include "platform/cp437.h"
#include "pupils/log_writer.h"
#include "state/login_results.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "state/colours.h"
#include "state/folders.h"
#include "support/dictation_fixture.h"
#include "support/drill_pupil.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;

// Ten parts, so that the dictation is graded and the grade logged.
const std::string kTenParts =
    "#Zehn Teile\r\nEins ist da.|Zwei kommt.|Drei geht.|Vier bleibt.|Fünf lacht.|\r\n"
    "Sechs singt.|Sieben springt.|Acht schläft.|Neun liest.|Zehn rennt.|\r\n";

// Five parts: too few for a grade, but a result all the same.
const std::string kFiveParts = "#Fünf Teile\r\nDie Maus.|Sie piept.|Sie läuft.|\r\nSie frisst.|Sie schläft.|\r\n";

const std::string kTiere = "#Tiere im Haus\r\nDer @01 bellt, die Katze ~02.\r\n@01|Katze|@Hund |Maus|\r\n~02|miaut|schnurrt|\r\n";

// A pause is logged after a minute without a key, as in the sample
// configuration; set after each scenario has reset the program's state.
void pause_after_a_minute() { PauseLimit = "60"; }

void fail(const std::string& what) {
    std::fprintf(stderr, "timbo_report_fixture: %s\n", what.c_str());
    std::exit(1);
}

// The multiplication table with the answers to the tasks in `wrong` wrong
// at the first try.
std::string times_table_log(std::initializer_list<int> wrong) {
    test::Scenario scenario;
    test::DrillPupil pupil;
    std::vector<int> wrong_answers(wrong);
    pupil.plan = [wrong_answers](test::Prompt p, int nth) -> std::optional<std::vector<std::string>> {
        if (p == test::Prompt::Answer && std::find(wrong_answers.begin(), wrong_answers.end(), nth) != wrong_answers.end())
            return std::vector<std::string>{"wrong"};
        return std::nullopt;
    };
    reset_times_table_drill();
    pause_after_a_minute();
    platform::install_backend(&pupil);
    scenario.logged_in_as("P");
    if (scenario.run(run_times_table_drill) != test::Ending::Finished) fail("the drill did not end");
    return scenario.read("P.log");
}

// The drill "Plus  bis 20" with the answers to the tasks in `wrong` wrong,
// ended with ESC and J at the answer prompt after `tasks` tasks.
std::string plus_drill_log(int tasks, std::initializer_list<int> wrong) {
    // The pupil reads the task line at row 5, column 9 (" 7 +  5 ="); the
    // explanation after a wrong answer waits for keys, which it gets.
    struct PlusPupil : test::ScriptedPupil<test::Prompt> {
        test::Prompt question_on_screen() const override { return test::prompt_on_screen(); }
        std::vector<std::string> default_keys(test::Prompt) const override { return {" "}; }
        void press(const std::string& token) override {
            if (token != "right" && token != "wrong") return ScriptedPupil::press(token);
            const std::string line = test::screen_bytes(5, 9, 7);
            const int sum = std::stoi(line.substr(0, 2)) + std::stoi(line.substr(5, 2)) + (token == "wrong" ? 1 : 0);
            for (char c : std::to_string(sum)) add_key({static_cast<std::uint8_t>(c), 0}, "answer");
            add_key({13, 0}, "answer");
        }
    };
    test::Scenario scenario;
    PlusPupil pupil;
    std::vector<int> wrong_answers(wrong);
    pupil.plan = [tasks, wrong_answers](test::Prompt p, int nth) -> std::optional<std::vector<std::string>> {
        if (p == test::Prompt::Answer && nth > tasks) return std::vector<std::string>{"ESC"};
        if (p == test::Prompt::Answer)
            return std::vector<std::string>{std::find(wrong_answers.begin(), wrong_answers.end(), nth) != wrong_answers.end() ? "wrong" : "right"};
        if (p == test::Prompt::Confirm) return std::vector<std::string>{"j"};
        return std::nullopt;
    };
    pause_after_a_minute();
    platform::install_backend(&pupil);
    scenario.logged_in_as("P");
    if (scenario.run([] { run_plus_minus_drill(PlusTo20); }) != test::Ending::Finished) fail("the plus drill did not end");
    return scenario.read("P.log");
}

// The multiplication table left after `tasks` tasks as a closed window or
// a lost terminal leaves it: the program ends without a word to the log.
std::string times_table_broken_off(int tasks) {
    test::Scenario scenario;
    test::DrillPupil pupil;
    pupil.plan = [tasks](test::Prompt p, int nth) -> std::optional<std::vector<std::string>> {
        if (p == test::Prompt::Answer && nth > tasks) return std::vector<std::string>{};
        return std::nullopt;
    };
    reset_times_table_drill();
    pause_after_a_minute();
    platform::install_backend(&pupil);
    scenario.logged_in_as("P");
    if (scenario.run(run_times_table_drill) != test::Ending::ScriptExhausted) fail("the drill ended on its own");
    return scenario.read("P.log");
}

// A dictation after a login (so its log begins with the login line).
std::string dictation_log(const test::DictationPupil::Plan& plan, const std::string& name = "ZEHN.DIK",
                          const std::string& text = kTenParts) {
    test::DictationDesk desk;
    pause_after_a_minute();
    desk.run(append_login_separator);
    desk.text_file(name, test::cp(text));
    desk.pupil.plan = plan;
    if (desk.run(run_dictation_module) != test::Ending::Finished) fail("the dictation did not end");
    return desk.log();
}

// The five-part dictation continued after its second part from the
// bookmark, and stopped again during its fourth part.
std::string continued_dictation_log() {
    test::DictationDesk desk;
    pause_after_a_minute();
    desk.text_file("MAUS.DIK", test::cp(kFiveParts));
    desk.scenario.write(test::DictationDesk::kPupils + "ANNA.dab", "\\projekte\\KL2A\\Klasse2\\|MAUS.DIK| 2|");
    BookmarkPath = PupilFolder + "ANNA.dab";
    BookmarkExists = 1;
    desk.pupil.plan = test::plan_of({{{test::Ask::Entry, 2}, {"ESC"}}, {{test::Ask::Confirm, 1}, {"j"}}});
    if (desk.run(continue_dictation) != test::Ending::Finished) fail("the continued dictation did not end");
    return desk.log();
}

// A cloze text of class 2 worked with `keys` (each a key name, or text
// after "type "), ended with option 3.
std::string cloze_run(const std::string& name, const std::string& bytes, const std::vector<std::string>& keys) {
    test::Scenario scenario;
    reset_selection_list();
    reset_text_loader();
    reset_line_editor();
    reset_colour_pairs();
    clear_cloze_tables();
    pause_after_a_minute();
    scenario.logged_in_as("P");
    ProjectFolder = scenario.program_folder() + "\\projekte\\KL2A\\";
    ProjectPathPart = "\\KL2A\\";
    ClassFolder = "Klasse2";
    scenario.write("projekte/KL2A/KLASSE2/" + name, bytes);
    for (const std::string& key : keys) {
        if (key.rfind("type ", 0) == 0) scenario.type(key.substr(5));
        else scenario.key(key);
    }
    scenario.key("ESC").key("3").key(" ");
    if (scenario.run([] { run_cloze_module(); }) != test::Ending::Finished) fail("the cloze text did not end: " + scenario.last_step());
    return scenario.read("P.log");
}

// The cloze text with the typed gap wrong at the first evaluation, which
// opens the correction pass; the gap mended from the answer shown there,
// then ended.
std::string cloze_log() {
    return cloze_run("TIERE.LUE", kTiere, {"Right", "Enter", "type bellt", "Enter", "ESC", "2", "Enter", "Enter"});
}

// A sample cloze text with its answers chosen: `choices` holds, gap by gap,
// how often to press Right in the answer bar (or "type WORD" for a free
// gap); after the first evaluation (option 1 and its message) the pupil
// takes the answers shown in the correction pass.
std::string sample_cloze_log(const std::string& name, const std::vector<std::string>& choices) {
    std::ifstream in(std::string(TIMBO_SAMPLE_DATA) + "/projekte/KL2A/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) fail("no sample text " + name);
    std::vector<std::string> keys;
    for (const std::string& choice : choices) {
        if (choice.rfind("type ", 0) == 0) keys.push_back(choice);
        else keys.insert(keys.end(), static_cast<std::size_t>(std::stoi(choice)), "Right");
        keys.push_back("Enter");
    }
    keys.insert(keys.end(), {"ESC", "1", "Enter", "ESC", "2"});
    keys.insert(keys.end(), choices.size(), "Enter");
    const std::size_t slash = name.find('/');
    return cloze_run(name.substr(slash + 1), bytes, keys);
}

// The line the program writes after a login, on the given day.
std::string login_line(int month, int day) {
    test::Scenario scenario;
    platform::HeadlessBackend clock(8 * 3600, month, day, 2026);
    platform::install_backend(&clock);
    scenario.logged_in_as("P");
    if (scenario.run(append_login_separator) != test::Ending::Finished) fail("no login line");
    return scenario.read("P.log");
}

void put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

// The class the teacher's guide shows timbo-report on: a short dictation
// and a cloze text mended with the answers shown, a short drill and one the
// program's end broke off.
void guide_class(const fs::path& root) {
    put(root / "projekte/projekte.dat", test::cp("KL2A | Klasse 2a | \r\n"));
    put(root / "projekte/KL2A/schueler.dat", test::cp("ANNA | Anna Schulz | \r\nBEN | Ben Kurz | \r\nGast  | Gastlogin |"));
    const fs::path pupils = root / "projekte/KL2A/SCHUELER";
    put(pupils / "ANNA.log", dictation_log(nullptr, "MAUS.DIK", kFiveParts) + cloze_log());
    put(pupils / "BEN.log", login_line(12, 22) + plus_drill_log(8, {3}) + times_table_broken_off(4));
}

// Two sample cloze texts, each with one gap wrong at the first evaluation
// and mended after help: WIESE.LUE (9 gaps: @01 is "ie", the second
// answer; @02 is "i", the first; its third gap is answered "ie") and
// SOMMER.LUE (10 gaps: @01 "ß" third, @02 "ss" second, @03 "s" first, and
// the free gap typed "Fasser" for "Fässer").
void sample_clozes(const fs::path& root) {
    put(root / "projekte/projekte.dat", test::cp("KL2A | Klasse 2a | \r\n"));
    put(root / "projekte/KL2A/schueler.dat", test::cp("P | Proben | \r\n"));
    put(root / "projekte/KL2A/SCHUELER/P.log",
        login_line(12, 22) + sample_cloze_log("KLASSE3/WIESE.LUE", {"1", "1", "1", "0", "1", "1", "0", "1", "1"}) +
            sample_cloze_log("KLASSE4/SOMMER.LUE", {"2", "2", "1", "1", "2", "1", "type Fasser", "0", "2", "2"}));
}

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    const bool guide = mode == "--guide";
    if (mode == "--samples" && !fs::exists(argv[2])) {
        sample_clozes(argv[2]);
        return 0;
    }
    if (argc != 2 && !guide) fail("usage: timbo_report_fixture [--guide | --samples] FOLDER");
    const fs::path root = argv[argc - 1];
    if (fs::exists(root)) fail(root.string() + " exists already");
    if (guide) {
        guide_class(root);
        std::printf("%s\n", root.string().c_str());
        return 0;
    }

    // Descriptions with what a spreadsheet and a page must keep apart:
    // commas, quotes, umlauts, and HTML's own characters.
    put(root / "projekte/projekte.dat", test::cp("KL2A | Klasse 2a, Frau \"Roth\" | \r\nKL3B | Klasse 3b <Förder> & mehr | \r\n"));
    put(root / "projekte/KL2A/schueler.dat",
        test::cp("OEZ | Özdemir, Can \"Cani\" | \r\nANNA | Anna Schulz | \r\nLEA | Lea Weiß | \r\nBEN | Ben Kurz | \r\n"
                 "Gast  | Gastlogin |"));
    // A name that can be no file name: its log is reported unreadable.
    put(root / "projekte/KL3B/schueler.dat", test::cp("MAX | Max Müller | \r\nX/Y | kein Dateiname | \r\n"));

    const fs::path kl2a = root / "projekte/KL2A/SCHUELER";
    // ANNA: a graded dictation with one wrong part, the multiplication
    // table with two wrong answers, a cloze text in three passes.
    const auto one_wrong = test::plan_of({{{test::Ask::Entry, 4}, {"Vier bleib.", "Enter"}}});
    put(kl2a / "ANNA.log", login_line(12, 21) + times_table_log({1}) +
                               dictation_log(one_wrong) + times_table_log({3, 10}) + cloze_log());
    // OEZ: a dictation stopped during part 4, with a long wait before it.
    const auto stopped = test::plan_of({{{test::Ask::Entry, 2}, {"wait 400", "Zwei kommt.", "Enter"}},
                                        {{test::Ask::Entry, 4}, {"ESC"}},
                                        {{test::Ask::Confirm, 1}, {"j"}}});
    put(kl2a / "OEZ.log", dictation_log(stopped));
    // BEN: the short runs, each to its own end: a five-part dictation, a
    // drill of 8 tasks, the multiplication table broken off by the
    // program's end, the dictation continued and stopped again.
    put(kl2a / "BEN.log", dictation_log(nullptr, "MAUS.DIK", kFiveParts) + plus_drill_log(8, {3}) +
                              times_table_broken_off(4) + continued_dictation_log());
    // A pupil taken off the list leaves a log behind.
    put(kl2a / "ALT.log", times_table_log({}));
    fs::create_directories(root / "projekte/KL2A/KLASSE2");
    fs::create_directories(root / "projekte/KL3B/SCHUELER");

    // MAX: a record torn off in the middle of the log, and a line that is
    // no record, between whole records of the program.
    const std::string whole = times_table_log({5});
    const std::size_t cut = 77;  // after the first record, "Beginn"
    const std::string torn = whole.substr(cut, 30);
    const std::string foreign = std::string("Notiz: bitte wiederholen") + std::string(51, ' ') + "\r\n";
    put(root / "projekte/KL3B/SCHUELER/MAX.log", whole.substr(0, cut) + torn + foreign + whole.substr(cut));
    std::printf("%s\n", root.string().c_str());
    return 0;
}
