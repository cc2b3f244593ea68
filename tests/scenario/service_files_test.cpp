// The list files of the service functions under faults and concurrent
// writers: a list is old or new, never half, and no entry is lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/file_faults.h"
#include "platform/files.h"
#include "state/login_results.h"
#include "pupils/project_service.h"
#include "state/folders.h"
#include "support/data_tree.h"
#include "support/scenario.h"
#include "support/service_teacher.h"

namespace {

using test::tree_of;


std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The names of a list file, in the order they stand.
std::vector<std::string> names_in(const std::string& list) {
    std::vector<std::string> names;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        std::string name = line.substr(0, line.find('|'));
        name.erase(name.find_last_not_of(' ') + 1);
        names.push_back(name);
    }
    return names;
}

// --- concurrent writers -------------------------------------------------

// Two teachers on one shared folder, as two processes: one adds 25 pupils,
// the other deletes the 20 that were there, each deletion asked and
// confirmed, all at the same time. ZOE stays, so the last pupil is never
// among the deleted.
TEST(ServiceLists, ConcurrentWritersLoseNoEntry) {
    test::Scenario scenario;
    scenario.as_data_folder();
    std::string list = "ZOE | bleibt | \r\n";
    for (int i = 1; i <= 20; ++i) list += "G" + two_digits(i) + " | alt | \r\n";
    scenario.write("projekte/KL2A/schueler.dat", list);
    ProjectName = "KL2A";
    ProjectFolder = DataFolder + "\\projekte\\KL2A\\";

    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const auto teacher = [&](const std::function<void()>& script, const std::function<void()>& work) {
        const pid_t pid = fork();
        if (pid != 0) return pid;
        close(go[1]);
        char c;
        while (read(go[0], &c, 1) < 0 && errno == EINTR) {
        }
        // Each workstation keeps its screen images in a folder of its own,
        // as every run of the program does.
        char images[] = "/tmp/teacher-images-XXXXXX";
        if (mkdtemp(images) == nullptr) _exit(1);
        platform::set_image_folder(images);
        script();
        const bool done = scenario.run(work) == test::Ending::Finished;
        std::error_code ignored;
        std::filesystem::remove_all(images, ignored);
        _exit(done ? 0 : 1);  // no destructors: the data folder belongs to the parent
    };
    const pid_t adder = teacher(
        [&] {
            for (int i = 1; i <= 25; ++i) scenario.type("A" + two_digits(i)).key("Enter").type("neu").key("Enter");
            scenario.key("ESC");
        },
        new_pupil);
    const pid_t deleter = teacher(
        [&] {
            for (int i = 1; i <= 20; ++i) scenario.key("G").key("Enter").key("J");  // the first G left
        },
        [] {
            for (int i = 1; i <= 20; ++i) delete_pupil();
        });
    ASSERT_GT(adder, 0);
    ASSERT_GT(deleter, 0);
    close(go[0]);
    close(go[1]);  // both start now
    for (const pid_t pid : {adder, deleter}) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a teacher's script did not run through";
    }
    const std::vector<std::string> names = names_in(scenario.read("projekte/KL2A/schueler.dat"));
    std::set<std::string> expected{"ZOE"};
    for (int i = 1; i <= 25; ++i) expected.insert("A" + two_digits(i));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    EXPECT_EQ(names.size(), 26u) << "every pupil once";
}

// --- faults ------------------------------------------------------------

// The program with KL2A and its pupils ANNA and GAST, the login's keys,
// service mode switched on with the code of the window.
class ServiceFaults : public ::testing::Test {
protected:
    void SetUp() override { code = test::code_for_run([this](test::Scenario& s) { to_window(s); }); }

    std::string pupils = "ANNA | Anna Schulz | \r\nGast  | Gastlogin |";
    std::string code;

    void to_window(test::Scenario& s) const {
        test::started_for_service(s);
        s.write("projekte/KL2A/schueler.dat", pupils);
        s.key("Enter");  // ANNA
        s.key("ESC").key("P").key("E");
    }
    void service_on(test::Scenario& s) const {
        to_window(s);
        s.type("x" + code + "x").key("Enter");
    }
    static bool row_shows(const test::Scenario& s, int r, const std::string& text) {
        return s.row(r).find(text) != std::string::npos;
    }
};

