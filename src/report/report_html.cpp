// The page for the browser, the projector and the printer: one file with
// its styles inside, no script and nothing it loads from elsewhere.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/cp437.h"
#include "report/report_cells.h"
#include "report/report_forms.h"

namespace {

// UTF-8 of a CP437 text with the characters HTML gives a meaning escaped
// (they are the same bytes in both). A view of the text, for the one put()
// it is written by.
struct Html {
    std::string_view cp437_text;
};

void put_one(PartWriter& out, Html text) {
    out.convert<6, '&', '<', '>', '"', '\''>(text.cp437_text, [](char* p, char c) {
        std::string_view entity;
        switch (c) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '"': entity = "&quot;"; break;
            default: entity = "&#39;";
        }
        return std::copy(entity.begin(), entity.end(), p);
    });
}

Html html(std::string_view cp437_text) { return {cp437_text}; }

template <typename Part>
[[gnu::always_inline]] inline void put_one(PartWriter& out, const Part& part) {
    if constexpr (std::is_integral_v<Part>)
        out.number(part);
    else if constexpr (std::is_array_v<Part>)
        out.put(std::string_view(part, sizeof part - 1));  // a literal: its length is known here
    else
        out.put(std::string_view(part));
}

// Texts, numbers and escaped texts (html()) one after the other.
template <typename... Parts>
void put(PartWriter& out, const Parts&... parts) {
    (put_one(out, parts), ...);
}

void put_html_name(PartWriter& out, const Activity& a) {
    put_activity_name(a, [&out](std::string_view piece) { put_one(out, html(piece)); });
}

