// The three forms of the report on one activity whose texts and numbers
// are easy to get wrong: a description with a comma and an ampersand, and
// a result of none right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "report/report_cells.h"
#include "report/report_forms.h"

namespace {

// The dates and minutes as strings, made the plain way (the forms write
// them into room of their own): what their texts must be.
std::string plain_german_date(std::string_view date) {
    if (date.size() != 10 || date[2] != '-' || date[5] != '-') return std::string(date);
    return std::string(date.substr(3, 2)) + "." + std::string(date.substr(0, 2)) + "." + std::string(date.substr(6, 4));
}

std::string plain_minutes_text(long seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

PupilReport zero_result() {
    Activity a;
    a.date = "12-21-2026";
    a.start = "10:00:00";
    a.end = "10:04:00";
    a.location = "Plus 1-stellig";
    a.subject = "Rechnen";
    a.right = 0;
    a.total = 12;
    a.percent = 0;
    static const std::string grade = "ungenügend"_cp;  // the activity's texts are views
    a.grade = grade;
    a.errors = 12;
    return {"MAX", "Müller, Max & Co"_cp, true, {a}};
}

std::string written(std::unique_ptr<ReportForm> (*make_form)(std::ostream&)) {
    std::ostringstream out;
    const auto form = make_form(out);
    const ProjectReport project{"KL2A", "Klasse 2a"};
    const PupilReport pupil = zero_result();
    form->begin_project(project);
    std::string part;
    form->prepare(project, pupil, part);
    form->pupil(pupil, part);
    form->end_project();
    form->end();
    return out.str();
}

TEST(ReportForms, ANoneRightResultAndADescriptionWithCommaAndAmpersand) {
    const std::string table = written(table_form);
    EXPECT_NE(table.find("0 von 12  0 %"), std::string::npos) << table;

    const std::string csv = written(csv_form);
    EXPECT_NE(csv.find("\r\nKL2A,MAX,\"Müller, Max & Co\",21.12.2026,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",0,12,0,ungenügend,12,"), std::string::npos) << csv;

    const std::string html = written(html_form);
    EXPECT_NE(html.find("Müller, Max &amp; Co"), std::string::npos);
    EXPECT_EQ(html.find("& Co"), std::string::npos);
    EXPECT_NE(html.find("<td class=\"number\">0 %</td>"), std::string::npos);
    EXPECT_NE(html.find("data-percent=\"0\""), std::string::npos) << "a bar for the result of none right";
}

}  // namespace

namespace {

// The forms' own conversion, eight bytes at a time where it can, against
// the code page's table: every byte, at every place of a run of plain text.
TEST(ReportForms, TextsConvertAsTheCodePageDoes) {
    for (int byte = 0; byte < 256; ++byte)
        for (std::size_t at = 0; at < 20; ++at) {
            std::string text(20, 'a');
            text[at] = static_cast<char>(byte);
            std::string converted = "x";
            append_utf8(converted, text);
            ASSERT_EQ(converted, "x" + cp437::to_utf8(text)) << "byte " << byte << " at " << at;
        }
}

// The writer makes its room in steps as the part grows: pieces of every
// kind, written past many steps, stand after what the string held before
// as appending them says.
TEST(ReportForms, APartWrittenInPiecesHoldsEveryPiece) {
    std::string part = "Kopf\n", expected = part;
    {
        PartWriter out(part);
        for (int k = 0; k < 20000; ++k) {
            const std::string text = std::string(static_cast<std::size_t>(k % 23), 'a') + "\x81<&\"";
            out.put_cp437(text);
            out.number(-k);
            out.blanks(static_cast<std::size_t>(k % 5));
            out.convert<6, '&', '"'>(
                text, [](char* p, char c) { return std::copy_n(c == '&' ? "[und]" : "[an]", c == '&' ? 5 : 4, p); });
            out.put(k % 2 ? "; " : "");
            out.put('\n');
            expected += cp437::to_utf8(text) + std::to_string(-k) + std::string(static_cast<std::size_t>(k % 5), ' ') +
                        cp437::to_utf8(std::string(static_cast<std::size_t>(k % 23), 'a') + "\x81<") + "[und][an]" +
                        (k % 2 ? "; " : "") + "\n";
        }
    }
    EXPECT_EQ(part, expected);
}

}  // namespace

namespace {

// The table pads its columns by lengths it reckons from each activity
// without building the cells: on activities whose cells have every kind
// of length, its rows stand as the cells built as texts and padded say.
std::string padded_rows(const std::vector<Activity>& activities) {
    std::vector<std::vector<std::string>> rows = {
        {"Datum", "Beginn", "Ende", "Übung"_cp, "Text", "Ergebnis", "Prozent", "Note", "Fehler", "Bemerkungen"}};
    for (const Activity& a : activities)
        rows.push_back({plain_german_date(a.date), std::string(a.start), std::string(a.end), activity_name(a), std::string(a.text),
                        right_of_total(a), a.percent < 0 ? "" : std::to_string(a.percent) + " %", std::string(a.grade),
                        count_text(a.errors), remarks_text(a)});
    std::vector<std::size_t> widths(rows[0].size());
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    std::string text;
    for (const auto& row : rows) {
        std::string line = "  ";
        for (std::size_t c = 0; c < row.size(); ++c)
            line += row[c] + std::string(c + 1 < row.size() ? widths[c] - row[c].size() + 2 : 0, ' ');
        text += cp437::to_utf8(line.substr(0, line.find_last_not_of(' ') + 1)) + "\n";
    }
    return text;
}

TEST(ReportForms, TableColumnsAlignOverCellsOfEveryLength) {
    static const std::string umlauts = "Übung für Jörg"_cp, long_name = "Diktat Klasse2 Äpfel"_cp;
    static const std::string help = "Hilfe: 3 Fehler übrig"_cp;
    const std::vector<std::string_view> notes = {"fortgesetzt bei 12", help};
    std::vector<Activity> activities(9);
    // Nothing logged but the times: every count -1, no date yet.
    activities[0].start = activities[0].end = "08:00:00";
    // Pauses outside every activity, without and with a place.
    activities[1].pause_only = activities[2].pause_only = true;
    activities[1].date = activities[2].date = "12-21-2026";
    activities[1].pauses = 1;
    activities[1].pause_seconds = 5;
    activities[2].location = umlauts;
    activities[2].pauses = 12;
    activities[2].pause_seconds = 3725;
    // Dates that are not MM-DD-YYYY stay as logged, longer or shorter.
    activities[3].date = "2026-12-21";
    activities[3].location = long_name;
    activities[3].right = 7;
    activities[3].total = 1234;
    activities[3].percent = 100;
    activities[3].errors = 12;
    activities[4].date = "21.12.26";
    activities[4].right = 0;
    activities[4].total = 5;
    activities[4].percent = 0;
    activities[4].errors = 0;
    activities[4].grade = umlauts;
    // One side of a result missing.
    activities[5].right = -1;
    activities[5].total = 81;
    // Notes around a stop, notes without one, a stop after all notes.
    activities[6].notes = notes;
    activities[6].stop = "Abbruch";
    activities[6].stop_at = 1;
    activities[6].pauses = 2;
    activities[6].pause_seconds = 61;
    activities[7].notes = notes;
    activities[7].text = umlauts;
    activities[8].stop = "Programmende";
    activities[8].stop_at = 5;
    activities[8].errors = 1000;

    const ProjectReport project{"KL2A", ""};
    const PupilReport pupil{"MAX", "", true, activities};
    std::ostringstream out;
    std::string part;
    table_form(out)->prepare(project, pupil, part);
    EXPECT_EQ(part, "MAX\n" + padded_rows(activities) + "\n");
}

// The forms write dates and minutes into room of their own, as the plain
// strings above have them.
TEST(ReportForms, DatesAndMinutesWrittenInPlaceAsTheReaderWritesThem) {
    for (std::string_view date : {"12-21-2026", "", "2026-12-21", "12-21-20267", "1-2-3", "12-21-2x26"}) {
        char room[10];
        EXPECT_EQ(german_date(date, room), plain_german_date(date)) << date;
    }
    for (long seconds : {0L, 5L, 59L, 60L, 61L, 3725L, 600000L, -5L, -65L, -600L}) {
        char room[32];
        EXPECT_EQ(minutes_text(seconds, room), plain_minutes_text(seconds)) << seconds;
    }
}

}  // namespace