struct Fault {
    int host_errno;
    std::string path_part;  // the first operation on a path holding this fails
    std::string message;    // the error trap's first message
    int messages;           // boxes the trap shows
};

std::string fault_name(const Fault& f) { return f.path_part + " errno " + std::to_string(f.host_errno); }

// Runs the program; the fault is armed once the first steps_before_fault
// steps of the script have been used.
void run_with_fault(test::Scenario& s, std::size_t steps_before_fault, const Fault& fault) {
    test::KeyHook hook(s.backend());
    hook.at(s.backend().steps_left() - steps_before_fault,
            [&] { platform::inject_failure_once(fault.host_errno, fault.path_part); });
    s.run_program();
}

TEST_F(ServiceFaults, AddingAPupilLeavesTheListOldAndTheTrapReturnsToIdle) {
    const std::string added = "EVA | Eva Roth | \r\n" + pupils;
    for (const Fault& fault : std::vector<Fault>{
             {EIO, "schueler.lck", "Datei defekt!", 1},            // opening the lock
             {EACCES, "KL2A/schueler.dat", "Dieser Zugang hat kein Leserecht dafür.", 1},  // reading the list under the lock
             // The folder lets nobody make the new list's file.
             {EACCES, ".schueler.dat.tmp", "Dafür braucht es eine neue Datei im selben Ordner,", 1},
             {ENOSPC, ".schueler.dat.tmp", "Platte ist voll!", 1},  // the new list's file
             {ENOENT, "KL2A/schueler.dat", "Kann Ordner nicht finden!", 2},
         }) {
        SCOPED_TRACE(fault_name(fault));
        test::Scenario s;
        service_on(s);
        s.key("ESC").key("S").key("S").type("EVA").key("Enter").type("Eva Roth").key("Enter");
        const std::size_t before_fault = s.backend().steps_left();
        for (int k = 0; k < fault.messages; ++k) s.key("x");
        // Once more, now without a fault: the lock was given back.
        s.key("ESC").key("S").key("S").type("EVA").key("Enter").type("Eva Roth").key("Enter").key("ESC");
        run_with_fault(s, before_fault, fault);
        EXPECT_EQ(s.read("projekte/KL2A/schueler.dat"), added) << "added on the second try only";
        EXPECT_EQ(s.text(25, 1, 21), "   ESC aktiviert Menü");

        test::Scenario trap;
        service_on(trap);
        trap.key("ESC").key("S").key("S").type("EVA").key("Enter").type("Eva Roth").key("Enter");
        run_with_fault(trap, trap.backend().steps_left(), fault);
        EXPECT_TRUE(row_shows(trap, 12, fault.message)) << trap.row(12);
        EXPECT_EQ(trap.read("projekte/KL2A/schueler.dat"), pupils) << "the old list, whole";
        const auto tree = tree_of(trap.data_folder() + "/projekte/KL2A");
        for (const auto& [name, content] : tree) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

TEST_F(ServiceFaults, DeletingAPupilLeavesTheListOldOrNew) {
    const std::string deleted = "GAST     | Gastlogin" + std::string(46, ' ') + " | \r\n";
    for (const Fault& fault : std::vector<Fault>{
             {EIO, "schueler.lck", "Datei defekt!", 1},
             {EIO, "KL2A/schueler.dat", "Datei defekt!", 1},  // reading the list again under the lock
             {ENOSPC, ".schueler.dat.tmp", "Platte ist voll!", 1},
         }) {
        SCOPED_TRACE(fault_name(fault));
        test::Scenario s;
        service_on(s);
        s.key("ESC").key("S").key("C").key("Enter").key("J");  // ANNA, GAST: ANNA
        const std::size_t before_fault = s.backend().steps_left();
        for (int k = 0; k < fault.messages; ++k) s.key("x");
        s.key("ESC").key("S").key("C").key("Enter").key("J");
        run_with_fault(s, before_fault, fault);
        EXPECT_EQ(s.read("projekte/KL2A/schueler.dat"), deleted) << "deleted on the second try";

        test::Scenario trap;
        service_on(trap);
        trap.key("ESC").key("S").key("C").key("Enter").key("J");
        run_with_fault(trap, trap.backend().steps_left(), fault);
        EXPECT_TRUE(row_shows(trap, 12, fault.message)) << trap.row(12);
        EXPECT_EQ(trap.read("projekte/KL2A/schueler.dat"), pupils);
    }
}

// A new project is made whole or not at all: a failure at each file
// operation of "Neues Projekt" in turn leaves either no project folder or
// the whole tree, and "Neues Projekt" again completes what is missing.
TEST(NewProjectFaults, AFailureAtEachStepLeavesNothingOrTheWholeTree) {
    const std::string projects = "KL2A | Klasse 2a | \r\n";
    const std::map<std::string, std::string> whole{{"KLASSE2", "/"}, {"KLASSE3", "/"}, {"KLASSE4", "/"}, {"SCHUELER", "/"},
                                                   {"schueler.dat", "Gast  | Gastlogin |"}};
    const auto project_tree = [](const test::Scenario& s) {
        return s.exists("projekte/KL3C") ? tree_of(s.data_folder() + "/projekte/KL3C", true)
                                         : std::map<std::string, std::string>{};
    };
    const auto new_kl3c = [](test::Scenario& s) {
        s.type("KL3C").key("Enter").type("Klasse 3c").key("Enter").key("x").key("x");
        try {
            s.run(new_project);
        } catch (const platform::FileError&) {
            // What the error trap would report; the files are the point here.
        }
    };
    int failed_steps = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("failure at file operation " + std::to_string(step));
        test::Scenario s;
        s.as_data_folder();
        s.write("projekte/projekte.dat", projects);
        // Every operation on the projects' folder; the screen images lie elsewhere.
        platform::inject_failure_at(step, ENOSPC, "/projekte");
        new_kl3c(s);
        if (platform::injected_failure_pending()) {
            platform::inject_failure_at(0, 0);
            break;  // every operation had its turn
        }
        ++failed_steps;
        const auto tree = project_tree(s);
        EXPECT_TRUE(tree.empty() || tree == whole) << "a half-made project folder";
        const std::string list = s.read("projekte/projekte.dat");
        EXPECT_TRUE(list == projects || (list == "KL3C | Klasse 3c | \r\n" + projects && tree == whole)) << list;

        s.backend().clear_script();
        new_kl3c(s);
        EXPECT_EQ(project_tree(s), whole);
        EXPECT_EQ(s.read("projekte/projekte.dat"), "KL3C | Klasse 3c | \r\n" + projects) << "listed once";
        for (const auto& [name, content] : tree_of(s.data_folder()))
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
    EXPECT_GE(failed_steps, 10) << "the steps of a new project were not all reached";
}

// Writing the new list itself fails half-way (the file size limit of the
// process stands in for a full disk): the half-written file never takes
// the list's name.
TEST_F(ServiceFaults, AHalfWrittenListNeverReplacesTheOldOne) {
    pupils = "ANNA     | Anna Schulz" + std::string(44, ' ') + " | \r\n";
    for (int i = 1; i < 150; ++i) pupils += "P" + two_digits(i / 100) + two_digits(i % 100) + "    | " + std::string(55, 'x') + " | \r\n";
    ASSERT_GT(pupils.size(), 10000u);  // more than the limit below
    code = test::code_for_run([this](test::Scenario& s) { to_window(s); });

    test::Scenario s;
    service_on(s);
    s.key("ESC").key("S").key("S").type("EVA").key("Enter").type("Eva Roth").key("Enter");
    struct rlimit old_limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    const auto old_signal = signal(SIGXFSZ, SIG_IGN);
    {
        test::KeyHook hook(s.backend());
        hook.at(0, [] {
            // Above a screen image (8008 bytes), below the new list.
            struct rlimit limit {10000, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        s.run_program();
    }
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_signal);
    EXPECT_TRUE(row_shows(s, 12, "Kann nicht speichern. Platte ist voll!")) << s.row(12);
    EXPECT_EQ(s.read("projekte/KL2A/schueler.dat"), pupils);
    for (const auto& [name, content] : tree_of(s.data_folder())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

}  // namespace
