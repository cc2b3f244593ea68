// The file layer under a school's permissions and with names that are no
// regular file: readers need no write permission and make nothing, writers
// name what they were refused, and a FIFO, folder, socket or device is
// refused without being read or waited on.
//
// The tests run as root, which ignores file modes; the cases that depend
// on them run in a child process that has taken the ids of "nobody".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/file_faults.h"
#include "platform/files.h"
#include "support/file_fixture.h"

namespace fs = std::filesystem;
using platform::Access;
using platform::FileError;
using platform::Refusal;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

const char* name_of(Refusal r) {
    switch (r) {
        case Refusal::none: return "none";
        case Refusal::outside: return "outside";
        case Refusal::not_a_file: return "not_a_file";
        case Refusal::read_refused: return "read_refused";
        case Refusal::write_refused: return "write_refused";
        case Refusal::create_refused: return "create_refused";
        case Refusal::replace_refused: return "replace_refused";
        case Refusal::delete_refused: return "delete_refused";
        case Refusal::folder_refused: return "folder_refused";
        case Refusal::lock_held: return "lock_held";
    }
    return "?";
}

// What a call ended with: "ok", or the refusal and the number.
std::string outcome(const std::function<void()>& call) {
    try {
        call();
    } catch (const FileError& e) {
        return std::string(name_of(e.refusal)) + " " + std::to_string(e.number);
    }
    return "ok";
}

// A call and what it should end with.
struct Case {
    const char* what;
    std::function<void()> call;
    std::string outcome;
};

// Runs the call in a child process with the ids of "nobody" and hands back
// what it returned (at most a few hundred bytes).
std::string as_nobody(const std::function<std::string()>& call) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        std::string result = "could not drop privileges";
        if (::setgroups(0, nullptr) == 0 && ::setresgid(kNoGroup, kNoGroup, kNoGroup) == 0 &&
            ::setresuid(kNobody, kNobody, kNobody) == 0)
            result = call();
        (void)!::write(out[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    ::waitpid(pid, nullptr, 0);
    return result;
}

class FileKinds : public test::FilesFixture {
protected:
    // The fixture's folders are root's and closed to others: open them for
    // reading and searching, as a school's share is.
    void open_tree_for_others() const {
        for (const std::string& folder : {outer, root}) fs::permissions(folder, fs::perms(0755));
    }
    void make_with_mode(const std::string& relative, const std::string& content, fs::perms mode) const {
        make_file(relative, content);
        fs::permissions(root + "/" + relative, mode);
    }
};

TEST_F(FileKinds, NamesThatAreNoRegularFileAreRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo((root + "/FIFO.DIK").c_str(), 0666), 0);
    fs::create_directory(root + "/ORDNER.LUE");
    fs::create_symlink("/dev/null", root + "/NULL.LOG");
    platform::allow_root("C:\\dev");  // the device may be reached; it is still no file
    const int sock = test::bound_socket(root + "/SOCK.DAT");
    ASSERT_GE(sock, 0);
    const auto before = snapshot();

    using namespace platform;
    for (const char* name : {"fifo.dik", "ORDNER.LUE", "null.log", "sock.dat"}) {
        SCOPED_TRACE(name);
        const std::string path = prog(name);
        // A FIFO without a writer would hang an open for reading, and a
        // read from one would wait for ever: each of these returns.
        EXPECT_EQ(outcome([&] { open_file(path, false, Access::read); }), "not_a_file 75");
        EXPECT_EQ(outcome([&] { open_file(path, true, Access::write); }), "not_a_file 75");
        EXPECT_EQ(outcome([&] { read_file(path, true); }), "not_a_file 75");
        EXPECT_EQ(outcome([&] { read_existing_file(path); }), "not_a_file 75");
        EXPECT_EQ(outcome([&] { replace_file(path, "neu"); }), "not_a_file 75");
        try {
            open_file(path, false, Access::read);
        } catch (const FileError& e) {
            EXPECT_EQ(e.program_path, path) << "the refusal names the file as the program did";
        }
    }
    ::close(sock);
    EXPECT_EQ(snapshot(), before) << "nothing was replaced, made or changed";
    EXPECT_TRUE(fs::is_fifo(root + "/FIFO.DIK"));
}

TEST_F(FileKinds, ReadingMakesNothingAndAMissingFileReadsAsEmpty) {
    using namespace platform;
    const FileHandle h = open_file(prog("NEU.DAT"), true, Access::read);
    EXPECT_EQ(file_length(h), 0);
    EXPECT_EQ(read_at(h, 0, 10), "");
    lock_file(h);  // nothing to lock, and no file made for it
    unlock_file(h);
    close_file(h);
    EXPECT_EQ(read_file(prog("neu.dat"), true), "");
    EXPECT_EQ(outcome([&] { read_existing_file(prog("neu.dat")); }), "none 76");
    EXPECT_EQ(outcome([&] { open_file(prog("NOPE\\NEU.DAT"), false, Access::read); }), "none 76") << "a missing folder stays a fault";
    EXPECT_FALSE(fs::exists(root + "/NEU.DAT"));
}

