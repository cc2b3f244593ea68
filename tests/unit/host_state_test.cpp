// What the real backends keep for the user outside the data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <fstream>

#include "platform/host_state.h"
#include "platform/private_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts it back.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, since setenv may overwrite the storage getenv
        // points to. The comma keeps both assignments under the if, so had_ tells a variable that
        // was unset from one that was empty.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvironmentValue() { had_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// The computer's name as the file name holds it.
std::string computer() {
    // One byte less than the array is offered: gethostname need not end a cut name with a zero,
    // and the last zero here then does.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    std::string safe = name;
    // A name such as "pc.local" becomes "pc_local". The cast matters because isalnum is undefined
    // for negative char values.
    for (char& c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    return safe;
}

TEST(HostState, KeptPerUserAndComputerInTheStateFolder) {
    platform::PrivateFolder home;
    // XDG_STATE_HOME when it is an absolute folder, else below HOME.
    struct Case { std::optional<std::string> state_home; std::string folder; };
    // The cases share one home folder, so the third writes over the file the second left.
    for (const Case& c : std::vector<Case>{{home.path() + "/STATE", home.path() + "/STATE/timbo"},
                                           {std::nullopt, home.path() + "/.local/state/timbo"},
                                           {"relativ", home.path() + "/.local/state/timbo"}}) {
        SCOPED_TRACE(c.folder);
        EnvironmentValue home_value("HOME", home.path().c_str());
        EnvironmentValue state_value("XDG_STATE_HOME", c.state_home ? c.state_home->c_str() : nullptr);
        platform::host_keep_text("service-code", "falsch 2\n");
        const std::string file = c.folder + "/service-code." + computer();
        ASSERT_TRUE(fs::exists(file)) << file;
        // The mask leaves the nine read, write and execute bits: 0600 for the file here, 0700 for
        // its folder below.
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fs::status(c.folder).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(platform::host_kept_text("service-code"), "falsch 2\n");
        EXPECT_EQ(platform::host_kept_text("anderes"), "");
        for (const auto& entry : fs::directory_iterator(c.folder))
            EXPECT_EQ(entry.path().filename().string().find(".neu-"), std::string::npos) << "a temporary file stayed";
    }
}

// Where nothing can be written, the text lasts for the run at least.
TEST(HostState, KeptForTheRunWhereItCannotBeWritten) {
    platform::PrivateFolder home;
    // A plain file as HOME makes creating folders below it fail even for root, whom mere
    // permissions would not stop.
    std::ofstream(home.path() + "/datei") << "kein Ordner";
    EnvironmentValue home_value("HOME", (home.path() + "/datei").c_str());
    EnvironmentValue state_value("XDG_STATE_HOME", nullptr);
    platform::host_keep_text("service-code", "falsch 1\n");
    EXPECT_EQ(platform::host_kept_text("service-code"), "falsch 1\n");
    // A second guard on the same variable: it is destroyed first and puts the file path back, then
    // home_value restores the value from before the test.
    EnvironmentValue home_later("HOME", home.path().c_str());
    platform::host_keep_text("service-code", "falsch 0\n");
    // The text differs from the one kept before, so an old text still held from the failed write
    // would show.
    EXPECT_EQ(platform::host_kept_text("service-code"), "falsch 0\n") << "written now, and read from the file";
    EXPECT_TRUE(fs::exists(home.path() + "/.local/state/timbo/service-code." + computer()));
}

}  // namespace
