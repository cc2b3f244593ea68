// The sample data shipped for "make run" is read by the program as a
// teacher would expect.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/config.h"
#include "platform/files.h"
#include "pupils/file_chooser.h"
#include "state/login_results.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "state/folders.h"
#include "support/scenario.h"

namespace {

// Every test gets its own copy of the sample tree, so a login that writes a log file or an error
// list leaves the shipped files as they were.
class SampleData : public ::testing::Test {
protected:
    test::Scenario scenario;

    void SetUp() override {
        // Without the recursive option the folders below the top level would stay behind and no
        // project would have its texts.
        std::filesystem::copy(TIMBO_SAMPLE_DATA, scenario.data_folder(), std::filesystem::copy_options::recursive);
        scenario.as_data_folder();
    }
};

TEST_F(SampleData, ConfigurationSettings) {
    scenario.run(read_config);
    EXPECT_EQ(ContinuePrompt, "ja");
    EXPECT_EQ(ErrorListPrompt, "ja");
    EXPECT_EQ(ServiceNumber, "") << "each teacher sets a number of their own";
    EXPECT_EQ(ColourScheme, "normal");
    EXPECT_EQ(PauseLimit, "120");
    EXPECT_EQ(NetworkFolder, "") << "local mode";
}

// All five keys are queued before the program starts and are taken in this order. ScriptExhausted
// is the wanted ending here: the login is through and the program waits for a sixth key.
TEST_F(SampleData, FirstLoginOfAPupil) {
    scenario.key("Enter");               // the logo
    scenario.key("Enter");               // project KL2A
    scenario.key("L").key("Enter");      // pupil LINA
    scenario.key("x");                   // the greeting
    ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(ProjectName, "KL2A");
    EXPECT_EQ(scenario.text(25, 1, 21), "   ESC aktiviert Menü");
    const std::string pupil_folder = "projekte/KL2A/SCHUELER/";
    EXPECT_EQ(scenario.read(pupil_folder + "LINA.der"), "0   ");
    EXPECT_EQ(scenario.read(pupil_folder + "LINA.log").size(), 77u) << "the separator line of the first login";
}

TEST_F(SampleData, EveryClassFolderOffersDescribedTexts) {
    for (const std::string project : {"KL2A", "KL4B"})
        for (const std::string folder : {"Klasse2", "Klasse3", "Klasse4"})
            for (const std::string mask : {"*.dik", "*.LUE"}) {
                SCOPED_TRACE(project + "/" + folder + "/" + mask);
                // No login runs in this test, so the folder globals the chooser works from are set
                // by hand for each of the 12 combinations.
                ProjectFolder = DataFolder + "\\projekte\\" + project + "\\";
                ProjectPathPart = "\\" + project + "\\";
                ClassFolder = folder;
                // Two texts or more: the chooser shows its list and waits there.
                ASSERT_EQ(scenario.run([&] { choose_text_file(mask); }), test::Ending::ScriptExhausted);
                std::vector<std::string> names;
                for (int i = 1; !ListNames[i].empty(); ++i) {
                    names.push_back(ListNames[i]);
                    EXPECT_FALSE(ListDescriptions[i].empty()) << ListNames[i] << " has a description line";
                    // The tables hold code page 437 text, one byte to a character, so 50 bytes are
                    // 50 screen columns.
                    EXPECT_LE(ListDescriptions[i].size(), 50u) << ListNames[i];
                }
                // choose_from_list waits for a key on an empty list too, so the ending alone does
                // not prove that there are two texts.
                EXPECT_GE(names.size(), 2u);
                for (const std::string& name : names) {
                    scenario.run([&] {
                        LoadPath = ProjectFolder + folder + "\\" + name;
                        load_text_file();
                    });
                    EXPECT_GT(LoadedFieldCount, 0) << name;
                    EXPECT_EQ(LoadedText.find('\r'), std::string::npos) << name;
                    // 0xE4 is ä in Windows-1252, while code page 437 has its ä at 0x84.
                    EXPECT_EQ(LoadedText.find(static_cast<char>(0xE4)), std::string::npos)
                        << name << ": the Windows umlauts are converted";
                }
            }
}

}  // namespace
