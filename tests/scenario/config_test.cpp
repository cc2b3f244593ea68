/*
 * Writes a timbo.cfg into a scenario's data folder, runs read_config and checks the global
 * settings it fills. The file is a run of name|value| pairs; the pairs are sorted by name and the
 * place in that order, not the name itself, decides which setting a value goes to. The last test
 * leaves the file out, sets ColourScheme directly and checks the colours apply_colour_scheme
 * derives from it.
 */
#include <gtest/gtest.h>

#include "config/config.h"
#include "platform/files.h"
#include "state/colours.h"
#include "state/folders.h"
#include "state/settings.h"
#include "support/scenario.h"

namespace {

class Config : public ::testing::Test {
protected:
    test::Scenario scenario;

    void SetUp() override {
        scenario.as_data_folder();
    }

    void read(const std::string& file) {
        scenario.write("timbo.cfg", file);
        scenario.run(read_config);
    }
};

TEST_F(Config, SettingsComeByTheOrderOfTheirNames) {
    read("B|grau|\r\nA|ja|");
    EXPECT_EQ(ContinuePrompt, "ja") << "name A sorts first";
    EXPECT_EQ(ErrorListPrompt, "grau");
    EXPECT_EQ(ColourScheme, "");
}

TEST_F(Config, NamesSortUpperCasedValuesTrimmed) {
    // Sorted by plain bytes, B_, D_, F_ and Z_ would come before a_weiter, and the blank before
    // g_frei would put it first; either would shift the settings. The # line must not count for
    // the same reason, since # sorts before letters. The places checked are 1, 2, 4, 5 and 6.
    read("# Einstellungen|nicht gezählt\r\n"
         "h_frei | x |\r\n g_frei|y|\r\nF_Netzordner| /srv/timbo |\r\ne_pause|120|\r\n"
         "D_Farben|grauinvers|\r\nc_frei|z|\r\nB_Fehlerliste|nein|\r\na_weiter|ja|\r\nZ_mehr|ignoriert|");
    EXPECT_EQ(ContinuePrompt, "ja");
    EXPECT_EQ(ErrorListPrompt, "nein");
    EXPECT_EQ(ColourScheme, "grauinvers");
    EXPECT_EQ(PauseLimit, "120");
    EXPECT_EQ(NetworkFolder, "/srv/timbo");
}

// The reading aloud of dictations: "hören" from a file in any code page
// the loader reads, "hoeren" without the umlaut.
TEST_F(Config, SpeechSettingsInEveryCodePage) {
    // The digits fix the first six places, so the names starting with 7 and 8 land on
    // DictationSpeech and SpeechRate. All pairs may stand on one line.
    const std::string first_six = "1|ja|2|ja|3||4|normal|5|120|6||";
    for (const auto& [bytes, what] : std::vector<std::pair<std::string, std::string>>{
             {"7 Diktat vorlesen|h\x94ren|8 Tempo|130|", "CP437 and CP850"},
             {"7 Diktat vorlesen|h\xF6ren|8 Tempo|130|", "Windows code page"},
             {"7 Diktat vorlesen|h\xC3\xB6ren|8 Tempo|130|", "UTF-8"},
             {"7 Diktat vorlesen| hoeren |8 Tempo| 130 |", "without umlaut"}}) {
        read(first_six + bytes);
        EXPECT_EQ(speech_mode_of(DictationSpeech), SpeechMode::SpokenOnly) << what;
        EXPECT_EQ(SpeechRate, "130") << what;
    }
    read(first_six + "7 Diktat vorlesen|ja|");
    EXPECT_EQ(speech_mode_of(DictationSpeech), SpeechMode::ShownAndSpoken);
    EXPECT_EQ(SpeechRate, "") << "missing: by class";
    // The read before this one set the speech mode, so this also shows that a setting missing from
    // the file is reset.
    read(first_six);
    EXPECT_EQ(speech_mode_of(DictationSpeech), SpeechMode::Shown) << "missing: not read aloud";
}

TEST_F(Config, SingleBlankNetworkFolderMeansLocalMode) {
    read("a|ja|b|ja|c||d||e||f| |");
    EXPECT_EQ(NetworkFolder, "");
    EXPECT_FALSE(shared_folder_mode());
}

TEST_F(Config, MissingFileIsCreatedEmptyAndGivesNoSettings) {
    // Filled beforehand, so that the empty values below can only come from read_config clearing
    // them.
    ContinuePrompt = "ja";
    NetworkFolder = "X";
    // Run directly, because the helper read() would write the file first.
    scenario.run(read_config);
    EXPECT_TRUE(scenario.exists("timbo.cfg"));
    EXPECT_EQ(scenario.read("timbo.cfg"), "");
    EXPECT_EQ(ContinuePrompt, "");
    EXPECT_EQ(NetworkFolder, "");
}

TEST(ColourScheme, EachSchemeSetsItsColumn) {
    struct Case { std::string scheme; std::vector<int> colours; };
    // Normal, bar, window pairs, the two hot colours, the two gap colours.
    const std::vector<Case> cases = {
        {"", {1, 15, 15, 1, 15, 1, 4, 4, 4, 3}},
        {"grau", {0, 7, 7, 0, 7, 0, 3, 3, 3, 2}},
        {"grauinvers", {7, 0, 0, 7, 0, 7, 2, 2, 2, 3}},
        {"Grau", {1, 15, 15, 1, 15, 1, 4, 4, 4, 3}},
        {"normal", {1, 15, 15, 1, 15, 1, 4, 4, 4, 3}},
    };
    for (const Case& c : cases) {
        test::Scenario scenario;
        ColourScheme = "grau";
        apply_colour_scheme();  // a scheme in force before must not leak through
        ColourScheme = c.scheme;
        apply_colour_scheme();
        EXPECT_EQ((std::vector<int>{NormalFg, NormalBg, BarFg, BarBg, WindowFg, WindowBg, BarHotFg, MenuHotFg,
                                    GapOpenFg, GapRightFg}),
                  c.colours)
            << c.scheme;
        EXPECT_EQ(current_fg(), NormalFg) << c.scheme;
        EXPECT_EQ(current_bg(), NormalBg) << c.scheme;
    }
}

}  // namespace
