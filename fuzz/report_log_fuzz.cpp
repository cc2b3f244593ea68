// The class report's reading of a log of any content and length, and the
// three forms written from what it read.
#include <cstdint>
#include <sstream>

#include "fuzz_support.h"
#include "report/log_activities.h"
#include "report/report_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::bytes_of(data, size);
    const PupilLog log = read_activities(bytes);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < bytes.size(); ++lines) {
        const std::size_t end = bytes.find("\r\n", at);
        at = end == std::string::npos ? bytes.size() : end + 2;
    }
    // Each line gives at most an activity and two faults (a torn front and
    // the line itself); every fault names a line of the file.
    fuzz::check(log.activities.size() <= lines, "more activities than lines");
    fuzz::check(log.faults.size() <= 2 * lines, "more faults than lines allow");
    for (const LogFault& fault : log.faults)
        fuzz::check(fault.line >= 1 && static_cast<std::size_t>(fault.line) <= lines, "a fault outside the file");
    for (const Activity& a : log.activities) fuzz::check(a.start.size() == 8 && a.end.size() == 8, "a time that is no time");

    std::ostringstream out;
    const ProjectReport project{"KL2A", "Klasse"};
    const PupilReport pupil{"ANNA", "Anna", true, log.activities};
    for (const auto& form : {table_form(out), csv_form(out), html_form(out)}) {
        form->begin_project(project);
        std::string part;
        form->prepare(project, pupil, part);
        form->pupil(pupil, part);
        form->end_project();
        form->end();
    }
    return 0;
}
