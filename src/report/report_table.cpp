// The terminal form: every text is CP437 up to the output, where one byte
// is one character, so the columns are padded by byte counts and stay
// aligned once converted to UTF-8.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/cp437.h"
#include "report/report_cells.h"
#include "report/report_forms.h"

namespace {

using Row = std::array<std::string, 10>;

const Row kHeader = {"Datum", "Beginn", "Ende", "Übung"_cp, "Text", "Ergebnis", "Prozent", "Note", "Fehler", "Bemerkungen"};

void fill_row(Row& row, const Activity& a) {
    row[0] = german_date(a.date);
    row[1] = a.start;
    row[2] = a.end;
    row[3] = activity_name(a);
    row[4] = a.text;
    row[5] = right_of_total(a);
    row[6].clear();
    if (a.percent >= 0) append(row[6], a.percent, " %");
    row[7] = a.grade;
    row[8] = count_text(a.errors);
    row[9] = remarks_text(a);
}

class TableForm : public ReportForm {
public:
    explicit TableForm(std::ostream& out) : out_(out) {}

    void begin_project(const ProjectReport& project) override {
        out_ << cp437::to_utf8("Projekt " + project.name + (project.description.empty() ? "" : " - " + project.description)) << "\n";
        out_ << std::string(72, '=') << "\n";
        pupils_ = 0;
    }

    void prepare(const ProjectReport&, const PupilReport& pupil, std::string& text) const override {
        std::string title = pupil.name;
        if (!pupil.description.empty()) title += " - " + pupil.description;
        if (!pupil.listed) title += " (" + kNotListed + ")";
        // Room for all rows at once: a long year's part is not copied again
        // and again as it grows, and room not written to takes no memory.
        text.reserve(256 + 160 * pupil.activities.size());
        append_utf8(text, title);
        text += "\n";
        if (pupil.activities.empty()) {
            text += "  keine Einträge\n\n";
            return;
        }
        write_rows(text, pupil.activities);
        text += '\n';
    }

    void pupil(const PupilReport&, const std::string& prepared) override {
        ++pupils_;
        out_.write(prepared.data(), static_cast<std::streamsize>(prepared.size()));
    }

    void end_project() override {
        if (pupils_ == 0) out_ << "  keine Schüler\n\n";
    }

    void end() override {}

private:
    std::ostream& out_;
    int pupils_ = 0;

    // The rows in two passes, the first for the widths of the columns: one
    // row at a time, so that no pupil's rows are held apart from its part.
    static void write_rows(std::string& text, const std::vector<Activity>& activities) {
        std::array<std::size_t, kHeader.size()> widths{};
        Row row;
        const auto widen = [&widths](const Row& r) {
            for (std::size_t c = 0; c < r.size(); ++c) widths[c] = std::max(widths[c], r[c].size());
        };
        widen(kHeader);
        for (const Activity& a : activities) {
            fill_row(row, a);
            widen(row);
        }
        write_row(text, kHeader, widths);
        for (const Activity& a : activities) {
            fill_row(row, a);
            write_row(text, row, widths);
        }
    }

    static void write_row(std::string& text, const Row& row, const std::array<std::size_t, kHeader.size()>& widths) {
        const std::size_t line = text.size();
        text += "  ";
        for (std::size_t c = 0; c < row.size(); ++c) {
            append_utf8(text, row[c]);
            if (c + 1 < row.size()) text.append(widths[c] - row[c].size() + 2, ' ');
        }
        // No blanks at the end (a blank is one byte in UTF-8, and no
        // other character's bytes are blanks).
        const std::size_t last = text.find_last_not_of(' ');
        text.resize(last == std::string::npos || last < line ? line : last + 1);
        text += '\n';
    }
};

}  // namespace

std::unique_ptr<ReportForm> table_form(std::ostream& out) { return std::make_unique<TableForm>(out); }
