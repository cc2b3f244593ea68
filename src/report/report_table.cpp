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

// Cell by cell, into the room the cells have.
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

    void pupil(const PupilReport& pupil) override {
        ++pupils_;
        std::string title = pupil.name;
        if (!pupil.description.empty()) title += " - " + pupil.description;
        if (!pupil.listed) title += " (" + kNotListed + ")";
        text_.clear();
        append_utf8(text_, title);
        text_ += "\n";
        if (pupil.activities.empty()) {
            text_ += "  keine Einträge\n\n";
        } else {
            // The rows are kept from pupil to pupil, and their cells' room with them.
            rows_.resize(pupil.activities.size() + 1);
            rows_[0] = kHeader;
            for (std::size_t k = 0; k < pupil.activities.size(); ++k) fill_row(rows_[k + 1], pupil.activities[k]);
            write_rows();
            text_ += "\n";
        }
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    }

    void end_project() override {
        if (pupils_ == 0) out_ << "  keine Schüler\n\n";
    }

    void end() override {}

private:
    std::ostream& out_;
    int pupils_ = 0;
    std::vector<Row> rows_;
    std::string text_;  // the pupil's part, UTF-8

    void write_rows() {
        std::array<std::size_t, kHeader.size()> widths{};
        for (const Row& row : rows_)
            for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
        for (const Row& row : rows_) {
            const std::size_t line = text_.size();
            text_ += "  ";
            for (std::size_t c = 0; c < row.size(); ++c) {
                append_utf8(text_, row[c]);
                if (c + 1 < row.size()) text_.append(widths[c] - row[c].size() + 2, ' ');
            }
            // No blanks at the end (a blank is one byte in UTF-8, and no
            // other character's bytes are blanks).
            const std::size_t last = text_.find_last_not_of(' ');
            text_.resize(last == std::string::npos || last < line ? line : last + 1);
            text_ += '\n';
        }
    }
};

}  // namespace

std::unique_ptr<ReportForm> table_form(std::ostream& out) { return std::make_unique<TableForm>(out); }
