// The three forms of the report on one activity whose texts and numbers
// are easy to get wrong: a description with a comma and an ampersand, and
// a result of none right.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/cp437.h"
#include "report/report_forms.h"

namespace {

ClassReport zero_result() {
    Activity a;
    a.date = "12-21-2026";
    a.start = "10:00:00";
    a.end = "10:04:00";
    a.location = "Plus 1-stellig";
    a.subject = "Rechnen";
    a.right = 0;
    a.total = 12;
    a.percent = 0;
    a.grade = "ungenügend"_cp;
    a.errors = 12;
    ClassReport report;
    report.projects.push_back({"KL2A", "Klasse 2a", {{"MAX", "Müller, Max & Co"_cp, true, {a}}}});
    return report;
}

template <typename Write>
std::string written(Write write) {
    std::ostringstream out;
    write(out, zero_result());
    return out.str();
}

TEST(ReportForms, ANoneRightResultAndADescriptionWithCommaAndAmpersand) {
    const std::string table = written(write_table);
    EXPECT_NE(table.find("0 von 12  0 %"), std::string::npos) << table;

    const std::string csv = written(write_csv);
    EXPECT_NE(csv.find("\r\nKL2A,MAX,\"Müller, Max & Co\",21.12.2026,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",0,12,0,ungenügend,12,"), std::string::npos) << csv;

    const std::string html = written(write_html);
    EXPECT_NE(html.find("Müller, Max &amp; Co"), std::string::npos);
    EXPECT_EQ(html.find("& Co"), std::string::npos);
    EXPECT_NE(html.find("<td class=\"number\">0 %</td>"), std::string::npos);
    EXPECT_NE(html.find("data-percent=\"0\""), std::string::npos) << "a bar for the result of none right";
}

}  // namespace