TEST_F(FileKinds, RefusalsForAnAccountWithoutWritePermission) {
    // As a school's share lies: the teacher's texts read-only for pupils,
    // a folder of their own, a file of their own in a folder that is not.
    make_with_mode("TEXT.DIK", "Ein Text|", fs::perms(0444));
    make_with_mode("GEHEIM.DAT", "x", fs::perms(0600));
    make_with_mode("ANNA.LOG", "alt\r\n", fs::perms(0666));
    fs::create_directory(root + "/SCHUELER");
    fs::permissions(root + "/SCHUELER", fs::perms(0777));
    open_tree_for_others();
    const auto before = snapshot();

    using namespace platform;
    const Case cases[] = {
        {"read a read-only file", [&] { if (read_file(prog("text.dik"), true) != "Ein Text|") throw FileError{0, "wrong"}; }, "ok"},
        {"a shared lock on a read-only file", [&] { const FileHandle h = open_file(prog("TEXT.DIK"), true, Access::read); lock_file(h); close_file(h); }, "ok"},
        {"read a missing file", [&] { if (!read_file(prog("fehlt.dat"), false).empty()) throw FileError{0, "wrong"}; }, "ok"},
        {"read a file closed to others", [&] { read_file(prog("GEHEIM.DAT"), false); }, "read_refused 75"},
        {"write a read-only file", [&] { open_file(prog("TEXT.DIK"), false, Access::write); }, "write_refused 75"},
        {"make a file in a read-only folder", [&] { open_file(prog("NEU.LOG"), false, Access::write); }, "create_refused 75"},
        {"append to an own file in a read-only folder", [&] {
             const FileHandle h = open_file(prog("ANNA.LOG"), false, Access::write);
             append_file(h, "neu\r\n");
             close_file(h);
         }, "ok"},
        {"rewrite an own file in a read-only folder", [&] { replace_file(prog("ANNA.LOG"), "neu"); }, "replace_refused 75"},
        {"delete an own file in a read-only folder", [&] { delete_file(prog("ANNA.LOG")); }, "delete_refused 75"},
        {"make a folder in a read-only folder", [&] { make_folder(prog("NEU")); }, "folder_refused 75"},
        {"make a file in an own folder", [&] { close_file(open_file(prog("SCHUELER\\EVA.LOG"), false, Access::write)); }, "ok"},
        {"the settings where the folder is read-only", [&] { if (make_file_if_allowed(prog("timbo.cfg"))) throw FileError{0, "made"}; }, "ok"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(as_nobody([&] { return outcome(c.call); }), c.outcome) << c.what;

    auto after = snapshot();
    EXPECT_EQ(after[root + "/ANNA.LOG"], "alt\r\nneu\r\n") << "the append arrived, the rewrite changed nothing";
    EXPECT_TRUE(after.contains(root + "/SCHUELER/EVA.LOG"));
    after.erase(root + "/SCHUELER/EVA.LOG");
    after[root + "/ANNA.LOG"] = before.at(root + "/ANNA.LOG");
    EXPECT_EQ(after, before) << "nothing else made or changed";

    // may_write asks the host without trying.
    const struct {
        const char* path;
        bool writable;
    } checks[] = {{"", false}, {"TEXT.DIK", false}, {"ANNA.LOG", true}, {"NEU.DAT", false}, {"SCHUELER", true},
                  {"SCHUELER\\", true}, {"SCHUELER\\NEU.LOG", true}, {"FEHLT\\NEU.LOG", true}};
    for (const auto& c : checks)
        EXPECT_EQ(as_nobody([&] { return std::string(may_write(prog(c.path)) ? "yes" : "no"); }), c.writable ? "yes" : "no")
            << c.path;
    inject_failure_once(EACCES, "SCHUELER");
    EXPECT_FALSE(may_write(prog("SCHUELER"))) << "the test hook makes it answer no";
    EXPECT_TRUE(may_write(prog("SCHUELER"))) << "once";
}

TEST_F(FileKinds, InjectedRefusalsTellWhatWasRefused) {
    make_file("DA.DAT", "x");
    using namespace platform;
    const Case cases[] = {
        {"reading", [&] { read_file(prog("DA.DAT"), false); }, "read_refused 75"},
        {"writing", [&] { open_file(prog("DA.DAT"), false, Access::write); }, "write_refused 75"},
        {"making", [&] { open_file(prog("NEU.DAT"), false, Access::write); }, "create_refused 75"},
        {"rewriting", [&] { replace_file(prog("DA.DAT"), "y"); }, "replace_refused 75"},
        {"deleting", [&] { delete_file(prog("DA.DAT")); }, "delete_refused 75"},
        {"making a folder", [&] { make_folder(prog("NEU")); }, "folder_refused 75"},
    };
    for (const auto& c : cases) {
        inject_failure_once(EACCES);
        EXPECT_EQ(outcome(c.call), c.outcome) << c.what;
    }
    EXPECT_EQ(content_of(root + "/DA.DAT"), "x");
    EXPECT_FALSE(fs::exists(root + "/NEU.DAT"));
}

}  // namespace
