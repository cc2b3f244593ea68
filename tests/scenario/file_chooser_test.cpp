/*
 * Drives choose_text_file through a scripted keyboard and checks the screen and the globals it
 * leaves behind. The fixture points the folder globals at a class folder in the scenario's data
 * folder, and each test fills that folder, queues its keys and then starts the chooser. Keys have
 * to be queued before choose runs: a chooser still waiting when they run out ends as
 * ScriptExhausted with its windows open, which is how the list itself gets inspected. A run that
 * returns ends as Finished, and LoadName, LoadPath and LoadedText tell what was taken.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "pupils/file_chooser.h"
#include "state/login_results.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "screen/windows.h"
#include "state/folders.h"
#include "support/forwarding_backend.h"
#include "support/scenario.h"

namespace {

std::string blanks(std::size_t n) { return std::string(n, ' '); }

std::string dashes(int n) {
    // The line character takes three bytes in UTF-8, so the string(n, c) constructor used for
    // blanks cannot build this.
    std::string line;
    for (int i = 0; i < n; ++i) line += "─";
    return line;
}

// Passes everything on to the scenario's backend; the first ENTER read
// runs an action first, as if someone changed the folder at that moment.
class OnEnter : public test::ForwardingBackend {
public:
    OnEnter(platform::Backend& inner, std::function<void()> action) : ForwardingBackend(inner), action_(std::move(action)) {}

    platform::RawKey read_key_raw() override {
        const platform::RawKey key = inner_.read_key_raw();
        // exchange empties action_ before the call, so a second ENTER changes nothing more. The
        // action runs before the key is returned: the chooser gets its ENTER when the folder is
        // already different from the list on the screen.
        if (key.ch == 13 && action_) std::exchange(action_, nullptr)();
        return key;
    }

private:
    std::function<void()> action_;
};

class FileChooser : public ::testing::Test {
protected:
    test::Scenario scenario;
    const std::string kClass = "projekte/KL2A/KLASSE2/";

    void SetUp() override {
        reset_selection_list();
        reset_text_loader();
        platform::allow_root(scenario.program_folder());
        ProjectFolder = scenario.program_folder() + "\\projekte\\KL2A\\";
        ProjectPathPart = "\\KL2A\\";
        // Spelled unlike the folder on disk, KLASSE2, so every test that finds its texts also
        // relies on path lookup ignoring case.
        ClassFolder = "Klasse2";
        std::filesystem::create_directories(scenario.data_folder() + "/" + kClass);
    }

    void put(const std::string& name, const std::string& bytes) { scenario.write(kClass + name, bytes); }

    // Each .dik file differs in one respect: tiere.dik holds CP437 bytes (\x94 is ö, \x81 is ü),
    // Meer.DIK has a capital extension, anfang.dik has no # line and so no description,
    // märchen.dik is UTF-8 with a bare LF. The other two files must be kept out by the mask.
    void put_four_texts() {
        put("tiere.dik", "#Tiere im Zoo\r\nDer L\x94we|br\x81llt.|\r\n");
        put("Meer.DIK", "#Ein Tag am Meer\r\nDer Hund|bellt.|\r\n");
        put("anfang.dik", "Es war einmal|\r\n");
        put("m\xC3\xA4rchen.dik", "#Sch\xC3\xB6ne M\xC3\xA4rchen\nEs war|");  // UTF-8, name and text
        put("notiz.txt", "#Notiz\r\nnichts|");
        put("alt.LUE", "#Alt\r\nLücke|");
    }

    test::Ending choose(const std::string& mask) {
        return scenario.run([mask] { choose_text_file(mask); });
    }
};

TEST_F(FileChooser, ListsTheTextsSortedWithTheirDescriptions) {
    put_four_texts();
    ASSERT_EQ(choose("*.dik"), test::Ending::ScriptExhausted);
    // 70 columns: two corners, 23 + 24 dashes and a title of 21. The odd dash goes to the right.
    EXPECT_EQ(scenario.text(3, 5, 70), "┌" + dashes(23) + "< ...\\KL2A\\Klasse2\\ >" + dashes(24) + "┐");
    const std::vector<std::string> expected = {
        "anfang.dik   │ " + blanks(50),
        "Meer.DIK     │ Ein Tag am Meer" + blanks(35),
        "märchen.dik  │ Schöne Märchen" + blanks(36),
        "tiere.dik    │ Tiere im Zoo" + blanks(38),
        blanks(13) + "│ " + blanks(50),
    };
    std::vector<std::string> shown;
    // One row more than there are texts, to show that the row after the last entry stays blank.
    // Each row is a name field of 13, the divider with its blank, and 50 for the description.
    for (int r = 5; r <= 9; ++r) shown.push_back(scenario.text(r, 7, 65));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(scenario.text(22, 5, 70), "└" + dashes(30) + "< 1/ 4>─" + dashes(30) + "┘");
}

TEST_F(FileChooser, ChosenFileIsLoaded) {
    put_four_texts();
    const auto before = platform::video().memory;
    // Sorted without regard to case, the second entry is Meer.DIK.
    scenario.key("Down").key("Enter");
    ASSERT_EQ(choose("*.dik"), test::Ending::Finished);
    EXPECT_EQ(LoadName, "Meer.DIK");
    EXPECT_EQ(LoadPath, ProjectFolder + "Klasse2\\Meer.DIK");
    EXPECT_EQ(LoadedText, "|Der Hund|bellt.|\n\n");
    EXPECT_EQ(LoadedFieldCount, 2);
    EXPECT_EQ(scenario.backend().total_waited(), 1.5) << "half a second before reading, a second after loading";
    // A screen row is 80 cells of two bytes, so this compares rows 1 to 24 and leaves row 25 out.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 24 * 160, platform::video().memory.begin())) << "all windows closed";
    EXPECT_TRUE(scenario.image_files().empty());
}

TEST_F(FileChooser, EscapeLoadsNothing) {
    put_four_texts();
    // Marker values: after ESC they must still be there, which a chooser that cleared the old text
    // first would fail.
    LoadedText = "vorher";
    LoadedFieldCount = 7;
    scenario.key("Down").key("ESC");
    ASSERT_EQ(choose("*.dik"), test::Ending::Finished);
    EXPECT_EQ(LoadPath, "00");
    EXPECT_EQ(LoadedText, "vorher");
    EXPECT_EQ(LoadedFieldCount, 7);
    EXPECT_EQ(scenario.backend().total_waited(), 0);
}

TEST_F(FileChooser, MaskIgnoresCaseAndASingleTextIsTakenAtOnce) {
    put_four_texts();
    // The literal is split because c is a hex digit and would otherwise be read as part of the
    // \x81 escape.
    put("neu.lue", "#Neu\r\nEine L\x81" "cke|\r\n");
    LastKey = std::string(1, kEscape);  // from an earlier window
    ASSERT_EQ(choose("*.LUE"), test::Ending::ScriptExhausted) << "two texts: a choice";
    EXPECT_EQ(scenario.text(5, 7, 20), "alt.LUE      │ Alt  ");
    EXPECT_EQ(scenario.text(6, 7, 20), "neu.lue      │ Neu  ");
    // The first run stopped while waiting for a key, so its windows are still open and would be
    // carried into the second.
    close_all_windows();

    std::filesystem::remove(scenario.data_folder() + "/" + kClass + "alt.LUE");
    ASSERT_EQ(choose("*.LUE"), test::Ending::Finished) << "one text: no key read";
    EXPECT_EQ(LoadName, "neu.lue");
    EXPECT_EQ(LoadedText, test::cp("|Eine Lücke|\n\n"));
}

TEST_F(FileChooser, EmptyFolderGivesNoText) {
    put("notiz.txt", "#Notiz\r\nnichts|");
    scenario.key("Enter");
    ASSERT_EQ(choose("*.dik"), test::Ending::Finished);
    EXPECT_EQ(LoadPath, "00");
}

TEST_F(FileChooser, ChosenFileChangedMeanwhile) {
    const std::string folder = scenario.data_folder() + "/" + kClass;
    // Deleted: Down and ENTER pick Meer.DIK, which is gone by then, so the list is built anew and
    // the second ENTER takes its first entry, anfang.dik. Renamed: the file is still found under
    // its other case, one ENTER is enough, and LoadName has to carry the spelling now on disk.
    struct Case { std::string what; std::function<void()> change; std::vector<std::string> keys; std::string loaded; };
    for (const Case& c : std::vector<Case>{
             {"deleted: the folder is listed again", [&] { std::filesystem::remove(folder + "Meer.DIK"); },
              {"Down", "Enter", "Enter"}, "anfang.dik"},
             {"renamed in case: its new spelling", [&] { std::filesystem::rename(folder + "Meer.DIK", folder + "MEER.dik"); },
              {"Down", "Enter"}, "MEER.dik"},
         }) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        put_four_texts();
        OnEnter hook(scenario.backend(), c.change);
        platform::install_backend(&hook);
        for (const auto& k : c.keys) scenario.key(k);
        ASSERT_EQ(choose("*.dik"), test::Ending::Finished) << c.what;
        EXPECT_EQ(LoadName, c.loaded) << c.what;
        EXPECT_EQ(LoadPath, ProjectFolder + "Klasse2\\" + c.loaded) << c.what;
        // Shows that the second ENTER of the deleted case was really needed and read.
        EXPECT_EQ(scenario.backend().steps_left(), 0u) << c.what;
        // The hook dies at the end of this round, so the scenario's own backend must be back in
        // place before that.
        platform::install_backend(&scenario.backend());
    }
}

// More would fill slot 199, which has to stay empty to end the list.
TEST_F(FileChooser, AtMost198Texts) {
    for (int i = 1; i <= 200; ++i) {
        const std::string digits = std::to_string(i);
        // Padded to three digits (7 gives F007) so that name order is number order and slot 198
        // must hold F198.
        put("F" + std::string(3 - digits.size(), '0') + digits + ".dik", "#Text " + digits + "\r\nx|");
    }
    ASSERT_EQ(choose("*.dik"), test::Ending::ScriptExhausted);
    EXPECT_EQ(ListNames[198], "F198.dik");
    EXPECT_EQ(ListDescriptions[198], "Text 198");
    EXPECT_EQ(ListNames[199], "");
    EXPECT_EQ(scenario.text(22, 5, 70), "└" + dashes(29) + "< 1/ 198>─" + dashes(29) + "┘");
}

TEST_F(FileChooser, MissingClassFolderGoesToTheErrorTrap) {
    ClassFolder = "Klasse4";
    try {
        // Called directly and not through choose, so that the exception arrives in the catch
        // below.
        choose_text_file("*.dik");
        FAIL() << "no failure";
    } catch (const platform::FileError& failure) {
        EXPECT_EQ(failure.number, platform::error::kPathNotFound);
    }
}

}  // namespace
