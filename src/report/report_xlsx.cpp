// The workbook for the spreadsheet: typed cells (dates, clock times,
// durations and numbers as such, so that they sort, filter and add up),
// a sheet per project and an overview with a chart of the class, written
// by libxlsxwriter in its constant-memory mode, row after row as the
// pupils come (in that mode each sheet takes its rows in order only, and
// its texts are written into the cells, not into a shared table).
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
long clock_seconds(std::string_view time) {
    int h = 0, m = 0, s = 0, used = 0;
    if (std::sscanf(std::string(time).c_str(), "%2d:%2d:%2d%n", &h, &m, &s, &used) != 3 || used != 8) return -1;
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
    void text(std::string_view cp437_text) {
        const std::string utf8 = cp437::to_utf8(std::string(cp437_text));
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
    void date(std::string_view date, lxw_format* format) {
        int month = 0, day = 0, year = 0, used = 0;
        if (std::sscanf(std::string(date).c_str(), "%2d-%2d-%4d%n", &month, &day, &year, &used) == 3 && used == 10 && year >= 1900) {
            lxw_datetime when = {year, month, day, 0, 0, 0};
            worksheet_write_datetime(sheet_, row_, col_, &when, format);
        }
        widen(10);
        ++col_;
    }
    // "hh:mm:ss" as a time of day.
    void clock_time(std::string_view time, lxw_format* format) {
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

// The overview's figures of a pupil: how much, how well per subject (the
// percents of the page's charts), and when last.
struct Summary {
    std::array<double, kSubjects.size()> sum{};
    std::array<int, kSubjects.size()> count{};
    int exercises = 0;
    const Activity* last = nullptr;

    explicit Summary(const std::vector<Activity>& activities) {
        for (const Activity& a : activities) {
            if (a.pause_only) continue;
            ++exercises;
            last = &a;
            if (!has_subject_result(a)) continue;
            for (std::size_t s = 0; s < kSubjects.size(); ++s)
                if (cp437::to_utf8(std::string(a.subject)) == kSubjects[s]) sum[s] += a.percent, ++count[s];
        }
    }
};

// The workbook, written row after row as the pupils come: the overview's
// row of a pupil and the pupil's rows in the project's sheet.
class XlsxForm : public ReportForm {
public:
    XlsxForm(const std::string& path, std::string& error) : error_(error) {
        error_.clear();
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE;
        book_ = workbook_new_opt(path.c_str(), &options);
        if (!book_) {
            error_ = "kein Arbeitsspeicher";
            return;
        }
        f_ = {workbook_add_format(book_), workbook_add_format(book_), workbook_add_format(book_), workbook_add_format(book_),
              workbook_add_format(book_)};
        format_set_bold(f_.header);
        format_set_num_format(f_.date, "dd.mm.yyyy");
        format_set_num_format(f_.time, "hh:mm:ss");
        format_set_num_format(f_.duration, "[m]:ss");
        format_set_num_format(f_.whole, "0");
        // The styles numbered in a fixed order, not in the order the
        // library happens to write the rows of the sheets it holds.
        for (lxw_format* format : {f_.header, f_.whole, f_.date, f_.time, f_.duration}) lxw_format_get_xf_index(format);
        overview_ws_ = workbook_add_worksheet(book_, "Übersicht");
        if (!overview_ws_) return;
        overview_ = std::make_unique<Sheet>(overview_ws_, f_.header);
        overview_->header_row({"Projekt", "Schüler", "Erklärung", "Übungen", "Rechnen (Prozent)", "Diktat (Prozent)",
                               "Lückentexte (Prozent)", "Zuletzt am", "Zuletzt geübt"});
    }

    ~XlsxForm() override {
        // Not ended (the reading failed): nothing is written.
        if (book_) lxw_workbook_free(book_);
    }

    void begin_project(const ProjectReport& project) override {
        project_ = project.name;
        if (!book_) return;
        lxw_worksheet* ws = workbook_add_worksheet(book_, sheet_name(book_, cp437::to_utf8(project.name), taken_).c_str());
        if (!ws) return;
        sheet_ = std::make_unique<Sheet>(ws, f_.header);
        sheet_->header_row({"Schüler", "Erklärung", "Datum", "Beginn", "Ende", "Arbeitszeit", "Fach", "Übung", "Text", "Richtig",
                            "Gesamt", "Prozent", "Note", "Fehler", "Abbruch", "Pausen", "Pausenzeit", "Bemerkungen"});
    }

    void pupil(const PupilReport& pupil, const std::string&) override {
        if (overview_) overview_row(pupil);
        if (sheet_)
            for (const Activity& a : pupil.activities) project_row(pupil, a);
    }

    void end_project() override {
        if (sheet_) sheet_->finish();
        sheet_.reset();
    }

    void end() override {
        if (!book_) return;
        if (overview_) finish_overview();
        const lxw_error closed = workbook_close(book_);
        book_ = nullptr;
        if (!overview_ws_ && closed == LXW_NO_ERROR) error_ = "keine temporäre Datei für die Tabelle";
        // The library's own messages are English: the teacher reads German.
        if (closed == LXW_ERROR_CREATING_XLSX_FILE)
            error_ = "die Datei lässt sich dort nicht anlegen (gibt es den Ordner, und darf man dort schreiben?)";
        else if (closed != LXW_NO_ERROR)
            error_ = "Fehler " + std::to_string(static_cast<int>(closed)) + " beim Schreiben der Arbeitsmappe";
    }

private:
    std::string& error_;
    lxw_workbook* book_ = nullptr;
    Formats f_{};
    lxw_worksheet* overview_ws_ = nullptr;
    std::unique_ptr<Sheet> overview_, sheet_;
    std::vector<std::string> taken_{"übersicht"};
    std::string project_;

    void overview_row(const PupilReport& pupil) {
        const Summary s(pupil.activities);
        Sheet& sheet = *overview_;
        sheet.next_row();
        sheet.text(project_);
        sheet.text(pupil.name);
        sheet.text(pupil.description + (pupil.listed ? "" : " (" + kNotListed + ")"));
        sheet.number(s.exercises);
        for (std::size_t k = 0; k < kSubjects.size(); ++k) sheet.number(s.count[k] ? s.sum[k] / s.count[k] : 0, f_.whole, s.count[k] > 0);
        sheet.date(s.last ? s.last->date : "", f_.date);
        sheet.text(s.last ? activity_name(*s.last) + (s.last->text.empty() ? "" : " " + std::string(s.last->text)) : "");
    }

    void project_row(const PupilReport& pupil, const Activity& a) {
        Sheet& sheet = *sheet_;
        sheet.next_row();
        sheet.text(pupil.name);
        sheet.text(pupil.description);
        sheet.date(a.date, f_.date);
        sheet.clock_time(a.start, f_.time);
        sheet.clock_time(a.end, f_.time);
        const long worked = clock_seconds(a.end) - clock_seconds(a.start);
        sheet.duration(a.pause_only || clock_seconds(a.start) < 0 ? -1 : worked, f_.duration);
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
        sheet.duration(a.pauses ? a.pause_seconds : -1, f_.duration);
        std::string notes = notes_text(a, false);
        if (!pupil.listed) notes += (notes.empty() ? "" : "; ") + kNotListed;
        sheet.text(notes);
    }

    // The overview's filter and widths, and a chart of the means beside it.
    void finish_overview() {
        const lxw_row_t rows = overview_->row();
        overview_->finish();
        if (rows == 0) return;
        lxw_chart* chart = workbook_add_chart(book_, LXW_CHART_COLUMN);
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
        worksheet_insert_chart_opt(overview_ws_, rows + 3, 1, chart, &place);
    }
};

}  // namespace

std::unique_ptr<ReportForm> xlsx_form(const std::string& path, std::string& error) {
    return std::make_unique<XlsxForm>(path, error);
}
