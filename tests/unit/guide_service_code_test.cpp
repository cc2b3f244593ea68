// The worked example of the service code in the guide and in the README is
// the code the program asks for at that time with that number.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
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

TEST(GuideServiceCode, TheWorkedExampleIsTheProgramsCode) {
    struct Doc {
        std::string file;
        std::regex example;  // time, number, the sum's three terms and result, the code
    };
    const std::string source = TIMBO_SAMPLE_DATA "/..";
    const Doc docs[] = {
        {source + "/docs/lehrer.md",
         std::regex(R"(Das Fenster zeigt (\d\d:\d\d:\d\d), Ihre Servicenummer ist (\d+)\.\s+(\d+) \+ (\d+) \+ (\d+) = (\d+), der Code ist (\d\d)\. Sie tippen zum Beispiel `x(\d\d)x`)")},
        {source + "/README.md",
         std::regex(R"(the window shows (\d\d:\d\d:\d\d) and the service number is (\d+)\.\s+(\d+) \+ (\d+) \+ (\d+) = (\d+), so the code is (\d\d): type for instance `x(\d\d)x`)")},
    };
    for (const Doc& doc : docs) {
        SCOPED_TRACE(doc.file);
        const std::string text = read_text(doc.file);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, doc.example)) << "the worked example is not where it was";
        const std::string time = m[1], number = m[2];
        EXPECT_EQ(m[3].str(), time.substr(0, 2));
        EXPECT_EQ(m[4].str(), time.substr(3, 2));
        EXPECT_EQ(m[5].str(), number);
        EXPECT_EQ(std::stoi(m[6]), std::stoi(time.substr(0, 2)) + std::stoi(time.substr(3, 2)) + std::stoi(number));
        EXPECT_TRUE(is_service_number(number));
        EXPECT_EQ(m[7].str(), service_code(time, number));
        EXPECT_EQ(m[8].str(), m[7].str()) << "what to type holds the code";
    }
}

}  // namespace
