// File services on a real temporary folder: path form and lookup without
// regard to case, refused paths, error numbers from real host failures,
// byte access, listing, replacing and locking.
#include "platform/file_faults.h"
#include "platform/files.h"
#include "support/concurrent_writers.h"
#include "support/file_fixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using platform::FileError;

namespace {

// A path for a failure message, NUL bytes made visible.
std::string shown(const std::string& path) {
    // Two of the refused paths below hold a NUL byte. Each NUL becomes the two characters "\0", so
    // the three bytes a, NUL, b are printed as four characters.
    std::string out;
    for (char c : path) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return out;
}

using test::FilesFixture;
using test::number_of;

// These empty classes only give each topic its own suite name, so that one topic can be run with a
// gtest filter. The set-up and the helpers used below (root, image, outer, prog, make_file) come
// from the shared fixture.
class FilePaths : public FilesFixture {};
class FileSafety : public FilesFixture {};
class FileErrors : public FilesFixture {};
class FileAccess : public FilesFixture {};
class FileListing : public FilesFixture {};
class FileReplace : public FilesFixture {};
class FileLocking : public FilesFixture {};

// --- path form and lookup --------------------------------------------------

TEST(FilePathForm, ProgramPathOfHostFolders) {
    // A trailing slash is dropped, except that "/" alone must stay the root of the drive, "C:\".
    // The literals are split after a hex escape because "b" is a hex digit too: "\x9Cbung" would
    // read the "b" as part of the escape.
    const struct {
        std::string host, program;
    } cases[] = {
        {"/home/x", "C:\\home\\x"},
        {"/home/x/", "C:\\home\\x"},
        {"/", "C:\\"},
        {"/tmp/\xC3\x9C" "bung", "C:\\tmp\\\x9A" "bung"},  // "Übung": UTF-8 on the host, CP437 in the program
    };
    for (const auto& c : cases) EXPECT_EQ(platform::program_path_of(c.host), c.program) << c.host;

    // The expected value is taken from the host and run through the conversion just checked, so
    // the test does not depend on the folder it is started in, as long as the program can write
    // that folder's name.
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(platform::current_folder(), platform::program_path_of(cwd));

    // Host names the program cannot write down.
    for (const std::string host : {"/tmp/\xE2\x82\xAC", "/tmp/a\\b", "/tmp/a:b"})
        EXPECT_EQ(number_of([&] { platform::program_path_of(host); }), platform::error::kPathNotFound) << host;
}

// Each component is looked up by itself. One that exists takes the host's spelling, and one that
// doesn't keeps the spelling the program gave, converted from CP437 to UTF-8. A path can mix the
// two: "PROJEKTE\NEU.DAT" gives the found "projekte" and the new "NEU.DAT".
TEST_F(FilePaths, ComponentsAreFoundWithoutRegardToCase) {
    make_file("projekte/projekte.dat");
    make_file("Klasse3A/Namen.LST");
    make_file("\xC3\x9C" "bung/\xC3\x84" "PFEL.dik");  // Übung/ÄPFEL.dik
    // Six spellings of one name, with plain "abc" left out, so looking up "abc" has no exact
    // match. Capitals sort before small letters in byte order, which puts "ABc" ahead of "AbC",
    // "Abc" and those that start with "a". The choice must not depend on the order in which the
    // host lists the folder. This needs a host file system that tells case apart.
    for (const char* name : {"aBc", "abC", "ABc", "AbC", "aBC", "Abc"}) make_file(std::string("dup/") + name);

    const struct {
        std::string program, host;
    } cases[] = {
        {"PROJEKTE\\Projekte.DAT", "projekte/projekte.dat"},
        {"projekte\\PROJEKTE.dat", "projekte/projekte.dat"},
        {"PROJEKTE\\NEU.DAT", "projekte/NEU.DAT"},  // missing: keeps its spelling
        {"NEU\\Sub\\X.DAT", "NEU/Sub/X.DAT"},
        {"KLASSE3A\\\\namen.lst", "Klasse3A/Namen.LST"},  // "\\" collapses
        {"klasse3a\\", "Klasse3A/"},                    // trailing "\" names a folder
        {"\x81" "bung\\\x84" "pfel.DIK", "\xC3\x9C" "bung/\xC3\x84" "PFEL.dik"},  // übung\äpfel.DIK
        {"\x9A" "bung\\\x99" "l.dat", "\xC3\x9C" "bung/\xC3\x96" "l.dat"},       // a new name becomes UTF-8
        {"dup\\abc", "dup/ABc"},  // several match: the first in byte order
        {"dup\\aBC", "dup/aBC"},  // the exact one wins
    };
    for (const auto& c : cases) EXPECT_EQ(platform::resolve(prog(c.program)), root + "/" + c.host) << c.program;
}

// Three kinds of path lead to three places: one with a drive and "\" is a full host path, one with
// only a leading "\" lies in the image folder, and one without a leading "\" starts at the current
// folder.
TEST_F(FilePaths, DriveLettersImageFolderAndCurrentFolder) {
    make_file("Daten.txt");
    std::string lower_drive = prog("DATEN.TXT");
    // The letter itself carries no meaning: "c:" and "Z:" must reach the same host file as "C:".
    lower_drive[0] = 'c';
    std::string other_drive = prog("DATEN.TXT");
    other_drive[0] = 'Z';
    EXPECT_EQ(platform::resolve(lower_drive), root + "/Daten.txt");
    EXPECT_EQ(platform::resolve(other_drive), root + "/Daten.txt");

    // Only screen02.img exists, in small letters. "\SCREEN02.IMG" therefore takes the host's
    // spelling, while "\SCREEN01.IMG" finds nothing and keeps its own.
    std::ofstream(image + "/screen02.img") << "x";
    EXPECT_EQ(platform::resolve("\\SCREEN01.IMG"), image + "/SCREEN01.IMG");
    EXPECT_EQ(platform::resolve("\\SCREEN02.IMG"), image + "/screen02.img");
    EXPECT_EQ(platform::resolve("\\"), image);

    // Without a drive and a leading "\" a path is below the current folder.
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process. Both results are kept in variables and the
    // old folder is restored before anything is compared.
    fs::current_path(root);
    const std::string relative = platform::resolve("daten.TXT");
    const std::string drive_relative = platform::resolve("C:DATEN.txt");
    fs::current_path(before);
    EXPECT_EQ(relative, root + "/Daten.txt");
    EXPECT_EQ(drive_relative, root + "/Daten.txt");
}

TEST_F(FilePaths, RootsAreMatchedWithoutRegardToCase) {
    // A root written in other case (mkdtemp's name has mixed case) still admits its files.
    std::string upper = platform::program_path_of(root) + "\\";
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes from 0x80 up.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Without this the root could still be admitted in its true spelling, and the test would pass
    // even if case mattered.
    platform::clear_roots();
    platform::allow_root(upper);
    EXPECT_EQ(platform::resolve(prog("a.dat")), root + "/a.dat");

}

// --- refused paths ----------------------------------------------------------

TEST_F(FileSafety, HostilePathsAreRefusedAndTouchNothing) {
    // The files that the paths aim at really exist. A lookup that escaped the root would find
    // something to read, delete or overwrite, and would not fail merely because the target is
    // missing.
    fs::create_directories(outer + "/etc");
    std::ofstream(outer + "/etc/passwd") << "root:x:0:0";
    // With "a" present, a path such as "a\..\..\etc\passwd" passes through a real folder, so its
    // refusal can't be put down to a missing component.
    fs::create_directories(root + "/a");
    const std::string outer_prog = platform::program_path_of(outer);

    // The paths with a NUL are built with an explicit length, since a string made from a plain
    // literal would end at the NUL and test only "a".
    const std::string paths[] = {
        prog("..\\etc\\passwd"),
        prog("a\\..\\..\\etc\\passwd"),
        prog(".\\x"),
        prog("a\\..\\a\\x"),  // stays inside, but ".." is never used
        "..\\x",
        "C:..\\x",
        "\\..\\x",                      // out of the image folder
        outer_prog + "\\etc\\passwd",   // outside every root
        outer_prog + "\\rootX\\f",      // shares the root's name as a prefix only
        outer_prog,
        prog("a/b"),
        "C:" + outer + "/etc/passwd",   // host form inside a component
        prog("x:y"),
        prog("a\\C:\\etc"),
        prog(std::string("a\0b", 3)),
        prog("a\\") + std::string(1, '\0'),
    };
    // The snapshot is flattened to one string of key and content, so a file that was added,
    // removed or changed shows up as a difference in a single comparison.
    const std::string before = [&] {
        std::string s;
        for (const auto& [k, v] : snapshot()) s += k + "=" + v + "\n";
        return s;
    }();
    // Every operation that takes a path must refuse by itself. The two exists queries are
    // included: for a refused path they raise the error too and do not answer false.
    const struct {
        const char* name;
        std::function<void(const std::string&)> call;
    } operations[] = {
        {"resolve", [](const std::string& p) { platform::resolve(p); }},
        {"open_file", [](const std::string& p) { platform::open_file(p, false); }},
        {"file_exists", [](const std::string& p) { platform::file_exists(p); }},
        {"folder_exists", [](const std::string& p) { platform::folder_exists(p); }},
        {"delete_file", [](const std::string& p) { platform::delete_file(p); }},
        {"make_folder", [](const std::string& p) { platform::make_folder(p); }},
        {"list_folder", [](const std::string& p) { platform::list_folder(p, "*.*"); }},
        {"read_file", [](const std::string& p) { platform::read_file(p, true); }},
        {"replace_file", [](const std::string& p) { platform::replace_file(p, "owned"); }},
    };
    // 16 paths times 9 operations gives 144 calls, and each must end in kAccessRefused. Another
    // number, such as kPathNotFound, would mean that the path got as far as a lookup on the host.
    for (const auto& path : paths)
        for (const auto& op : operations)
            EXPECT_EQ(number_of([&] { op.call(path); }), platform::error::kAccessRefused)
                << op.name << " on " << shown(path);
    std::string after;
    for (const auto& [k, v] : snapshot()) after += k + "=" + v + "\n";
    EXPECT_EQ(after, before);
}

// The image folder is admitted apart from the list of roots, so clearing the roots refuses the
// drive path but leaves "\A.DAT" usable.
TEST_F(FileSafety, WithoutRootsOnlyTheImageFolderIsAllowed) {
    platform::clear_roots();
    EXPECT_EQ(number_of([&] { platform::resolve(prog("a.dat")); }), platform::error::kAccessRefused);
    EXPECT_EQ(platform::resolve("\\A.DAT"), image + "/A.DAT");
    platform::set_image_folder("");
    EXPECT_EQ(number_of([&] { platform::resolve("\\A.DAT"); }), platform::error::kAccessRefused);
}

// --- error numbers ----------------------------------------------------------

TEST_F(FileErrors, RealHostFailuresMapToTheirNumbers) {
    make_file("plain.txt", "x");
    fs::create_directories(root + "/sub/inner");
    // On Linux a write to /dev/full fails with ENOSPC. If the open let the device through, the
    // case below would report a full disk and not the expected kAccessRefused.
    fs::create_symlink("/dev/full", root + "/full");
    platform::allow_root("C:\\dev");  // so that the link to the full device may be used
    // On Linux, opening a socket file fails with ENXIO, which by the mapping in the next test
    // would be kDriveNotReady. The table expects kAccessRefused, so what kind of file it is has to
    // count here, not only the error number. The descriptor stays open until the table is done.
    const int sock = test::bound_socket(root + "/sock");
    ASSERT_GE(sock, 0);

    using namespace platform;
    // A number of 0 means that the call raised no error. Making a folder that already exists is
    // such a case: it succeeds, while making one where a file stands is refused.
    const struct {
        const char* what;
        std::function<void()> call;
        int number;
    } cases[] = {
        {"open in a missing folder", [&] { open_file(prog("NOPE\\X.DAT"), false); }, error::kPathNotFound},
        {"open below a file", [&] { open_file(prog("PLAIN.TXT\\X.DAT"), false); }, error::kPathNotFound},
        {"open a folder", [&] { open_file(prog("SUB"), false); }, error::kAccessRefused},
        {"open a name written as a folder", [&] { open_file(prog("neu\\"), false); }, error::kAccessRefused},
        {"open a socket", [&] { open_file(prog("SOCK"), false); }, error::kAccessRefused},
        {"open a device linked in", [&] { write_at(open_file(prog("FULL"), false), 0, "x"); }, error::kAccessRefused},
        {"delete a missing file", [&] { delete_file(prog("nope.txt")); }, error::kPathNotFound},
        {"delete a folder", [&] { delete_file(prog("sub")); }, error::kAccessRefused},
        {"make a folder below a missing one", [&] { make_folder(prog("nope\\neu")); }, error::kPathNotFound},
        {"make a folder where a file is", [&] { make_folder(prog("plain.txt")); }, error::kAccessRefused},
        {"list a missing folder", [&] { list_folder(prog("nope"), "*.*"); }, error::kPathNotFound},
        {"list a file", [&] { list_folder(prog("plain.txt"), "*.*"); }, error::kPathNotFound},
        {"a handle that is not open", [&] { file_length(4711); }, error::kInternal},
        {"make a folder that exists", [&] { make_folder(prog("SUB")); }, 0},
        {"exists on a missing path", [&] {
             // The queries return answers and raise nothing for a missing path or the wrong kind
             // of entry. A wrong answer is turned into an error numbered -1 so that it fits a
             // table that compares numbers only.
             if (file_exists(prog("nope\\x")) || folder_exists(prog("nope\\")) || folder_exists(prog("plain.txt")) ||
                 file_exists(prog("sub")))
                 throw FileError{-1, "wrong answer"};
         }, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(number_of(c.call), c.number) << c.what;
    ::close(sock);

    // The number alone doesn't tell which file failed. The detail must also name the resolved host
    // path, here with the missing components spelled as given, and hold the host's own text for
    // ENOENT.
    try {
        open_file(prog("NOPE\\X.DAT"), false);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(e.detail.find(root + "/NOPE/X.DAT"), std::string::npos) << e.detail;
        EXPECT_NE(e.detail.find(std::strerror(ENOENT)), std::string::npos) << e.detail;
    }
}

TEST_F(FileErrors, InjectedFailuresGoThroughTheSameMappingOnce) {
    using namespace platform;
    // Several host errors share one number: ENOSPC, EDQUOT and EFBIG all count as a full disk.
    // EMFILE is the program's own trouble and becomes kInternal.
    const struct {
        int host_errno, number;
    } mapping[] = {
        {EIO, error::kMediaError},       {ENOSPC, error::kDiskFull},     {EDQUOT, error::kDiskFull},
        {EFBIG, error::kDiskFull},       {ENXIO, error::kDriveNotReady}, {ENOMEDIUM, error::kDriveNotReady},
        {EROFS, error::kAccessRefused},  {EACCES, error::kAccessRefused}, {EPERM, error::kAccessRefused},
        {ENOENT, error::kPathNotFound},  {EMFILE, error::kInternal},
    };
    for (const auto& m : mapping) {
        // The failure is armed anew for each row because one call uses it up.
        inject_failure_once(m.host_errno);
        EXPECT_EQ(number_of([&] { open_file(prog("a.dat"), false); }), m.number) << std::strerror(m.host_errno);
    }
    EXPECT_FALSE(file_exists(prog("a.dat")));  // the failed opens created nothing

    // Every kind of operation consults the hook, and only the next one fails.
    make_file("neu.dat");
    // The handle is opened before any failure is armed, so the read, write, length and lock rows
    // meet the failure in their own call and not in an open.
    const FileHandle h = open_file(prog("a.dat"), false);
    const struct {
        const char* what;
        std::function<void()> call;
    } operations[] = {
        {"open", [&] { close_file(open_file(prog("a.dat"), false)); }},
        {"read", [&] { read_at(h, 0, 1); }},
        {"write", [&] { write_at(h, 0, "x"); }},
        {"length", [&] { file_length(h); }},
        {"lock", [&] { lock_file(h); unlock_file(h); }},
        {"exists", [&] { file_exists(prog("a.dat")); }},
        {"list", [&] { list_folder(prog(""), "*.*"); }},
        {"mkdir", [&] { make_folder(prog("neu")); }},
        {"delete", [&] { delete_file(prog("neu.dat")); }},
        {"read_file", [&] { read_file(prog("a.dat"), false); }},
        {"replace_file", [&] { replace_file(prog("a.dat"), "y"); }},
    };
    // Each row runs twice, first with the failure and then without. The second run also shows that
    // the failed one changed nothing: neu.dat must still be there to be deleted, otherwise the
    // repeat would give kPathNotFound. In the lock row the first run stops at lock_file and never
    // reaches the unlock.
    for (const auto& op : operations) {
        inject_failure_once(EIO);
        EXPECT_EQ(number_of(op.call), error::kMediaError) << op.what;
        EXPECT_EQ(number_of(op.call), 0) << op.what << " again";
    }
}

// --- byte access ------------------------------------------------------------

TEST_F(FileAccess, OpenCreatesAndBytesGoWhereTheyAreWritten) {
    using namespace platform;
    EXPECT_FALSE(file_exists(prog("LOG.TXT")));
    FileHandle h = open_file(prog("LOG.TXT"), false);
    EXPECT_TRUE(file_exists(prog("log.txt")));
    EXPECT_EQ(file_length(h), 0);

    // "Hallo" fills bytes 0 to 4 and the three bytes at 10 make the length 13. The gap from 5 to 9
    // reads as zeros, and the "A" at 1 overwrites in place without cutting off what follows.
    write_at(h, 0, "Hallo");
    write_at(h, 10, std::string("\x81\0\xFF", 3));  // bytes as they are, past the end
    write_at(h, 1, "A");
    EXPECT_EQ(file_length(h), 13);
    EXPECT_EQ(read_at(h, 0, 13), std::string("HAllo\0\0\0\0\0\x81\0\xFF", 13));
    EXPECT_EQ(read_at(h, 11, 100), std::string("\0\xFF", 2));  // fewer at the end
    // Reading wholly past the end is no error and gives an empty string.
    EXPECT_EQ(read_at(h, 50, 4), "");
    close_file(h);
    EXPECT_EQ(number_of([&] { file_length(h); }), error::kInternal);

    // The name now differs in case from the file made above. The length of 13 proves that the same
    // file was found and not a new one made.
    h = open_file(prog("Log.txt"), true);  // opening again keeps the content
    EXPECT_EQ(file_length(h), 13);
    close_file(h);
    EXPECT_EQ(read_file(prog("LOG.TXT"), true), std::string("HAllo\0\0\0\0\0\x81\0\xFF", 13));
    // Here a missing file reads as empty content, so the check on the host afterwards is what
    // shows that none was created.
    EXPECT_EQ(read_file(prog("NEU.TXT"), false), "");
    EXPECT_FALSE(fs::exists(root + "/NEU.TXT")) << "reading creates nothing";
    EXPECT_NO_THROW(delete_file(prog("log.txt")));
    EXPECT_FALSE(fs::exists(root + "/LOG.TXT"));
}

TEST_F(FileAccess, CloseAllFilesClosesAndUnlocksEverything) {
    // Walking /proc/self/fd opens a descriptor of its own, which appears in the count. It is there
    // both before and after, so the comparison still holds.
    auto open_fds = [] { return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}); };
    const auto fds_before = open_fds();
    const platform::FileHandle a = platform::open_file(prog("a.dat"), true);
    const platform::FileHandle b = platform::open_file(prog("b.dat"), true);
    platform::lock_file(a);
    platform::close_file(b);
    const platform::FileHandle c = platform::open_file(prog("c.dat"), false);
    // Since numbers are reused, an old copy of b now means c.dat. A handle must not be used after
    // it has been closed.
    EXPECT_EQ(c, b);  // a closed handle's slot is used again
    platform::close_all_files();
    EXPECT_EQ(open_fds(), fds_before);
    EXPECT_EQ(number_of([&] { platform::file_length(a); }), platform::error::kInternal);

    // A lock of this kind belongs to the open file description, not to the process. This second
    // open therefore conflicts with a lock left over from handle a, even though both are in the
    // same process.
    const int fd = ::open((root + "/a.dat").c_str(), O_RDWR);
    // Zeroing matters: a start and length of 0 cover the whole file, and F_OFD_SETLK requires
    // l_pid to be 0. F_OFD_SETLK also returns at once with -1 if the lock is held, so a leftover
    // lock fails the test and does not hang it.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0) << "the lock of a closed handle is still held";
    ::close(fd);
}

// --- listing ----------------------------------------------------------------

TEST_F(FileListing, MasksMatchWithoutRegardToCase) {
    // Besides plain names the folder holds names that must be left out of every list: a hidden
    // one, and those that have no program form or could not be opened again by the name listed.
    for (const char* name : {"a.dik", "B.DIK", "c.Dik", "readme", "x.lue", "SCREEN01.IMG", "screen1.img",
                             "SCREEN123.IMG", "\xC3\x9C" "bung.dik", "\xE2\x82\xAC" "uro.dik",
                             "\xE2\x98\xBA" ".dik", "\xE0\x82\xAC" ".dik", "\xC0\xAE" "x.dik", ".hidden.dik", "punkt.dik.", "*ik.", "a\\b.dik", "c:d.dik"})
        make_file(std::string("Klasse3/") + name, "x");
    // A folder whose name fits "*.dik" must not be listed, while the link to a file beside it must
    // be.
    fs::create_directory(root + "/Klasse3/sub.dik");
    fs::create_symlink("a.dik", root + "/Klasse3/link.dik");

    using V = std::vector<std::string>;
    const std::string ubung = "\x9A" "bung.dik";  // CP437, as the program sees it
    // "€uro" has no CP437 name; "☺" is CP437's glyph for byte 1, which would name another file;
    // E0 82 AC and C0 AE are overlong forms of "¬" and ".", no UTF-8 at all: decoded, they
    // would be a second name of a file listed under its own;
    // "punkt.dik." and "*ik." do not match themselves as masks, so they could not be found again;
    // "a\\b.dik" and "c:d.dik" cannot be written in a program path
    const struct {
        std::string mask;
        V names;
    } cases[] = {
        {"*.dik", {"B.DIK", "a.dik", "c.Dik", "link.dik", ubung}},
        {"*.LUE", {"x.lue"}},
        {"SCREEN??.IMG", {"SCREEN01.IMG"}},
        {"screen01.img", {"SCREEN01.IMG"}},
        {"*.*", {"B.DIK", "SCREEN01.IMG", "SCREEN123.IMG", "a.dik", "c.Dik", "link.dik", "readme", "screen1.img",
                 "x.lue", ubung}},
        {"*.", {"readme"}},
        {"README.*", {"readme"}},
        {"\x81" "BUNG.*", {ubung}},  // "übung" folds to "Übung"
        {"*.txt", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::list_folder(prog("KLASSE3\\"), c.mask), c.names) << c.mask;
}

// --- replacing --------------------------------------------------------------

TEST_F(FileReplace, ReplacesTheFileFoundWithoutRegardToCase) {
    make_file("projekte.dat", "alt");
    ::chmod((root + "/projekte.dat").c_str(), 0640);
    // The content is bytes, not text: the CP437 byte 0x84 must arrive unchanged, although the same
    // byte in a file name would be converted.
    platform::replace_file(prog("PROJEKTE.DAT"), "neu und l\x84nger");
    platform::replace_file(prog("Neu.dat"), "");
    EXPECT_EQ(content_of(root + "/projekte.dat"), "neu und l\x84nger");
    // The new content must take over the mode of the file it replaces. The mask leaves only the
    // permission bits to compare.
    EXPECT_EQ(fs::status(root + "/projekte.dat").permissions() & fs::perms::all, fs::perms(0640));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root)) names.push_back(e.path().filename());
    // The host lists a folder in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Neu.dat", "projekte.dat"}));  // no temporary file left
}

