// The spreadsheet form. The byte-order mark in front tells spreadsheet
// programs that the file is UTF-8; without it they read it in the Windows
// code page and every umlaut comes out wrong.
#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "report/report_cells.h"
#include "report/report_forms.h"

namespace {

// A field in quotes, quotes inside doubled.
void put_quoted(std::string& out, std::string_view cp437_text) {
    out += '"';
    for (std::size_t from = 0;;) {
        const std::size_t quote = cp437_text.find('"', from);
        append_utf8(out, cp437_text.substr(from, quote == std::string_view::npos ? quote : quote + 1 - from));
        if (quote == std::string_view::npos) break;
        out += '"';
        from = quote + 1;
    }
    out += '"';
}

// A field, in quotes when it holds a comma or a quote. (A CP437 text holds
// no line end once converted: its control bytes are drawn as glyphs.) The
// common field, without either, is converted as it is scanned; one with
// them is written again in quotes.
void put_field(std::string& out, std::string_view cp437_text) {
    const std::size_t field = out.size();
    std::size_t from = 0;
    for (std::size_t k = next_apart<',', '"'>(cp437_text, 0); k < cp437_text.size(); k = next_apart<',', '"'>(cp437_text, from)) {
        if (cp437_text[k] == ',' || cp437_text[k] == '"') {
            out.resize(field);
            put_quoted(out, cp437_text);
            return;
        }
        out.append(cp437_text, from, k - from);
        cp437::append_utf8(out, static_cast<unsigned char>(cp437_text[k]));
        from = k + 1;
    }
    out.append(cp437_text, from);
}

// A number, or an empty field for -1.
void put_count(std::string& out, int n) {
    if (n >= 0) append_number(out, n);
}

// Fields with a comma after each.
void put_fields(std::string& out, std::initializer_list<std::string_view> cp437_fields) {
    for (std::string_view field : cp437_fields) {
        put_field(out, field);
        out += ',';
    }
}

// The byte-order mark and the line of column names.
std::string header() {
    std::string text = "\xEF\xBB\xBF";
    put_fields(text, {"Projekt", "Schüler"_cp, "Erklärung"_cp, "Datum", "Beginn", "Ende", "Fach", "Übung"_cp, "Text", "Richtig",
                      "Gesamt", "Prozent", "Note", "Fehler", "Abbruch", "Pausen", "Pausenzeit"});
    put_field(text, "Bemerkungen");
    return text + "\r\n";
}

class CsvForm : public ReportForm {
public:
    explicit CsvForm(std::ostream& out) : out_(out), header_(header()) {}

    void begin_project(const ProjectReport&) override {}

    void prepare(const ProjectReport& project, const PupilReport& pupil, std::string& text) const override {
        text.reserve(160 * pupil.activities.size());  // as in the table
        // The fields every row of the pupil begins with.
        std::string pupil_fields;
        put_fields(pupil_fields, {project.name, pupil.name, pupil.description});
        std::string scratch;  // a pause's name with its place, the notes
        for (const Activity& a : pupil.activities) {
            text += pupil_fields;
            char date[10];
            put_fields(text, {german_date(a.date, date), a.start, a.end, a.subject});
            scratch.clear();
            put_activity_name(a, [&scratch](std::string_view piece) { scratch += piece; });
            put_field(text, scratch);
            text += ',';
            put_field(text, a.text);
            text += ',';
            if (a.total >= 0) append_number(text, a.right);
            text += ',';
            put_count(text, a.total);
            text += ',';
            put_count(text, a.percent);
            text += ',';
            put_fields(text, {a.grade});
            put_count(text, a.errors);
            text += ',';
            put_fields(text, {a.stop});
            append(text, a.pauses, ",");
            if (a.pauses) {
                char minutes[32];
                text += minutes_text(a.pause_seconds, minutes);
            }
            text += ',';
            if (!a.notes.empty() || !pupil.listed) {
                scratch.clear();
                put_notes(a, false, [&scratch](std::string_view piece) { scratch += piece; });
                if (!pupil.listed) scratch += (scratch.empty() ? "" : "; ") + kNotListed;
                put_field(text, scratch);
            }
            text += "\r\n";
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