const char* const kStyle = R"(
body { font-family: "DejaVu Sans", Verdana, sans-serif; font-size: 1.15rem; color: #111; background: #fff; margin: 1.5rem; }
h1 { font-size: 1.8rem; border-bottom: 3px solid #1f4e8c; }
h2 { font-size: 1.4rem; margin-top: 2rem; }
.description { font-weight: normal; color: #333; }
table { border-collapse: collapse; margin: 0.5rem 0 1rem; font-size: 0.95em; }
th, td { border: 1px solid #666; padding: 0.25rem 0.6rem; text-align: left; vertical-align: top; }
th { background: #dde6f3; }
td.number { text-align: right; white-space: nowrap; }
td { white-space: nowrap; }
td.remarks { white-space: normal; }
.charts { display: flex; flex-wrap: wrap; gap: 1.5rem; }
figure { margin: 0; }
figcaption { font-weight: bold; }
svg .bar { fill: #1f4e8c; }
svg .axis { stroke: #444; stroke-width: 1; }
svg .grid { stroke: #bbb; stroke-width: 1; stroke-dasharray: 3 3; }
svg text { font-size: 12px; fill: #111; }
.chart svg { height: 11em; width: auto; max-width: 100%; }
@media print {
  body { font-size: 10pt; margin: 0; }
  h1 { font-size: 16pt; }
  h2 { font-size: 13pt; }
  section.pupil { break-inside: avoid; }
  th { background: #eee; }
  svg .bar { fill: #555; }
}
)";

// Bars of the percent results in the order they were done, 0 to 100 high.
// A long series (a school year) gets narrower bars, so that the chart keeps
// to the width of a page; the numbers and dates stand at the bars while
// they fit, and every bar names its result in its title.
void write_chart(PartWriter& out, std::string_view subject, const std::vector<const Activity*>& results) {
    constexpr int kLeft = 34, kTop = 16, kHeight = 100, kBottom = 30, kMostWidth = 640;
    const int count = static_cast<int>(results.size());
    const int slot = std::clamp((kMostWidth - kLeft) / std::max(count, 1), 3, 40);
    const int bar = std::max(2, slot * 3 / 4);
    const bool labels = slot >= 36;
    const int width = kLeft + count * slot + slot;
    const int height = kTop + kHeight + kBottom;
    put(out, "<figure class=\"chart\"><figcaption>", html(subject), "</figcaption>\n");
    put(out, "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"", width, "\" height=\"", height, "\" viewBox=\"0 0 ",
        width, " ", height, "\" aria-label=\"", html(subject), ": Prozent richtig\">\n");
    for (int p : {0, 50, 100}) {
        const int y = kTop + kHeight - p * kHeight / 100;
        put(out, "<line class=\"", p == 0 ? "axis" : "grid", "\" x1=\"", kLeft, "\" y1=\"", y, "\" x2=\"", width, "\" y2=\"", y,
            "\"/><text x=\"2\" y=\"", y + 4, "\">", p, " %</text>\n");
    }
    int x = kLeft + (slot - bar);
    char date[10];
    for (const Activity* a : results) {
        const int high = std::clamp(a->percent, 0, 100) * kHeight / 100;
        put(out, "<rect class=\"bar\" data-percent=\"", a->percent, "\" x=\"", x, "\" y=\"", kTop + kHeight - high, "\" width=\"", bar,
            "\" height=\"", high, "\"><title>", html(german_date(a->date, date)), " ", html(a->start), " ");
        put_html_name(out, *a);
        put(out, a->text.empty() ? "" : " ", html(a->text), ": ", a->percent, " %</title></rect>");
        if (labels) {
            put(out, "<text x=\"", x + bar / 2, "\" y=\"", kTop + kHeight - high - 3, "\" text-anchor=\"middle\">", a->percent, "</text>");
            put(out, "<text x=\"", x + bar / 2, "\" y=\"", kTop + kHeight + 14, "\" text-anchor=\"middle\">",
                html(a->date.size() == 10 ? german_date(a->date, date).substr(0, 6) : ""), "</text>");
        }
        out.put("\n");
        x += slot;
    }
    if (!labels && count > 0) {
        // The first and the last day under the axis.
        put(out, "<text x=\"", kLeft, "\" y=\"", kTop + kHeight + 14, "\">", html(german_date(results.front()->date, date)),
            "</text><text x=\"", width, "\" y=\"", kTop + kHeight + 14, "\" text-anchor=\"end\">");
        put(out, html(german_date(results.back()->date, date)), "</text>\n");
    }
    out.put("</svg></figure>\n");
}

void write_pupil(PartWriter& out, const PupilReport& pupil) {
    put(out, "<section class=\"pupil\">\n<h2>", html(pupil.name));
    if (!pupil.description.empty()) put(out, " <span class=\"description\">", html(pupil.description), "</span>");
    if (!pupil.listed) put(out, " <span class=\"description\">(", html(kNotListed), ")</span>");
    out.put("</h2>\n");
    if (pupil.activities.empty()) {
        out.put("<p>Keine Einträge.</p>\n</section>\n");
        return;
    }
    // The charts first: a glance at them comes before the rows of a year.
    // A pupil has a few subjects: the activities are sorted into them by the
    // last one found or a look along them, then the subjects by their names.
    std::vector<std::pair<std::string_view, std::vector<const Activity*>>> by_subject;
    std::size_t last = 0;
    for (const Activity& a : pupil.activities) {
        if (!has_subject_result(a)) continue;
        if (last >= by_subject.size() || by_subject[last].first != a.subject) {
            last = 0;
            while (last < by_subject.size() && by_subject[last].first != a.subject) ++last;
            if (last == by_subject.size()) by_subject.emplace_back(a.subject, std::vector<const Activity*>());
        }
        by_subject[last].second.push_back(&a);
    }
    std::sort(by_subject.begin(), by_subject.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    if (!by_subject.empty()) {
        out.put("<div class=\"charts\">\n");
        for (const auto& [subject, results] : by_subject) write_chart(out, subject, results);
        out.put("</div>\n");
    }
    out.put("<table>\n<thead><tr><th>Datum</th><th>Beginn</th><th>Ende</th><th>Übung</th><th>Text</th><th>Ergebnis</th>"
           "<th>Prozent</th><th>Note</th><th>Fehler</th><th>Bemerkungen</th></tr></thead>\n<tbody>\n");
    for (const Activity& a : pupil.activities) {
        char date[10];
        put(out, "<tr><td>", html(german_date(a.date, date)), "</td><td>", html(a.start), "</td><td>", html(a.end), "</td><td>");
        put_html_name(out, a);
        put(out, "</td><td>", html(a.text), "</td><td class=\"number\">");
        put_right_of_total(out, a);
        out.put("</td><td class=\"number\">");
        if (a.percent >= 0) put(out, a.percent, " %");
        put(out, "</td><td>", html(a.grade), "</td><td class=\"number\">");
        if (a.errors >= 0) out.number(a.errors);
        out.put("</td><td class=\"remarks\">");
        put_notes(a, true, [&out](std::string_view piece) { put_one(out, html(piece)); });
        out.put("</td></tr>\n");
    }
    out.put("</tbody>\n</table>\n</section>\n");
}

class HtmlForm : public ReportForm {
public:
    explicit HtmlForm(std::ostream& out) : out_(out) {
        PartWriter text(text_);
        put(text, "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n",
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>Ergebnisse der Klasse</title>\n<style>",
            kStyle, "</style>\n</head>\n<body>\n");
    }

    void begin_project(const ProjectReport& project) override {
        ++projects_;
        pupils_ = 0;
        PartWriter text(text_);
        put(text, "<h1>Projekt ", html(project.name));
        if (!project.description.empty()) put(text, " <span class=\"description\">", html(project.description), "</span>");
        text.put("</h1>\n");
    }

    void prepare(const ProjectReport&, const PupilReport& pupil, std::string& text) const override {
        text.reserve(1024 + 512 * pupil.activities.size());  // as in the table
        PartWriter out(text);
        write_pupil(out, pupil);
    }

    void pupil(const PupilReport&, const std::string& prepared) override {
        ++pupils_;
        flush();
        out_.write(prepared.data(), static_cast<std::streamsize>(prepared.size()));
    }

    void end_project() override {
        if (pupils_ == 0) text_ += "<p>Keine Schüler.</p>\n";
    }

    void end() override {
        if (projects_ == 0) text_ += "<p>Keine Projekte.</p>\n";
        text_ += "</body>\n</html>\n";
        flush();
    }

private:
    std::ostream& out_;
    std::string text_;  // UTF-8 not yet written
    int projects_ = 0;
    int pupils_ = 0;

    void flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }
};

}  // namespace

std::unique_ptr<ReportForm> html_form(std::ostream& out) { return std::make_unique<HtmlForm>(out); }
