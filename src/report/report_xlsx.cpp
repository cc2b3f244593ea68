// The workbook for the spreadsheet: typed cells (dates, clock times,
// durations and numbers as such, so that they sort, filter and add up),
// a sheet per project and an overview with a chart of the class, written
// by libxlsxwriter in its constant-memory mode, row after row.
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "platform/cp437.h"
#include "report/report_cells.h"
#include "report/report_forms.h"

namespace {

const std::array<const char*, 3> kSubjects = {"Rechnen", "Diktat", "Lückentexte"};  // UTF-8

// Characters of a UTF-8 text, for the column widths.
std::size_t characters(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// "hh:mm:ss" as seconds; -1 for anything else.
long clock_seconds(const std::string& time) {
    int h = 0, m = 0, s = 0, used = 0;
    if (std::sscanf(time.c_str(), "%2d:%2d:%2d%n", &h, &m, &s, &used) != 3 || used != 8) return -1;
    return 3600L * h + 60L * m + s;
}

class Sheet {
public:
    Sheet(lxw_worksheet* sheet, lxw_format* header) : sheet_(sheet), header_(header) {}

    void header_row(const std::vector<const char*>& names) {
        for (const char* name : names) {
            worksheet_write_string(sheet_, 0, col_, name, header_);
            widen(characters(name) + 3);  // and the filter's button
            ++col_;
        }
        columns_ = col_;
    }
    void next_row() {
        ++row_;
        col_ = 0;
    }
    void text(const std::string& cp437_text) {
        const std::string utf8 = cp437::to_utf8(cp437_text);
        if (!utf8.empty()) worksheet_write_string(sheet_, row_, col_, utf8.c_str(), nullptr);
        widen(characters(utf8));
        ++col_;
    }
    // A number, or an empty cell for -1.
    void number(double value, lxw_format* format = nullptr, bool present = true) {
        if (present) worksheet_write_number(sheet_, row_, col_, value, format);
        widen(6);
        ++col_;
    }
    // "MM-DD-YYYY" as a date; anything else as an empty cell.
    void date(const std::string& date, lxw_format* format) {
        int month = 0, day = 0, year = 0, used = 0;
        if (std::sscanf(date.c_str(), "%2d-%2d-%4d%n", &month, &day, &year, &used) == 3 && used == 10 && year >= 1900) {
            lxw_datetime when = {year, month, day, 0, 0, 0};
            worksheet_write_datetime(sheet_, row_, col_, &when, format);
        }
        widen(10);
        ++col_;
    }
    // "hh:mm:ss" as a time of day.
    void clock_time(const std::string& time, lxw_format* format) {
        const long seconds = clock_seconds(time);
        number(seconds / 86400.0, format, seconds >= 0);
    }
    // Seconds as a duration; none below 0.
    void duration(long seconds, lxw_format* format) { number(seconds / 86400.0, format, seconds >= 0); }

    void finish() {
        for (lxw_col_t c = 0; c < columns_; ++c)
            worksheet_set_column(sheet_, c, c, static_cast<double>(std::min<std::size_t>(widths_[c] + 1, 60)), nullptr);
        worksheet_freeze_panes(sheet_, 1, 0);
        worksheet_autofilter(sheet_, 0, 0, row_, static_cast<lxw_col_t>(columns_ - 1));
    }
    lxw_row_t row() const { return row_; }

private:
    lxw_worksheet* sheet_;
    lxw_format* header_;
    lxw_row_t row_ = 0;
    lxw_col_t col_ = 0;
    lxw_col_t columns_ = 0;
    std::map<lxw_col_t, std::size_t> widths_;

    void widen(std::size_t width) { widths_[col_] = std::max(widths_[col_], width); }
};

struct Formats {
    lxw_format *header, *date, *time, *duration, *whole;
};

// A sheet name the spreadsheet takes: without the characters it refuses,
// at most 31 characters, and none twice (whatever the case).
std::string sheet_name(lxw_workbook* book, const std::string& utf8, std::vector<std::string>& taken) {
    std::string name;
    for (char c : utf8) name += std::string("[]:*?/\\").find(c) == std::string::npos ? c : '_';
    if (name.empty() || name.front() == '\'') name = "Projekt " + name;
    // Lower case for A to Z and the capitals of Latin-1 (Ä Ö Ü).
    auto lower = [](std::string s) {
        for (std::size_t k = 0; k < s.size(); ++k) {
            const auto c = static_cast<unsigned char>(s[k]);
            if (c >= 'A' && c <= 'Z') s[k] = static_cast<char>(c + 32);
            const auto next = k + 1 < s.size() ? static_cast<unsigned char>(s[k + 1]) : 0;
            if (c == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) s[k + 1] = static_cast<char>(next + 32);
        }
        return s;
    };
    std::string candidate = name.substr(0, 31);
    for (int n = 2; std::find(taken.begin(), taken.end(), lower(candidate)) != taken.end() ||
                    workbook_validate_sheet_name(book, candidate.c_str()) != LXW_NO_ERROR;
         ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        candidate = name.substr(0, 31 - suffix.size()) + suffix;
    }
    taken.push_back(lower(candidate));
    return candidate;
}

void write_project(lxw_workbook* book, const ProjectReport& project, const Formats& f, std::vector<std::string>& taken) {
    lxw_worksheet* ws = workbook_add_worksheet(book, sheet_name(book, cp437::to_utf8(project.name), taken).c_str());
    if (!ws) return;
    Sheet sheet(ws, f.header);
    sheet.header_row({"Schüler", "Erklärung", "Datum", "Beginn", "Ende", "Arbeitszeit", "Fach", "Übung", "Text", "Richtig",
                      "Gesamt", "Prozent", "Note", "Fehler", "Abbruch", "Pausen", "Pausenzeit", "Bemerkungen"});
    for (const PupilReport& pupil : project.pupils)
        for (const Activity& a : pupil.activities) {
            sheet.next_row();
            sheet.text(pupil.name);
            sheet.text(pupil.description);
            sheet.date(a.date, f.date);
            sheet.clock_time(a.start, f.time);
            sheet.clock_time(a.end, f.time);
            const long worked = clock_seconds(a.end) - clock_seconds(a.start);
            sheet.duration(a.pause_only || clock_seconds(a.start) < 0 ? -1 : worked, f.duration);
            sheet.text(a.subject);
            sheet.text(activity_name(a));
            sheet.text(a.text);
            sheet.number(a.right, nullptr, a.total >= 0);
            sheet.number(a.total, nullptr, a.total >= 0);
            sheet.number(a.percent, nullptr, a.percent >= 0);
            sheet.text(a.grade);
            sheet.number(a.errors, nullptr, a.errors >= 0);
            sheet.text(a.stop);
            sheet.number(a.pauses);
            sheet.duration(a.pauses ? a.pause_seconds : -1, f.duration);
            std::string notes = notes_text(a, false);
            if (!pupil.listed) notes += (notes.empty() ? "" : "; ") + kNotListed;
            sheet.text(notes);
        }
    sheet.finish();
}

// One row per pupil: how much, how well per subject (the percents of the
// page's charts), and when last; a chart of the means beside it.
void write_overview(lxw_workbook* book, lxw_worksheet* ws, const ClassReport& report, const Formats& f) {
    Sheet sheet(ws, f.header);
    sheet.header_row({"Projekt", "Schüler", "Erklärung", "Übungen", "Rechnen (Prozent)", "Diktat (Prozent)",
                      "Lückentexte (Prozent)", "Zuletzt am", "Zuletzt geübt"});
    for (const ProjectReport& project : report.projects)
        for (const PupilReport& pupil : project.pupils) {
            std::array<double, kSubjects.size()> sum{};
            std::array<int, kSubjects.size()> count{};
            int exercises = 0;
            const Activity* last = nullptr;
            for (const Activity& a : pupil.activities) {
                if (a.pause_only) continue;
                ++exercises;
                last = &a;
                if (!has_subject_result(a)) continue;
                for (std::size_t s = 0; s < kSubjects.size(); ++s)
                    if (cp437::to_utf8(a.subject) == kSubjects[s]) sum[s] += a.percent, ++count[s];
            }
            sheet.next_row();
            sheet.text(project.name);
            sheet.text(pupil.name);
            sheet.text(pupil.description + (pupil.listed ? "" : " (" + kNotListed + ")"));
            sheet.number(exercises);
            for (std::size_t s = 0; s < kSubjects.size(); ++s) sheet.number(count[s] ? sum[s] / count[s] : 0, f.whole, count[s] > 0);
            sheet.date(last ? last->date : "", f.date);
            sheet.text(last ? activity_name(*last) + (last->text.empty() ? "" : " " + last->text) : "");
        }
    const lxw_row_t rows = sheet.row();
    sheet.finish();
    if (rows == 0) return;

    lxw_chart* chart = workbook_add_chart(book, LXW_CHART_COLUMN);
    for (std::size_t s = 0; s < kSubjects.size(); ++s) {
        lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
        chart_series_set_categories(series, "Übersicht", 1, 1, rows, 1);
        chart_series_set_values(series, "Übersicht", 1, static_cast<lxw_col_t>(4 + s), rows, static_cast<lxw_col_t>(4 + s));
        chart_series_set_name(series, kSubjects[s]);
    }
    chart_title_set_name(chart, "Mittlere Prozent richtig je Kind und Fach");
    chart_axis_set_min(chart->y_axis, 0);
    chart_axis_set_max(chart->y_axis, 100);
    lxw_chart_options place = {};
    place.x_scale = std::max(1.0, rows / 8.0);
    place.y_scale = 1.3;
    worksheet_insert_chart_opt(ws, rows + 3, 1, chart, &place);
}

}  // namespace

bool write_xlsx(const std::string& path, const ClassReport& report, std::string& error) {
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    if (!book) {
        error = "kein Arbeitsspeicher";
        return false;
    }
    Formats f{workbook_add_format(book), workbook_add_format(book), workbook_add_format(book), workbook_add_format(book),
              workbook_add_format(book)};
    format_set_bold(f.header);
    format_set_num_format(f.date, "dd.mm.yyyy");
    format_set_num_format(f.time, "hh:mm:ss");
    format_set_num_format(f.duration, "[m]:ss");
    format_set_num_format(f.whole, "0");

    std::vector<std::string> taken{"übersicht"};
    lxw_worksheet* overview = workbook_add_worksheet(book, "Übersicht");
    if (overview) write_overview(book, overview, report, f);
    for (const ProjectReport& project : report.projects) write_project(book, project, f, taken);
    const lxw_error closed = workbook_close(book);
    if (!overview && closed == LXW_NO_ERROR) {
        error = "keine temporäre Datei für die Tabelle";
        return false;
    }
    // The library's own messages are English: the teacher reads German.
    if (closed == LXW_ERROR_CREATING_XLSX_FILE)
        error = "die Datei lässt sich dort nicht anlegen (gibt es den Ordner, und darf man dort schreiben?)";
    else if (closed != LXW_NO_ERROR)
        error = "Fehler " + std::to_string(static_cast<int>(closed)) + " beim Schreiben der Arbeitsmappe";
    return closed == LXW_NO_ERROR;
}
