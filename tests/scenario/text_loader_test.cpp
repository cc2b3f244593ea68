#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "config/config.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "pupils/text_loader.h"
#include "screen/windows.h"
#include "support/forwarding_backend.h"
#include "support/scenario.h"

namespace {

const std::string kShortFileText = "Dateilänge war kleiner 6 Zeichen - nicht geladen!\n\n";

// Passes everything on to the scenario's backend and notes, at every wait,
// line 2 and the bar (line 4) of the window drawn last.
class BarWatch : public test::ForwardingBackend {
public:
    explicit BarWatch(platform::Backend& inner) : ForwardingBackend(inner) {}

    struct Sight { double seconds; std::string text, bar; };
    std::vector<Sight> sights;

    void wait(double seconds) override {
        sights.push_back({seconds, cells(WinTop + 2, WinLeft, WinRight), cells(WinTop + 4, WinLeft + 2, WinLeft + 27)});
        inner_.wait(seconds);
    }

    static std::string cells(int row, int from, int to) {
        std::string text;
        for (int c = from; c <= to; ++c)
            text += static_cast<char>(platform::video().memory[static_cast<std::size_t>(((row - 1) * 80 + c - 1) * 2)]);
        return cp437::to_utf8(text);
    }
};

class TextLoader : public ::testing::Test {
protected:
    test::Scenario scenario;

    void SetUp() override {
        reset_text_loader();
        platform::allow_root(scenario.program_folder());
    }

