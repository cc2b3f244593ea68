#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "check/findings.h"
#include "check/walk.h"
#include "dictation/dictation_state.h"
#include "dictation/run_dictation.h"
#include "dictation/show_part.h"
#include "state/login_results.h"
#include "pupils/text_loader.h"
#include "support/dictation_fixture.h"

namespace {

std::string repeated(const std::string& piece, int n) {
    std::string text;
    for (int k = 0; k < n; ++k) text += piece;
    return text;
}

// A dictation that the checker passes fits the screen and runs through
// when the pupil types each part as read.
void runs_through(const std::string& name, const std::string& bytes) {
    check::Findings findings;
    check::check_text(name, bytes, check::FileKind::Dictation, findings);
    ASSERT_EQ(findings.errors(), 0) << name << ": " << check::finding_line(findings.sorted().front());

    test::DictationDesk desk;
    desk.text_file(name, bytes);
    desk.load(name);
    ASSERT_GT(LoadedFieldCount, 0) << name;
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

// Every dictation of the sample data.
TEST(SampleDictations, FitTheScreenAndRunThrough) {
    int texts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TIMBO_SAMPLE_DATA "/projekte")) {
        if (entry.path().extension() != ".DIK") continue;
        ++texts;
        std::ifstream in(entry.path(), std::ios::binary);
        runs_through(entry.path().filename().string(),
                     std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    EXPECT_GE(texts, 12);
}

// Texts at the edges of what the checker lets pass: a part of 74
// characters, a line up to column 77, a text that fills the typing area
// four times (a hint only), letters in UTF-8.
TEST(SampleDictations, WhatTheCheckerPassesRunsThrough) {
    runs_through("LANG.DIK", "#Lang\r\nKurz.|\r\n" + std::string(74, 'a') + "|\r\n");
    runs_through("BREIT.DIK", std::string(40, 'a') + "|" + std::string(34, 'b') + "|\r\nEnde.|\r\n");
    runs_through("VIEL.DIK", repeated("Satz.|\r\n", 60));
    runs_through("UTF.DIK", "#Grün\nDie Blätter sind grün.|Schön!|\n");
}

}  // namespace
