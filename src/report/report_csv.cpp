// The spreadsheet form. The byte-order mark in front tells spreadsheet
// programs that the file is UTF-8; without it they read it in the Windows
// code page and every umlaut comes out wrong.
#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "report/report_cells.h"
#include "report/report_forms.h"

namespace {

// A field, in quotes when it holds a comma or a quote, quotes inside
// doubled. (A CP437 text holds no line end once converted: its control
// bytes are drawn as glyphs.) The common field, without either, is
// converted as it is scanned; one with them is written again in quotes.
void put_field(PartWriter& out, std::string_view cp437_text) {
    if (out.convert<3, ',', '"'>(cp437_text, [](char*, char) -> char* { return nullptr; })) return;
    out.put('"');
    out.convert<3, '"'>(cp437_text, [](char* p, char) {
        p[0] = p[1] = '"';
        return p + 2;
    });
    out.put('"');
}

// A number, or an empty field for -1.
void put_count(PartWriter& out, int n) {
    if (n >= 0) out.number(n);
}

// Fields with a comma after each.
void put_fields(PartWriter& out, std::initializer_list<std::string_view> cp437_fields) {
    for (std::string_view field : cp437_fields) {
        put_field(out, field);
        out.put(',');
    }
}

// The byte-order mark and the line of column names.
std::string header() {
    std::string text = "\xEF\xBB\xBF";
    PartWriter out(text);
    put_fields(out, {"Projekt", "Schüler"_cp, "Erklärung"_cp, "Datum", "Beginn", "Ende", "Fach", "Übung"_cp, "Text", "Richtig",
                      "Gesamt", "Prozent", "Note", "Fehler", "Abbruch", "Pausen", "Pausenzeit"});
    put_field(out, "Bemerkungen");
    out.put("\r\n");
    return text;
}

class CsvForm : public ReportForm {
public:
    explicit CsvForm(std::ostream& out) : out_(out), header_(header()) {}

    void begin_project(const ProjectReport&) override {}

    void prepare(const ProjectReport& project, const PupilReport& pupil, std::string& text) const override {
        text.reserve(160 * pupil.activities.size());  // as in the table
        // The fields every row of the pupil begins with.
        std::string pupil_fields;
        {
            PartWriter out(pupil_fields);
            put_fields(out, {project.name, pupil.name, pupil.description});
        }
        std::string scratch;  // a pause's name with its place, the notes
        PartWriter out(text);
        for (const Activity& a : pupil.activities) {
            out.put(pupil_fields);
            char date[10];
            put_fields(out, {german_date(a.date, date), a.start, a.end, a.subject});
            scratch.clear();
            put_activity_name(a, [&scratch](std::string_view piece) { scratch += piece; });
            put_fields(out, {scratch, a.text});
            if (a.total >= 0) out.number(a.right);
            out.put(',');
            put_count(out, a.total);
            out.put(',');
            put_count(out, a.percent);
            out.put(',');
            put_fields(out, {a.grade});
            put_count(out, a.errors);
            out.put(',');
            put_fields(out, {a.stop});
            out.number(a.pauses);
            out.put(',');
            if (a.pauses) {
                char minutes[32];
                out.put(minutes_text(a.pause_seconds, minutes));
            }
            out.put(',');
            if (!a.notes.empty() || !pupil.listed) {
                scratch.clear();
                put_notes(a, false, [&scratch](std::string_view piece) { scratch += piece; });
                if (!pupil.listed) scratch += (scratch.empty() ? "" : "; ") + kNotListed;
                put_field(out, scratch);
            }
            out.put("\r\n");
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
