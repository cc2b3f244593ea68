// The real program on a pseudo terminal, ended by signals in idle, with a
// window open and in a drill: afterwards the terminal is sane again (stty),
// the alternate screen is left and no image folder is left behind. Also a
// closed terminal window (the hangup twice), signals that change nothing,
// and a terminal that cannot show the screen.
//
// Each run starts a shell on the pty that runs the program in a copy of the
// sample data with its own temporary folder, then prints the exit status,
// `stty -a` and the number of entries left in the temporary folder.
#include <gtest/gtest.h>

#include <dirent.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kEnterAlternateScreen = "\x1b[?1049h";
constexpr const char* kLeaveAlternateScreen = "\x1b[?1049l";
constexpr const char* kDone = "run-finished";

// What the user is doing when the signal comes.
enum class Place { Idle, Window, Drill };

const char* place_name(Place p) {
    switch (p) {
        case Place::Idle: return "idle";
        case Place::Window: return "window";
        case Place::Drill: return "drill";
    }
    return "?";
}

class ProgramRun {
public:
    // before: shell commands run before the program (a limit for it).
    explicit ProgramRun(const std::string& term = "xterm-256color", const std::string& before = "") {
        root_ = fs::temp_directory_path() / ("timbo-exit-" + std::to_string(getpid()) + "-" + std::to_string(++runs_));
        fs::remove_all(root_);
        fs::create_directories(root_ / "tmp");
        fs::copy(TIMBO_SAMPLE_DATA, root_ / "data", fs::copy_options::recursive);

        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        shell_ = forkpty(&master_, nullptr, nullptr, &size);
        if (shell_ == 0) {
            if (chdir((root_ / "data").c_str()) != 0) _exit(2);
            setenv("TERM", term.c_str(), 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
            setenv("TIMBO", TIMBO_BINARY, 1);
            const std::string script = before + "\"$TIMBO\"; echo \"status=$?\"; stty -a; " +
                                       "echo \"left=$(ls -A \"$TMPDIR\" | wc -l)\"; echo " + kDone;
            execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~ProgramRun() {
        if (shell_ > 0) {
            kill(shell_, SIGKILL);
            waitpid(shell_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Reads what the terminal gets until the text has come (true) or the
    // time is up.
    bool wait_for(const std::string& text, double seconds = 10) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        std::size_t from = seen_from_;
        while (output_.find(text, from) == std::string::npos) {
            if (Clock::now() > end || !read_some(50)) return false;
        }
        seen_from_ = output_.find(text, from) + text.size();
        return true;
    }

    void type(const std::string& keys) {
        if (write(master_, keys.data(), keys.size()) < 0) ADD_FAILURE() << "writing to the pty";
    }

    // The program itself: the shell's child.
    pid_t program() const {
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            std::getline(stat, line);
            const auto close_paren = line.rfind(')');
            if (close_paren == std::string::npos) continue;
            std::istringstream rest(line.substr(close_paren + 2));
            char state = 0;
            pid_t parent = 0;
            rest >> state >> parent;
            if (parent == shell_) return static_cast<pid_t>(std::stoi(name));
        }
        return -1;
    }

    // The logo, the project, the pupil and (at the first login) the greeting.
    bool log_in() {
        if (!wait_for("Beliebige Taste")) return false;
        type("\r");
        if (!wait_for("Projekte.Dat")) return false;
        type("\r");
        if (!wait_for("ler.Dat")) return false;
        type("\r");
        for (;;) {
            if (wait_for("aktiviert Men", 0.5)) return true;
            if (output_.find("Na dann mal los") == std::string::npos) return wait_for("aktiviert Men");
            type("\r");
        }
    }

    bool go_to(Place place) {
        if (!log_in()) return false;
        switch (place) {
            case Place::Idle: return true;
            case Place::Window:  // Programm, Info: the title window waits for a key
                type("\x1b");
                if (!wait_for("ESC beendet")) return false;
                type("P");
                if (!wait_for("euanmelden")) return false;
                type("I");
                return wait_for("TIMBO v0.9");
            case Place::Drill:  // Rechnen, Kleines Einmaleins: the first task
                type("\x1b");
                if (!wait_for("ESC beendet")) return false;
                type("R");
                if (!wait_for("Einmaleins")) return false;
                type("K");
                return wait_for("beendet Eingabe");
        }
        return false;
    }

    // Waits for the shell's report after the program ended.
    bool finished() { return wait_for(kDone, 10); }

    const std::string& output() const { return output_; }

    std::string value_of(const std::string& key) const {
        const auto at = output_.rfind(key + "=");
        if (at == std::string::npos) return "?";
        const auto end = output_.find_first_of("\r\n", at);
        return output_.substr(at + key.size() + 1, end - at - key.size() - 1);
    }

    // The modes a shell needs that the program switches off, each as stty
    // names it; a leading "-" means the mode is off.
    std::string modes_off() const {
        const auto at = output_.rfind("status=");
        std::istringstream words(at == std::string::npos ? "" : output_.substr(at));
        std::string word, off;
        while (words >> word)
            for (const char* mode : {"icanon", "echo", "isig", "iexten", "icrnl", "ixon", "opost", "onlcr"})
                if (word == std::string("-") + mode) off += word + " ";
        return off;
    }

    bool left_alternate_screen() const {
        const auto entered = output_.rfind(kEnterAlternateScreen);
        return entered == std::string::npos || output_.find(kLeaveAlternateScreen, entered) != std::string::npos;
    }

private:
    bool read_some(int timeout_ms) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, timeout_ms) <= 0) return true;
        char buf[4096];
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) return false;  // the shell is gone
        output_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    static inline int runs_ = 0;
    fs::path root_;
    int master_ = -1;
    pid_t shell_ = -1;
    std::string output_;
    std::size_t seen_from_ = 0;
};

struct SignalCase {
    const char* name;
    int sig;
    int status;  // the program's exit status as the shell gives it
};

// The ending signals end the program in order and then with 128 + the
// signal's number, as the shell reports a program killed by it; crash
// signals clean up and then die by the signal (the same status). One test
// a signal, so that they run side by side.
const SignalCase kSignalCases[] = {
    {"TERM", SIGTERM, 143}, {"INT", SIGINT, 130},   {"HUP", SIGHUP, 129},
    {"QUIT", SIGQUIT, 131}, {"USR1", SIGUSR1, 138}, {"USR2", SIGUSR2, 140},
    {"ALRM", SIGALRM, 142}, {"SEGV", SIGSEGV, 128 + SIGSEGV}, {"ABRT", SIGABRT, 128 + SIGABRT},
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << "SIG" << c.name; }

class ProgramEndsBy : public testing::TestWithParam<SignalCase> {};

TEST_P(ProgramEndsBy, SignalInIdleInAWindowAndInADrill) {
    const SignalCase& c = GetParam();
    for (Place place : {Place::Idle, Place::Window, Place::Drill}) {
        SCOPED_TRACE(std::string(strsignal(c.sig)) + " in " + place_name(place));
        ProgramRun run;
        ASSERT_TRUE(run.go_to(place)) << run.output().substr(run.output().size() > 2000 ? run.output().size() - 2000 : 0);
        const pid_t program = run.program();
        ASSERT_GT(program, 0);
        kill(program, c.sig);
        ASSERT_TRUE(run.finished());
        EXPECT_EQ(run.value_of("status"), std::to_string(c.status));
        EXPECT_EQ(run.modes_off(), "") << "stty is not sane";
        EXPECT_TRUE(run.left_alternate_screen());
        EXPECT_EQ(run.value_of("left"), "0") << "the image folder stays in the temporary folder";
    }
}

INSTANTIATE_TEST_SUITE_P(Every, ProgramEndsBy, testing::ValuesIn(kSignalCases),
                         [](const testing::TestParamInfo<SignalCase>& info) { return std::string("SIG") + info.param.name; });

}  // namespace

