// Links in the data folder: wherever a link leads, every operation of the
// file services ends inside the allowed folders or is refused with 75, and
// nothing outside changes by a byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/files.h"
#include "support/file_fixture.h"

namespace {

namespace fs = std::filesystem;
using test::number_of;

class FileLinks : public test::FilesFixture {
protected:
    void SetUp() override {
        FilesFixture::SetUp();
        std::ofstream(outer + "/secret.txt") << "geheim";
        fs::create_directory(outer + "/elsewhere");
        std::ofstream(outer + "/elsewhere/x.txt") << "fremd";
        fs::create_directory(outer + "/shared");
        std::ofstream(outer + "/shared/liste.dat") << "geteilt";
        make_file("inner.txt", "drin");
        make_file("sub/drin.txt", "auch drin");
    }

    // Everything outside the root, byte for byte (links as their text).
    std::map<std::string, std::string> outside() const {
        std::map<std::string, std::string> entries;
        for (auto it = fs::recursive_directory_iterator(outer); it != fs::recursive_directory_iterator(); ++it) {
            const std::string path = it->path().string();
            if (path.rfind(root, 0) == 0 && (path.size() == root.size() || path[root.size()] == '/')) {
                if (path.size() == root.size()) it.disable_recursion_pending();
                continue;
            }
            if (it->is_symlink()) entries[path] = "-> " + fs::read_symlink(it->path()).string();
            else if (it->is_directory()) entries[path] = "<folder>";
            else entries[path] = content_of(path);
        }
        return entries;
    }
};

// Every operation the program has, on a path that names the link itself
// and on one that goes through it as a folder.
struct Operation {
    const char* name;
    std::function<void(const std::string& path)> call;
};

const std::vector<Operation>& operations() {
    using namespace platform;
    static const std::vector<Operation> ops = {
        {"open", [](const std::string& p) { close_file(open_file(p, false)); }},
        {"open shared and append", [](const std::string& p) {
             const FileHandle h = open_file(p, true);
             append_file(h, "neu");
             close_file(h);
         }},
        {"write_at", [](const std::string& p) {
             const FileHandle h = open_file(p, false);
             write_at(h, 0, "neu");
             close_file(h);
         }},
        {"read_file", [](const std::string& p) { read_file(p, false); }},
        {"replace_file", [](const std::string& p) { replace_file(p, "ersetzt"); }},
        {"delete_file", [](const std::string& p) { delete_file(p); }},
        {"make_folder", [](const std::string& p) { make_folder(p); }},
        {"list_folder", [](const std::string& p) { list_folder(p, "*.*"); }},
        {"file_exists", [](const std::string& p) { file_exists(p); }},
        {"folder_exists", [](const std::string& p) { folder_exists(p); }},
        {"resolve", [](const std::string& p) { resolve(p); }},
    };
    return ops;
}

TEST_F(FileLinks, LinksThatLeadOutsideOrNowhereAreRefusedEverywhere) {
    const struct {
        const char* what;
        std::string name, target;
    } links[] = {
        {"to a file outside", "out_file", outer + "/secret.txt"},
        {"to a file outside, relative", "out_rel", "../secret.txt"},
        {"to a folder outside", "out_dir", outer + "/elsewhere"},
        {"dangling outside", "dangling", outer + "/nothing.txt"},
        {"dangling inside", "dangling_in", "nothing.txt"},
        {"a loop", "loop_a", "loop_b"},
        {"to itself", "self", "self"},
        {"to the shared folder, not configured", "Gemeinsam", outer + "/shared"},
        {"to the host's root", "slash", "/"},
    };
    fs::create_symlink("loop_a", root + "/loop_b");
    for (const auto& l : links) fs::create_symlink(l.target, root + "/" + l.name);
    const auto before = outside();
    for (const auto& l : links)
        for (const std::string& path : {prog(l.name), prog(l.name) + "\\X.TXT", prog(l.name) + "\\Neu\\X.TXT"})
            for (const auto& op : operations())
                EXPECT_EQ(number_of([&] { op.call(path); }), platform::error::kAccessRefused)
                    << op.name << " " << l.what << ": " << path;
    EXPECT_EQ(outside(), before);
    EXPECT_FALSE(fs::exists(root + "/nothing.txt")) << "a create followed the dangling link";
    for (const auto& l : links) EXPECT_TRUE(fs::is_symlink(root + "/" + l.name)) << l.what << ": the link is still there";
}

TEST_F(FileLinks, LinksThatStayInsideWork) {
    fs::create_symlink("inner.txt", root + "/in_file");
    fs::create_symlink("sub", root + "/in_dir");
    fs::create_symlink("../root/inner.txt", root + "/out_and_back");  // leaves the root on the way, ends inside
    fs::create_symlink(root + "/sub", root + "/in_abs");
    const auto before = outside();
    using namespace platform;

    EXPECT_EQ(read_file(prog("IN_FILE"), false), "drin");
    EXPECT_EQ(read_file(prog("out_and_back"), true), "drin");
    const FileHandle h = open_file(prog("in_file"), true);
    append_file(h, "+");
    close_file(h);
    EXPECT_EQ(content_of(root + "/inner.txt"), "drin+");

    replace_file(prog("in_file"), "ersetzt");
    EXPECT_EQ(content_of(root + "/inner.txt"), "ersetzt") << "the file the link leads to is replaced";
    EXPECT_TRUE(fs::is_symlink(root + "/in_file")) << "and the link stays";

    close_file(open_file(prog("IN_DIR\\neu.txt"), false));
    EXPECT_TRUE(fs::exists(root + "/sub/neu.txt"));
    make_folder(prog("in_abs\\Ordner"));
    EXPECT_TRUE(fs::is_directory(root + "/sub/Ordner"));
    EXPECT_EQ(list_folder(prog("in_dir"), "*.txt"), (std::vector<std::string>{"drin.txt", "neu.txt"}));
    EXPECT_TRUE(file_exists(prog("in_file")));
    EXPECT_TRUE(folder_exists(prog("in_dir")));
    EXPECT_EQ(resolve(prog("in_dir\\drin.txt")), root + "/sub/drin.txt");

    delete_file(prog("in_file"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(root + "/in_file"))) << "the link is deleted";
    EXPECT_EQ(content_of(root + "/inner.txt"), "ersetzt") << "not what it led to";
    EXPECT_EQ(outside(), before);
}

// The teacher links the shared folder into the data folder and names it in
// the configuration: the program allows it as a root of its own.
TEST_F(FileLinks, ASharedFolderLinkedIntoTheDataFolderWorks) {
    fs::create_symlink(outer + "/shared", root + "/Gemeinsam");
    platform::allow_root(prog("GEMEINSAM"));
    EXPECT_EQ(platform::read_file(prog("gemeinsam\\LISTE.DAT"), true), "geteilt");
    platform::replace_file(prog("gemeinsam\\liste.dat"), "neu");
    EXPECT_EQ(content_of(outer + "/shared/liste.dat"), "neu");
    const platform::FileHandle h = platform::open_file(prog("Gemeinsam\\PROT.LOG"), true);
    platform::append_file(h, "x");
    platform::close_file(h);
    EXPECT_EQ(content_of(outer + "/shared/PROT.LOG"), "x");
    EXPECT_EQ(platform::list_folder(prog("Gemeinsam"), "*.*"), (std::vector<std::string>{"PROT.LOG", "liste.dat"}));
    // Other places outside stay refused.
    fs::create_symlink(outer + "/elsewhere", outer + "/shared/weg");
    EXPECT_EQ(number_of([&] { platform::read_file(prog("Gemeinsam\\weg\\x.txt"), false); }), platform::error::kAccessRefused);
}

// A listing shows what can be used: a link that leads outside or nowhere is
// left out rather than failing the whole folder.
TEST_F(FileLinks, ListingsLeaveOutLinksThatLeadOutside) {
    fs::create_symlink("inner.txt", root + "/gut.txt");
    fs::create_symlink(outer + "/secret.txt", root + "/boese.txt");
    fs::create_symlink("fehlt.txt", root + "/leer.txt");
    fs::create_symlink("kreis.txt", root + "/kreis.txt");
    fs::create_symlink("sub", root + "/ordner.txt");
    EXPECT_EQ(platform::list_folder(prog(""), "*.txt"), (std::vector<std::string>{"gut.txt", "inner.txt"}));
}

// A link in a folder on the way that someone swaps while the program works
// is walked afresh by every operation: what was allowed a moment ago gives
// no way out now.
TEST_F(FileLinks, ALinkSwappedBetweenTwoOperationsIsWalkedAgain) {
    fs::create_symlink("sub", root + "/SCHUELER");
    const auto before = outside();
    platform::close_file(platform::open_file(prog("SCHUELER\\ANNA.LOG"), false));
    fs::remove(root + "/SCHUELER");
    fs::create_symlink(outer + "/elsewhere", root + "/SCHUELER");
    EXPECT_EQ(number_of([&] { platform::close_file(platform::open_file(prog("SCHUELER\\ANNA.LOG"), false)); }),
              platform::error::kAccessRefused);
    EXPECT_EQ(outside(), before);
    EXPECT_TRUE(fs::exists(root + "/sub/ANNA.LOG"));
}

}  // namespace
