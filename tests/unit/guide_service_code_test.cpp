// The worked example of the service code in the guide and in the README is
// the code the program asks for at that time with that number.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "pupils/service_mode.h"

namespace {

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string two_digits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

TEST(GuideServiceCode, TheWorkedExampleIsTheProgramsCode) {
    struct Doc {
        std::string file, anchor;
        const char* example;  // from the anchor: time, number, the sum's terms and result, the code, what to type
    };
    const std::string source = TIMBO_SAMPLE_DATA "/..";
    const Doc docs[] = {
        {source + "/docs/lehrer.md", "Beispiel: Das Fenster zeigt ",
         "Beispiel: Das Fenster zeigt %2d:%2d:%2d, Ihre Servicenummer ist %9[0-9]. %d + %d + %d = %d, der Code ist %2d. "
         "Sie tippen zum Beispiel `x%2dx`%n"},
        {source + "/README.md", "Example: the window shows ",
         "Example: the window shows %2d:%2d:%2d and the service number is %9[0-9]. %d + %d + %d = %d, so the code is %2d: "
         "type for instance `x%2dx`%n"},
    };
    for (const Doc& doc : docs) {
        SCOPED_TRACE(doc.file);
        const std::string text = read_text(doc.file);
        const std::size_t at = text.find(doc.anchor);
        ASSERT_NE(at, std::string::npos) << "the worked example is not where it was";
        int h = 0, m = 0, s = 0, hours = 0, minutes = 0, term = 0, sum = 0, code = 0, typed = 0, used = 0;
        char number[10] = "";
        ASSERT_EQ(std::sscanf(text.c_str() + at, doc.example, &h, &m, &s, number, &hours, &minutes, &term, &sum, &code, &typed, &used), 10);
        ASSERT_GT(used, 0) << "the example reads to its end";
        EXPECT_EQ(hours, h);
        EXPECT_EQ(minutes, m);
        EXPECT_EQ(std::to_string(term), number);
        EXPECT_EQ(sum, h + m + std::stoi(number));
        EXPECT_TRUE(is_service_number(number));
        const std::string time = two_digits(h) + ":" + two_digits(m) + ":" + two_digits(s);
        EXPECT_EQ(two_digits(code), service_code(time, number));
        EXPECT_EQ(typed, code) << "what to type holds the code";
    }
}

}  // namespace