// Whatever goes wrong, the old content must survive in full and the folder must look as it did
// before. The two injected rows arm the failure inside the call, right before the replace that
// uses it up.
TEST_F(FileReplace, AFailureLeavesTheOldFileWhole) {
    make_file("liste.dat", "alt");
    make_file("Ordner/drin.txt", "x");
    const struct {
        const char* what;
        std::function<void()> call;
        int number;
    } cases[] = {
        {"media error", [&] { platform::inject_failure_once(EIO); platform::replace_file(prog("LISTE.DAT"), "neu"); },
         platform::error::kMediaError},
        {"disk full", [&] { platform::inject_failure_once(ENOSPC); platform::replace_file(prog("LISTE.DAT"), "neu"); },
         platform::error::kDiskFull},
        // The new content is written, then the rename over a folder fails.
        {"folder in the way", [&] { platform::replace_file(prog("ORDNER"), "neu"); }, platform::error::kAccessRefused},
        {"missing folder", [&] { platform::replace_file(prog("NOPE\\LISTE.DAT"), "neu"); },
         platform::error::kPathNotFound},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number_of(c.call), c.number) << c.what;
        EXPECT_EQ(content_of(root + "/liste.dat"), "alt") << c.what;
        EXPECT_EQ(content_of(root + "/Ordner/drin.txt"), "x") << c.what;
        // The two entries are liste.dat and Ordner, so a third would be a temporary file that the
        // failed replace did not remove.
        EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator{}), 2) << c.what << ": temp left";
    }
}

