// The three forms of the report on one activity whose texts and numbers
// are easy to get wrong: a description with a comma and an ampersand, and
// a result of none right.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/cp437.h"
#include "report/report_cells.h"
#include "report/report_forms.h"

namespace {

PupilReport zero_result() {
    Activity a;
    a.date = "12-21-2026";
    a.start = "10:00:00";
    a.end = "10:04:00";
    a.location = "Plus 1-stellig";
    a.subject = "Rechnen";
    a.right = 0;
    a.total = 12;
    a.percent = 0;
    static const std::string grade = "ungenügend"_cp;  // the activity's texts are views
    a.grade = grade;
    a.errors = 12;
    return {"MAX", "Müller, Max & Co"_cp, true, {a}};
}

std::string written(std::unique_ptr<ReportForm> (*make_form)(std::ostream&)) {
    std::ostringstream out;
    const auto form = make_form(out);
    const ProjectReport project{"KL2A", "Klasse 2a"};
    const PupilReport pupil = zero_result();
    form->begin_project(project);
    std::string part;
    form->prepare(project, pupil, part);
    form->pupil(pupil, part);
    form->end_project();
    form->end();
    return out.str();
}

TEST(ReportForms, ANoneRightResultAndADescriptionWithCommaAndAmpersand) {
    const std::string table = written(table_form);
    EXPECT_NE(table.find("0 von 12  0 %"), std::string::npos) << table;

    const std::string csv = written(csv_form);
    EXPECT_NE(csv.find("\r\nKL2A,MAX,\"Müller, Max & Co\",21.12.2026,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",0,12,0,ungenügend,12,"), std::string::npos) << csv;

    const std::string html = written(html_form);
    EXPECT_NE(html.find("Müller, Max &amp; Co"), std::string::npos);
    EXPECT_EQ(html.find("& Co"), std::string::npos);
    EXPECT_NE(html.find("<td class=\"number\">0 %</td>"), std::string::npos);
    EXPECT_NE(html.find("data-percent=\"0\""), std::string::npos) << "a bar for the result of none right";
}

}  // namespace

namespace {

// The forms' own conversion, eight bytes at a time where it can, against
// the code page's table: every byte, at every place of a run of plain text.
TEST(ReportForms, TextsConvertAsTheCodePageDoes) {
    for (int byte = 0; byte < 256; ++byte)
        for (std::size_t at = 0; at < 20; ++at) {
            std::string text(20, 'a');
            text[at] = static_cast<char>(byte);
            std::string converted = "x";
            append_utf8(converted, text);
            ASSERT_EQ(converted, "x" + cp437::to_utf8(text)) << "byte " << byte << " at " << at;
        }
}

}  // namespace
