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

constexpr std::size_t kColumns = 10;
using Widths = std::array<std::size_t, kColumns>;

const std::array<std::string, kColumns> kHeader = {"Datum", "Beginn",  "Ende", "Übung"_cp, "Text",
                                                   "Ergebnis", "Prozent", "Note", "Fehler",   "Bemerkungen"};

// The lengths of an activity's cells in CP437 bytes, reckoned from its
// texts and numbers without building them. The last column, the remarks,
// is not padded, so its length is not needed.
Widths cell_sizes(const Activity& a) {
    return {a.date.size(),  // the German date is as long as the logged one
            a.start.size(),
            a.end.size(),
            activity_name_size(a),
            a.text.size(),
            right_of_total_size(a),
            a.percent >= 0 ? decimal_size(a.percent) + 2 : 0,
            a.grade.size(),
            a.errors >= 0 ? decimal_size(a.errors) : 0,
            0};
}

// Ends the line begun at line without its blanks at the end (a blank is
// one byte in UTF-8, and no other character's bytes are blanks).
void end_line(std::string& text, std::size_t line) {
    const std::size_t last = text.find_last_not_of(' ');
    text.resize(last == std::string::npos || last < line ? line : last + 1);
    text += '\n';
}

// An activity's row, each cell written straight into the text and padded
// to the width of its column.
void write_row(std::string& text, const Activity& a, const Widths& widths) {
    const Widths sizes = cell_sizes(a);
    const std::size_t line = text.size();
    std::size_t column = 0;
    const auto pad = [&] {
        text.append(widths[column] - sizes[column] + 2, ' ');
        ++column;
    };
    const auto put = [&text](std::string_view cp437_piece) { append_utf8(text, cp437_piece); };
    text += "  ";
    char date[10];
    put(german_date(a.date, date));
    pad();
    put(a.start);
    pad();
    put(a.end);
    pad();
    put_activity_name(a, put);
    pad();
    put(a.text);
    pad();
    append_right_of_total(text, a);
    pad();
    if (a.percent >= 0) append(text, a.percent, " %");
    pad();
    put(a.grade);
    pad();
    if (a.errors >= 0) append_number(text, a.errors);
    pad();
    put_notes(a, true, put);
    end_line(text, line);
}

void write_header(std::string& text, const Widths& widths) {
    const std::size_t line = text.size();
    text += "  ";
    for (std::size_t c = 0; c < kColumns; ++c) {
        append_utf8(text, kHeader[c]);
        if (c + 1 < kColumns) text.append(widths[c] - kHeader[c].size() + 2, ' ');
    }
    end_line(text, line);
}

// The rows in two passes, the first for the widths of the columns.
void write_rows(std::string& text, const std::vector<Activity>& activities) {
    Widths widths;
    for (std::size_t c = 0; c < kColumns; ++c) widths[c] = kHeader[c].size();
    for (const Activity& a : activities) {
        const Widths sizes = cell_sizes(a);
        for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], sizes[c]);
    }
    write_header(text, widths);
    for (const Activity& a : activities) write_row(text, a, widths);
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
};

}  // namespace

std::unique_ptr<ReportForm> table_form(std::ostream& out) { return std::make_unique<TableForm>(out); }
