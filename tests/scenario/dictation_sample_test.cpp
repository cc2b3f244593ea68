#include <gtest/gtest.h>

#include <filesystem>

#include "dictation/dictation_state.h"
#include "dictation/run_dictation.h"
#include "dictation/show_part.h"
#include "state/login_results.h"
#include "pupils/text_loader.h"
#include "support/dictation_fixture.h"

namespace {

// Every dictation of the sample data fits the screen and runs through when
// the pupil types each part as read.
TEST(SampleDictations, FitTheScreenAndRunThrough) {
    int texts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TIMBO_SAMPLE_DATA "/projekte")) {
        if (entry.path().extension() != ".DIK") continue;
        ++texts;
        const std::string name = entry.path().filename().string();
        test::DictationDesk desk;
        std::filesystem::create_directories(desk.scenario.data_folder() + "/" + test::DictationDesk::kClass2);
        std::filesystem::copy_file(entry.path(), desk.scenario.data_folder() + "/" + test::DictationDesk::kClass2 + name);
        desk.load(name);
        ASSERT_GT(LoadedFieldCount, 0) << entry.path();
        std::vector<std::string> parts;
        int line_width = 0;
        for (int n = 1; n <= LoadedFieldCount; ++n) {
            std::string part = get_field(n);
            if (!part.empty() && part[0] == '\n') line_width = 0;
            part.erase(0, part.find_first_not_of('\n'));
            EXPECT_FALSE(part_is_blank(part)) << name << " part " << n;
            EXPECT_LE(part.size(), 74u) << name << ": " << part;
            line_width += static_cast<int>(part.size()) + (line_width > 0 ? 1 : 0);
            EXPECT_LE(line_width, 75) << name << ": the line up to " << part;
            parts.push_back(part);
        }
        DictationMode = kDictationMode;
        EXPECT_EQ(desk.scenario.run([] { run_dictation(1); }), test::Ending::Finished) << name;
        EXPECT_EQ(desk.pupil.parts_read, parts) << name;
        EXPECT_EQ(PartsWithErrors, 0) << name;
    }
    EXPECT_GE(texts, 12);
}

}  // namespace