// --- locking ----------------------------------------------------------------

// Two processes append 500 records each under the lock (lock, length, write
// at the length, unlock, close); not one record may be lost or torn.
TEST_F(FileLocking, LockedAppendsFromTwoProcessesAllArrive) {
    constexpr int kRecords = 500;
    constexpr std::size_t kRecordBytes = 77;
    const std::string path = prog("PROTOKOLL.TXT");
    // A record is a letter and a four-digit number, filled up with the letter to 75 characters,
    // then CR LF: 77 bytes in all. Record 7 of the first process is "A0007", 70 more "A" and the
    // line end. A piece of the other process's record inside it would show as a wrong letter.
    auto record = [](char who, int n) {
        char head[16];
        std::snprintf(head, sizeof head, "%c%04d", who, n);
        std::string r = head;
        r.resize(kRecordBytes - 2, who);
        return r + "\r\n";
    };

    test::run_concurrent_writers(2, [&](int k) {
        const char who = static_cast<char>('A' + k);
        for (int n = 0; n < kRecords; ++n) {
            // The file is opened and closed for every record, so 1000 separate opens compete and
            // the lock has to work between handles that were opened independently.
            const platform::FileHandle h = platform::open_file(path, true);
            // The lock must be taken before the length is read. Otherwise both processes could
            // read the same length, say 154, and both write at 154, and one record would be lost.
            platform::lock_file(h);
            platform::write_at(h, platform::file_length(h), record(who, n));
            platform::unlock_file(h);
            platform::close_file(h);
        }
    });

    const std::string content = content_of(root + "/PROTOKOLL.TXT");
    // 2 * 500 * 77 is 77000 bytes. This has to hold before the loop, which steps by 77 and relies
    // on each step landing on the start of a record.
    ASSERT_EQ(content.size(), 2 * kRecords * kRecordBytes);
    int next[2] = {0, 0};  // each process's records arrive in its own order
    for (std::size_t at = 0; at < content.size(); at += kRecordBytes) {
        const char who = content[at];
        ASSERT_TRUE(who == 'A' || who == 'B') << "record at " << at;
        const int k = who - 'A';
        // next[k] is the number due from that process. After A0000, B0000, A0001 it holds {2, 1},
        // so a lost, doubled or swapped record fails at the first place where it shows.
        ASSERT_EQ(content.substr(at, kRecordBytes), record(who, next[k])) << "record at " << at;
        ++next[k];
    }
    // The size check only fixes the sum at 1000 records. These two lines also rule out an uneven
    // split, such as 501 and 499.
    EXPECT_EQ(next[0], kRecords);
    EXPECT_EQ(next[1], kRecords);
}

}  // namespace
