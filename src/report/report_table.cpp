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

// An activity's row, each cell written straight into the part and padded
// to the width of its column; no blanks at the end (a blank is one byte in
// UTF-8, and no other character's bytes are blanks).
void write_row(PartWriter& out, const Activity& a, const Widths& widths) {
    const Widths sizes = cell_sizes(a);
    const std::size_t line = out.size();
    std::size_t column = 0;
    const auto pad = [&] {
        out.blanks(widths[column] - sizes[column] + 2);
        ++column;
    };
    const auto put = [&out](std::string_view cp437_piece) { out.put_cp437(cp437_piece); };
    out.put("  ");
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
    put_right_of_total(out, a);
    pad();
    if (a.percent >= 0) {
        out.number(a.percent);
        out.put(" %");
    }
    pad();
    put(a.grade);
    pad();
    if (a.errors >= 0) out.number(a.errors);
    pad();
    put_notes(a, true, put);
    out.cut_blanks(line);
    out.put('\n');
}

void write_header(PartWriter& out, const Widths& widths) {
    const std::size_t line = out.size();
    out.put("  ");
    for (std::size_t c = 0; c < kColumns; ++c) {
        out.put_cp437(kHeader[c]);
        if (c + 1 < kColumns) out.blanks(widths[c] - kHeader[c].size() + 2);
    }
    out.cut_blanks(line);
    out.put('\n');
}

// The rows in two passes, the first for the widths of the columns.
void write_rows(PartWriter& out, const std::vector<Activity>& activities) {
    Widths widths;
    for (std::size_t c = 0; c < kColumns; ++c) widths[c] = kHeader[c].size();
    for (const Activity& a : activities) {
        const Widths sizes = cell_sizes(a);
        for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], sizes[c]);
    }
    write_header(out, widths);
    for (const Activity& a : activities) write_row(out, a, widths);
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
        PartWriter out(text);
        write_rows(out, pupil.activities);
        out.put('\n');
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
