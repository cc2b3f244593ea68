// The report over classes larger than the few pupils it reads ahead: every
// pupil is handed once, with the activities of the pupil's own log and
// the part prepared for that pupil, in the order of the pupil list (then
// the logs left behind, by their files' names), each log's problems told
// right before its pupil, and the projects in the order of their list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pupils/log_writer.h"
#include "report/class_logs.h"
#include "support/file_fixture.h"

namespace {

// What the form was handed and what was told, in one sequence.
class RecordingForm : public ReportForm {
public:
    std::vector<std::string> seen;

    void begin_project(const ProjectReport& project) override { seen.push_back("project " + project.name); }
    void prepare(const ProjectReport& project, const PupilReport& pupil, std::string& part) const override {
        part += project.name + "/" + pupil.name;
    }
    void pupil(const PupilReport& pupil, const std::string& prepared) override {
        // The drills of a log are numbered by their start minute.
        std::string minutes;
        for (const Activity& a : pupil.activities) minutes += a.start.substr(3, 2);
        seen.push_back("pupil " + prepared + (pupil.listed ? "" : " (off the list)") + " " + minutes);
    }
    void end_project() override { seen.push_back("end of project"); }
    void end() override { seen.push_back("end"); }
};

std::string drills(int count) {
    std::string log = (std::string("12-21-2026  ") + std::string(75, '=')).substr(0, 75) + "\r\n";
    for (int k = 0; k < count; ++k) {
        const std::string time = "10:" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ":00";
        log += log_record_text(time, "Einmaleins", "Beginn") + "\r\n";
        log += log_record_text(time, "Einmaleins", "Beendet -  0 von  81 falsch") + "\r\n";
    }
    return log;
}

std::string minutes_of(int count) {
    std::string minutes;
    for (int k = 0; k < count; ++k) minutes += std::string(k < 10 ? "0" : "") + std::to_string(k);
    return minutes;
}

using ClassOrder = test::FilesFixture;

TEST_F(ClassOrder, PupilsComeInTheOrderOfTheListsEachWithItsOwnLog) {
    make_file("projekte/projekte.dat", "KL1A | Erste | \r\nKL2B | Zweite | \r\n");
    std::vector<std::string> expected;
    const auto log_name = [&](const std::string& project, const std::string& file) {
        return root + "/projekte/" + project + "/SCHUELER/" + file;
    };
    for (const std::string project : {"KL1A", "KL2B"}) {
        expected.push_back("project " + project);
        // More than are read ahead, each log of another length; every third
        // log with a line that cannot be used, one pupil without a log.
        std::string list;
        const int pupils = project == "KL2B" ? 13 : 7;
        for (int p = 0; p < pupils; ++p) {
            const std::string name = "KIND" + std::string(p < 10 ? "0" : "") + std::to_string(p);
            list += name + " | Kind " + std::to_string(p) + " | \r\n";
            if (p == 4) {
                expected.push_back("pupil " + project + "/" + name + " ");
                continue;
            }
            std::string log = drills(p + 1);
            if (p % 3 == 0) {
                log += std::string(75, 'x') + "\r\n";
                expected.push_back(log_name(project, name + ".log") + ":" + std::to_string(2 * (p + 1) + 2) +
                                   ": unbekannte Zeile, übersprungen");
            }
            make_file("projekte/" + project + "/SCHUELER/" + name + ".log", log);
            expected.push_back("pupil " + project + "/" + name + " " + minutes_of(p + 1));
        }
        make_file("projekte/" + project + "/schueler.dat", list);
        // Left behind by pupils taken off the list: in the order of their
        // files' names, byte by byte.
        make_file("projekte/" + project + "/SCHUELER/alt.LOG", drills(2));
        make_file("projekte/" + project + "/SCHUELER/ALTE.log", drills(12));
        expected.push_back("pupil " + project + "/ALTE (off the list) " + minutes_of(12));
        expected.push_back("pupil " + project + "/ALT (off the list) " + minutes_of(2));
        expected.push_back("end of project");
    }
    expected.push_back("end");

    RecordingForm form;
    read_class_report(root, "", form, [&](const std::string& problem) { form.seen.push_back(problem); });
    EXPECT_EQ(form.seen, expected);
}

}  // namespace
