#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "cloze/cloze_passes.h"
#include "support/cloze_scenario.h"

namespace {

// Every cloze text of the sample data is within the format, every gap has
// a definition with a right answer, and the right answers make the text
// right; one text is long enough to scroll.
TEST(ClozeSamples, EveryTextCanBeWorkedRight) {
    int texts = 0, longest = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TIMBO_SAMPLE_DATA "/projekte")) {
        if (entry.path().extension() != ".LUE") continue;
        ++texts;
        const std::string name = entry.path().string();
        std::ifstream in(name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        test::ClozeScenario cloze;
        ASSERT_EQ(cloze.load_and_prepare(bytes, entry.path().filename().string()), test::Ending::Finished) << name;
        ASSERT_TRUE(FormatFault.text.empty()) << name << " line " << FormatFault.line << ": " << FormatFault.text;
        EXPECT_GT(NextGapNumber, 1) << name;
        longest = std::max(longest, TextLineCount);
        for (int g = 1; g < NextGapNumber; ++g) {
            const GapRecord& gap = GapTable[static_cast<std::size_t>(g)];
            EXPECT_GT(gap.width, 0) << name << " gap " << g << " has no definition";
            const auto d = static_cast<std::size_t>(gap.definition);
            std::string right;
            if (gap.kind == 1) {
                for (const std::string& alternative : ChoiceAlternatives[d])
                    if (right.empty() && !alternative.empty() && alternative[0] == '@') right = alternative.substr(1);
            } else {
                right = FreeAlternatives[d][0];
            }
            EXPECT_FALSE(right.empty()) << name << " gap " << g << " has no right answer";
            GapEntry[static_cast<std::size_t>(g)] = right;
        }
        evaluate_gaps();
        EXPECT_EQ(CorrectCount, NextGapNumber - 1) << name;
    }
    EXPECT_GE(texts, 12);
    EXPECT_GT(longest, 20) << "a text that scrolls";
}

}  // namespace
