#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "check/findings.h"
#include "check/walk.h"
#include "cloze/cloze_module.h"
#include "cloze/cloze_passes.h"
#include "report/log_activities.h"
#include "report/report_cells.h"
#include "screen/text.h"
#include "support/cloze_scenario.h"

namespace {

// A cloze text that the checker passes is within the format, every gap has
// a definition with a right answer, and the right answers make the text
// right. Gives the number of text lines.
int can_be_worked_right(const std::string& name, const std::string& bytes) {
    check::Findings findings;
    check::check_text(name, bytes, check::FileKind::Cloze, findings);
    EXPECT_EQ(findings.errors(), 0) << name << ": " << check::finding_line(findings.sorted().front());
    if (findings.errors() > 0) return 0;

    test::ClozeScenario cloze;
    EXPECT_EQ(cloze.load_and_prepare(bytes, name), test::Ending::Finished) << name;
    EXPECT_TRUE(FormatFault.text.empty()) << name << " line " << FormatFault.line << ": " << FormatFault.text;
    EXPECT_GT(NextGapNumber, 1) << name;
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
    return TextLineCount;
}

// Every cloze text of the sample data; one is long enough to scroll.
TEST(ClozeSamples, EveryTextCanBeWorkedRight) {
    int texts = 0, longest = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TIMBO_SAMPLE_DATA "/projekte")) {
        if (entry.path().extension() != ".LUE") continue;
        ++texts;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        longest = std::max(longest, can_be_worked_right(entry.path().filename().string(), bytes));
    }
    EXPECT_GE(texts, 12);
    EXPECT_GT(longest, 20) << "a text that scrolls";
}

// Texts that pass the checker with hints only: a first line in the form
// of a definition, a definition no gap uses, one of ten answers, a line
// laid out up to column 77.
TEST(ClozeSamples, WhatTheCheckerPassesCanBeWorkedRight) {
    can_be_worked_right("ERSTE.LUE", "@01|Hund|\r\n@01|@Hund|Katze|\r\n");
    can_be_worked_right("UNUSED.LUE", "Titel\r\nDer @01 bellt.\r\n@01|@Hund|Katze|\r\n~07|miaut|\r\n");
    can_be_worked_right("ZEHN.LUE", "Titel\r\nZahl @01, ~02.\r\n@01|1|2|3|4|5|6|7|8|9|@10|\r\n~02|eins|\r\n");
    can_be_worked_right("BREIT.LUE", "Titel\r\n" + std::string(40, 'x') + " @01\r\n@01|@" + std::string(34, 'y') + "|\r\n");
}

// Two sample texts with more gaps than definitions, every gap taken with
// ENTER (a choice gap then holds its first alternative, a free gap stays
// empty): the start record counts the gaps, and the report reads the log
// with the gaps right of all of them.
TEST(ClozeSamples, TheReportCountsTheGapsOfTheSamples) {
    struct Case {
        std::string folder, name;
        int gaps;
        std::string right_of_all;
        int percent;
    };
    const std::vector<Case> cases = {
        {"KLASSE3", "WIESE.LUE", 9, "3 von 9", 33},
        {"KLASSE4", "SOMMER.LUE", 10, "1 von 10", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClozeScenario cloze;
        std::ifstream in(std::string(TIMBO_SAMPLE_DATA "/projekte/KL2A/") + c.folder + "/" + c.name, std::ios::binary);
        cloze.put(c.name, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        for (int g = 0; g < c.gaps; ++g) cloze.scenario.key("Enter");
        cloze.scenario.key("ESC").key("3").key(" ");
        ASSERT_EQ(cloze.scenario.run([] { run_cloze_module(); }), test::Ending::Finished) << cloze.scenario.last_step();
        const std::vector<std::string> texts = cloze.log_texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), c.name + " Beginn (" + number_text(c.gaps) + test::cp(" - Lücken )"));
        const PupilLog log = read_activities(cloze.log());
        ASSERT_EQ(log.activities.size(), 1u);
        EXPECT_EQ(right_of_total(log.activities[0]), c.right_of_all);
        EXPECT_EQ(log.activities[0].percent, c.percent);
    }
}

}  // namespace
