// The spreadsheet form. The byte-order mark in front tells spreadsheet
// programs that the file is UTF-8; without it they read it in the Windows
// code page and every umlaut comes out wrong.
#include <vector>

#include "platform/cp437.h"
#include "report/report_cells.h"
#include "report/report_forms.h"

namespace {

// A field in quotes when it holds a comma, a quote or a line end; quotes
// inside are doubled.
std::string csv_field(const std::string& utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void write_row(std::ostream& out, const std::vector<std::string>& cp437_fields) {
    for (std::size_t k = 0; k < cp437_fields.size(); ++k) out << (k ? "," : "") << csv_field(cp437::to_utf8(cp437_fields[k]));
    out << "\r\n";
}

}  // namespace

void write_csv(std::ostream& out, const ClassReport& report) {
    out << "\xEF\xBB\xBF";
    write_row(out, {"Projekt", "Schüler"_cp, "Erklärung"_cp, "Datum", "Beginn", "Ende", "Fach", "Übung"_cp, "Text", "Richtig",
                    "Gesamt", "Prozent", "Note", "Fehler", "Abbruch", "Pausen", "Pausenzeit", "Bemerkungen"});
    for (const ProjectReport& project : report.projects)
        for (const PupilReport& pupil : project.pupils)
            for (const Activity& a : pupil.activities) {
                std::string notes = notes_text(a, false);
                if (!pupil.listed) notes += (notes.empty() ? "" : "; ") + kNotListed;
                write_row(out, {project.name, pupil.name, pupil.description, german_date(a.date), a.start, a.end, a.subject,
                                activity_name(a), a.text, a.total < 0 ? "" : std::to_string(a.right), count_text(a.total), count_text(a.percent),
                                a.grade, count_text(a.errors), a.stop, std::to_string(a.pauses),
                                a.pauses ? minutes_text(a.pause_seconds) : "", notes});
            }
}