    void load(const std::string& name, const std::string& bytes) {
        scenario.write(name, bytes);
        LoadPath = scenario.program_folder() + "\\" + name;
        LoadName = "Test";
        ASSERT_EQ(scenario.run(load_text_file), test::Ending::Finished);
    }
};

TEST_F(TextLoader, DescriptionLineIsDroppedAndFieldsRemain) {
    load("MEER.DIK", "#Ein Tag am Meer\r\nDer Hund|bellt.|\r\n");
    EXPECT_EQ(LoadedText, "|Der Hund|bellt.|\n\n");
    EXPECT_EQ(LoadedFieldCount, 2);
    EXPECT_EQ(get_field(1), "Der Hund");
    EXPECT_EQ(get_field(2), "bellt.");
    EXPECT_EQ(read_description_line(LoadPath), "#Ein Tag am Meer");
}

TEST_F(TextLoader, DeliveredText) {
    struct Case { std::string what, bytes, text; int fields; };
    for (const Case& c : std::vector<Case>{
             {"5 bytes are not loaded", "ab|c|", test::cp(kShortFileText), 0},
             {"6 bytes are", "ab|cd|", "|ab|cd|\n", 2},
             {"empty file", "", test::cp(kShortFileText), 0},
             {"a bar in the description line is no separator", "#a|b|\r\nx|y|", "|x|y|\n", 2},
             {"\"#\" without a line feed keeps its text", "#Titel|x|", "|#Titel|x|\n", 2},
             {"a first line without \"#\" stays", "Erste Zeile\r\nzwei|", "|Erste Zeile\nzwei|\n", 1},
             {"only the first line is a description", "Text\r\n#kein|", "|Text\n#kein|\n", 1},
             {"carriage returns anywhere", "a\rb\r\r|c\r\n", "|ab|c\n\n", 1},
             {"Windows letters", "M\xE4use \xC4pfel \xD6l \xF6 \xDC \xFC Gro\xDF" "e|", test::cp("|Mäuse Äpfel Öl ö Ü ü Große|\n"), 1},
             {"UTF-8 letters", "#Titel\nM\xC3\xA4use|Gr\xC3\xBC\xC3\x9F" "e|5 \xE2\x82\xAC|", test::cp("|Mäuse|Grüße|5 ?|\n"), 3},
             {"UTF-8 byte-order mark", "\xEF\xBB\xBF\xC3\x84pfel|", test::cp("|Äpfel|\n"), 1},
             {"a byte-order mark before the description line", "\xEF\xBB\xBF#Gr\xC3\xBCn\r\nSch\xC3\xB6n.|", test::cp("|Schön.|\n"), 1},
             {"not UTF-8 as a whole: Windows letters", "Gr\xFC\xDF \xC3\xA4|", "|Gr\x81\xE1 \xC3\xA4|\n", 1},
             {"an overlong sequence is no UTF-8", "\xC0\xBC Text|", "|\xC0\xBC Text|\n", 1},
             {"CP437 letters stay", "M\x84use \x94l|", "|M\x84use \x94l|\n", 1},
         }) {
        load("TEXT.TXT", c.bytes);
        EXPECT_EQ(LoadedText, c.text) << c.what;
        EXPECT_EQ(LoadedFieldCount, c.fields) << c.what;
    }
}

TEST_F(TextLoader, MissingFileReadsAsEmptyAndIsNotCreated) {
    LoadPath = scenario.program_folder() + "\\NEU.DAT";
    ASSERT_EQ(scenario.run(load_text_file), test::Ending::Finished);
    EXPECT_EQ(LoadedText, test::cp(kShortFileText));
    EXPECT_EQ(LoadedFieldCount, 0);
    EXPECT_FALSE(scenario.exists("NEU.DAT"));
}

TEST_F(TextLoader, FileIsFoundWhateverItsCase) {
    scenario.write("projekte.dat", "Anna|a|");
    LoadPath = scenario.program_folder() + "\\PROJEKTE.DAT";
    ASSERT_EQ(scenario.run(load_text_file), test::Ending::Finished);
    EXPECT_EQ(LoadedText, "|Anna|a|\n");
    EXPECT_FALSE(scenario.exists("PROJEKTE.DAT"));
}

TEST_F(TextLoader, MissingFolderGoesToTheErrorTrap) {
    LoadPath = scenario.program_folder() + "\\FEHLT\\TEXT.DIK";
    try {
        load_text_file();
        FAIL() << "no failure";
    } catch (const platform::FileError& failure) {
        EXPECT_EQ(failure.number, platform::error::kPathNotFound);
    }
}

TEST_F(TextLoader, Fields) {
    struct Case { std::string text; int n; std::string field; };
    for (const Case& c : std::vector<Case>{
             {"|  Hund  | |a|\n", 1, "Hund"},
             {"|  Hund  | |a|\n", 2, " "},
             {"|  Hund  | |a|\n", 3, "a"},
             {"|  Hund  | |a|\n", 4, ""},  // after the last bar: no field
             {"|eins\nzwei|\n", 1, "eins\nzwei"},
             {"||x|", 1, ""},
             {"||x|", 2, "x"},
         }) {
        LoadedText = c.text;
        EXPECT_EQ(get_field(c.n), c.field) << c.text << " field " << c.n;
    }
}

TEST_F(TextLoader, ProgressWindowAndBar) {
    BarWatch watch(scenario.backend());
    platform::install_backend(&watch);
    const auto before = platform::video().memory;
    scenario.write("LANG.DIK", std::string(260, 'x'));
    LoadPath = scenario.program_folder() + "\\LANG.DIK";
    LoadName = "Schüler"_cp;
    ASSERT_EQ(scenario.run(load_text_file), test::Ending::Finished);

    ASSERT_EQ(watch.sights.size(), 27u);
    EXPECT_EQ(watch.sights[0].seconds, 0.5);
    EXPECT_EQ(watch.sights[0].text, "│        Lade Schüler        │");
    std::string empty;
    for (int i = 0; i < 26; ++i) empty += "░";
    EXPECT_EQ(watch.sights[0].bar, empty) << "before reading";
    // 10 bytes per cell: one more cell after each tenth of the file.
    for (int k = 1; k <= 26; ++k) {
        std::string bar;
        for (int i = 0; i < 26; ++i) bar += i < k ? "█" : "░";
        EXPECT_EQ(watch.sights[static_cast<std::size_t>(k)].bar, bar) << "step " << k;
        EXPECT_EQ(watch.sights[static_cast<std::size_t>(k)].seconds, 0.0);
    }
    EXPECT_EQ(scenario.backend().total_waited(), 0.5);
    EXPECT_EQ(platform::video().memory, before) << "window closed";
    EXPECT_EQ(LoadedText, "|" + std::string(260, 'x') + "\n");
}

TEST_F(TextLoader, ALongNameFitsTheProgressWindow) {
    BarWatch watch(scenario.backend());
    platform::install_backend(&watch);
    scenario.write("LANG.DIK", std::string(20, 'x'));
    LoadPath = scenario.program_folder() + "\\LANG.DIK";
    LoadName = "EIN_SEHR_LANGER_DATEINAME_DER_KLASSE.DIK";
    ASSERT_EQ(scenario.run(load_text_file), test::Ending::Finished);
    ASSERT_FALSE(watch.sights.empty());
    EXPECT_EQ(watch.sights[0].text, "│ Lade EIN_SEHR_LANGER_DA... │");
}

TEST_F(TextLoader, SmallFilesFillTheBarToo) {
    struct Case { std::size_t bytes, steps; };
    for (const Case& c : std::vector<Case>{{6, 6}, {25, 25}, {27, 26}, {1000, 26}}) {
        BarWatch watch(scenario.backend());
        platform::install_backend(&watch);
        scenario.write("T.TXT", std::string(c.bytes, 'y'));
        LoadPath = scenario.program_folder() + "\\T.TXT";
        ASSERT_EQ(scenario.run(load_text_file), test::Ending::Finished);
        ASSERT_EQ(watch.sights.size(), c.steps + 1) << c.bytes << " bytes: the first wait, then one per step";
        std::string full;
        for (int i = 0; i < 26; ++i) full += "█";
        EXPECT_EQ(watch.sights.back().bar, full) << c.bytes << " bytes";
        EXPECT_EQ(LoadedText, "|" + std::string(c.bytes, 'y') + "\n");
        platform::install_backend(&scenario.backend());
    }
}

TEST_F(TextLoader, SharedFolderMode) {
    NetworkFolder = "X";
    load("MEER.DIK", "#Ein Tag am Meer\r\nDer Hund|bellt.|\r\n");
    EXPECT_EQ(LoadedText, "|Der Hund|bellt.|\n\n");
    EXPECT_EQ(read_description_line(LoadPath), "#Ein Tag am Meer");
}

TEST_F(TextLoader, DescriptionLine) {
    struct Case { std::string what, bytes, line; };
    for (const Case& c : std::vector<Case>{
             {"CR LF", "#Titel\r\nText|", "#Titel"},
             {"bare LF keeps the last letter", "#Titel\nText|", "#Titel"},
             {"only a line end", "\r\nText|", ""},
             {"begins with a line feed", "\nText|", ""},
             {"no line feed: the whole file", "#ohne Zeilenende|", "#ohne Zeilenende|"},
             {"no line feed, a CR at the end", "#Titel\r", "#Titel"},
             {"empty file", "", ""},
             {"one letter", "x\n", "x"},
             {"Windows letters", "#M\xE4rchen\r\n", test::cp("#Märchen")},
             {"UTF-8 letters", "#M\xC3\xA4rchen \xE2\x82\xAC\nText \xFC|", test::cp("#Märchen ?")},
         }) {
        scenario.write("D.TXT", c.bytes);
        EXPECT_EQ(read_description_line(scenario.program_folder() + "\\D.TXT"), c.line) << c.what;
    }
}

}  // namespace
