// The terminal form: every text is CP437 up to the output, where one byte
// is one character, so the columns are padded by byte counts and stay
// aligned once converted to UTF-8.
#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "report/report_cells.h"
#include "report/report_forms.h"

namespace {

using Row = std::vector<std::string>;

void write_rows(std::ostream& out, const std::vector<Row>& rows) {
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const Row& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    for (const Row& row : rows) {
        std::string line = "  ";
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size()) line += std::string(widths[c] - row[c].size() + 2, ' ');
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out << cp437::to_utf8(line) << '\n';
    }
}

Row header() {
    return {"Datum", "Beginn", "Ende", "Übung"_cp, "Text", "Ergebnis", "Prozent", "Note", "Fehler", "Bemerkungen"};
}

Row row_of(const Activity& a) {
    return {german_date(a.date), a.start,  a.end,         activity_name(a),      a.text,
            right_of_total(a),   a.percent < 0 ? "" : std::to_string(a.percent) + " %", a.grade,
            count_text(a.errors), remarks_text(a)};
}

}  // namespace

void write_table(std::ostream& out, const ClassReport& report) {
    for (const ProjectReport& project : report.projects) {
        out << cp437::to_utf8("Projekt " + project.name + (project.description.empty() ? "" : " - " + project.description)) << "\n";
        out << std::string(72, '=') << "\n";
        if (project.pupils.empty()) out << "  keine Schüler\n\n";
        for (const PupilReport& pupil : project.pupils) {
            std::string title = pupil.name;
            if (!pupil.description.empty()) title += " - " + pupil.description;
            if (!pupil.listed) title += " (" + kNotListed + ")";
            out << cp437::to_utf8(title) << "\n";
            if (pupil.activities.empty()) {
                out << "  keine Einträge\n\n";
                continue;
            }
            std::vector<Row> rows{header()};
            for (const Activity& a : pupil.activities) rows.push_back(row_of(a));
            write_rows(out, rows);
            out << "\n";
        }
    }
}