// Closing the terminal window: the hangup comes from the shell and from the
// kernel, and the second one must not turn the ordinary end into a crash.
TEST(ProgramExit, TheHangupTwiceIsAnOrdinaryEnd) {
    for (Place place : {Place::Idle, Place::Window}) {
        SCOPED_TRACE(place_name(place));
        ProgramRun run;
        ASSERT_TRUE(run.go_to(place));
        const pid_t program = run.program();
        ASSERT_GT(program, 0);
        // The second a moment later: sent at once, the two would merge into
        // one pending signal.
        kill(program, SIGHUP);
        usleep(1000);
        kill(program, SIGHUP);
        ASSERT_TRUE(run.finished());
        EXPECT_EQ(run.value_of("status"), "129");
        EXPECT_EQ(run.modes_off(), "");
        EXPECT_TRUE(run.left_alternate_screen());
        EXPECT_EQ(run.value_of("left"), "0");
    }
}

// A broken pipe and a file-size limit come back as errors of the writing
// call; the signals themselves change nothing.
TEST(ProgramExit, PipeAndFileSizeSignalsChangeNothing) {
    ProgramRun run;
    ASSERT_TRUE(run.go_to(Place::Idle));
    const pid_t program = run.program();
    kill(program, SIGPIPE);
    kill(program, SIGXFSZ);
    run.type("\x1b");
    EXPECT_TRUE(run.wait_for("ESC beendet", 5)) << "the program no longer answers";
    EXPECT_EQ(run.program(), program);
    kill(program, SIGTERM);
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.value_of("status"), "143");
}

