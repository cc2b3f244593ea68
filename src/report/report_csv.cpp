// The spreadsheet form. The byte-order mark in front tells spreadsheet
// programs that the file is UTF-8; without it they read it in the Windows
// code page and every umlaut comes out wrong.
#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "report/report_cells.h"
#include "report/report_forms.h"

namespace {

// A line of fields, each in quotes when it holds a comma or a quote, quotes
// inside doubled. (A CP437 text holds no line end once converted: its
// control bytes are drawn as glyphs.)
class CsvLine {
public:
    explicit CsvLine(std::string& out) : out_(out) {}
    ~CsvLine() { out_ += "\r\n"; }

    CsvLine& text(std::string_view cp437_text) {
        if (!first_) out_ += ',';
        first_ = false;
        if (std::none_of(cp437_text.begin(), cp437_text.end(), [](char c) { return c == ',' || c == '"'; })) {
            append_utf8(out_, cp437_text);
            return *this;
        }
        out_ += '"';
        for (std::size_t from = 0;;) {
            const std::size_t quote = cp437_text.find('"', from);
            append_utf8(out_, cp437_text.substr(from, quote == std::string_view::npos ? quote : quote + 1 - from));
            if (quote == std::string_view::npos) break;
            out_ += '"';
            from = quote + 1;
        }
        out_ += '"';
        return *this;
    }
    CsvLine& number(long long n) {
        if (!first_) out_ += ',';
        first_ = false;
        append_number(out_, n);
        return *this;
    }
    // A number, or an empty field for -1.
    CsvLine& count(int n) { return n < 0 ? text("") : number(n); }

private:
    std::string& out_;
    bool first_ = true;
};

std::string line_of(const std::vector<std::string>& cp437_fields) {
    std::string text;
    {
        CsvLine line(text);
        for (const std::string& field : cp437_fields) line.text(field);
    }  // the line ends here, with its CR LF
    return text;
}

// The byte-order mark and the line of column names.
std::string header() {
    return "\xEF\xBB\xBF" + line_of({"Projekt", "Schüler"_cp, "Erklärung"_cp, "Datum", "Beginn", "Ende", "Fach", "Übung"_cp, "Text",
                                     "Richtig", "Gesamt", "Prozent", "Note", "Fehler", "Abbruch", "Pausen", "Pausenzeit", "Bemerkungen"});
}

class CsvForm : public ReportForm {
public:
    explicit CsvForm(std::ostream& out) : out_(out), header_(header()) {}

    void begin_project(const ProjectReport&) override {}

    void prepare(const ProjectReport& project, const PupilReport& pupil, std::string& text) const override {
        text.reserve(160 * pupil.activities.size());  // as in the table
        for (const Activity& a : pupil.activities) {
            std::string notes = notes_text(a, false);
            if (!pupil.listed) notes += (notes.empty() ? "" : "; ") + kNotListed;
            CsvLine line(text);
            line.text(project.name).text(pupil.name).text(pupil.description).text(german_date(a.date)).text(a.start).text(a.end);
            line.text(a.subject).text(activity_name(a)).text(a.text);
            if (a.total < 0)
                line.text("");
            else
                line.number(a.right);
            line.count(a.total).count(a.percent).text(a.grade).count(a.errors).text(a.stop).number(a.pauses);
            line.text(a.pauses ? minutes_text(a.pause_seconds) : "").text(notes);
        }
    }

    void pupil(const PupilReport&, const std::string& prepared) override {
        write_header();
        out_.write(prepared.data(), static_cast<std::streamsize>(prepared.size()));
    }

    void end_project() override {}

    void end() override { write_header(); }

private:
    std::ostream& out_;
    std::string header_;  // until it is written: with the first pupil, or at the end

    void write_header() {
        out_.write(header_.data(), static_cast<std::streamsize>(header_.size()));
        header_.clear();
    }
};

}  // namespace

std::unique_ptr<ReportForm> csv_form(std::ostream& out) { return std::make_unique<CsvForm>(out); }