TEST(ProgramExit, ATerminalWithoutCursorAddressingIsRefused) {
    for (const char* term : {"dumb", "no-such-terminal"}) {
        SCOPED_TRACE(term);
        ProgramRun run(term);
        ASSERT_TRUE(run.finished());
        EXPECT_EQ(run.value_of("status"), "1");
        EXPECT_NE(run.output().find("TIMBO braucht ein Terminal mit Cursorsteuerung"), std::string::npos)
            << run.output();
        EXPECT_EQ(run.output().find(kEnterAlternateScreen), std::string::npos) << "the screen was switched";
        EXPECT_EQ(run.value_of("left"), "0");
    }
}

// The ends a pupil makes: "Beenden" (0) and Ctrl+C (130, as SIGINT).
TEST(ProgramExit, BeendenAndControlC) {
    struct Case {
        const char* name;
        int status;
    };
    for (const Case& c : {Case{"Beenden", 0}, Case{"Ctrl+C", 130}}) {
        SCOPED_TRACE(c.name);
        ProgramRun run;
        ASSERT_TRUE(run.go_to(Place::Idle));
        if (c.status == 0) {
            run.type("\x1b");
            ASSERT_TRUE(run.wait_for("ESC beendet"));
            run.type("P");
            ASSERT_TRUE(run.wait_for("euanmelden"));
            run.type("B");
            ASSERT_TRUE(run.wait_for("TIMBO v0.9"));
            run.type("x");
        } else {
            run.type("\x03");
        }
        ASSERT_TRUE(run.finished());
        EXPECT_EQ(run.value_of("status"), std::to_string(c.status));
        EXPECT_EQ(run.modes_off(), "");
        EXPECT_EQ(run.value_of("left"), "0");
    }
}

// A file-size limit too small for the screen images ends the start-up with
// the error trap's own German words, not the system's English ones.
TEST(ProgramExit, AFileSizeLimitAtTheStartEndsInGerman) {
    ProgramRun run("xterm-256color", "ulimit -f 4; ");
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.value_of("status"), "1");
    EXPECT_NE(run.output().find("TIMBO beendet: Kann nicht speichern. Platte ist voll!"), std::string::npos)
        << run.output();
    EXPECT_EQ(run.output().find("File too large"), std::string::npos) << run.output();
    EXPECT_EQ(run.value_of("left"), "0");
}
