/*
 * Collects errors and hints per file and turns them into German output lines. Each recording call
 * first fixes the file's place in the output, and sorting relies on that place. Findings stay in
 * order of arrival until sorted() copies them.
 */
#include "check/findings.h"

#include <algorithm>

#include "platform/cp437.h"
#include "screen/text.h"

namespace check {

void Findings::error(const std::string& file, int line, const std::string& text) {
    // emplace leaves an existing entry alone, so a file keeps its first place: 0, then 1 for the
    // next new name.
    order_.emplace(file, order_.size());
    all_.push_back({file, line, Severity::Error, text});
}

void Findings::hint(const std::string& file, int line, const std::string& text) {
    order_.emplace(file, order_.size());
    all_.push_back({file, line, Severity::Hint, text});
}

void Findings::count_file(const std::string& file) {
    order_.emplace(file, order_.size());
    ++files_;
}

std::vector<Finding> Findings::sorted() const {
    std::vector<Finding> out = all_;
    // Stable, so findings on the same line keep the order they were added.
    std::ranges::stable_sort(out, [&](const Finding& a, const Finding& b) {
        const std::size_t fa = order_.at(a.file), fb = order_.at(b.file);
        return fa != fb ? fa < fb : a.line < b.line;
    });
    return out;
}

int Findings::errors() const {
    return static_cast<int>(std::ranges::count(all_, Severity::Error, &Finding::severity));
}

int Findings::hints() const { return static_cast<int>(all_.size()) - errors(); }

std::string finding_line(const Finding& finding) {
    return finding.file + ":" + std::to_string(finding.line) + ": " +
           (finding.severity == Severity::Error ? "Fehler: " : "Hinweis: ") + finding.text;
}

std::string summary_line(const Findings& findings) {
    return "timbo-check: " + counted(findings.files(), "Datei", "Dateien", "keine") + " geprüft, " +
           counted(findings.errors(), "Fehler", "Fehler", "keine") + ", " + counted(findings.hints(), "Hinweis", "Hinweise", "keine") + ".";
}

std::string quoted(const std::string& cp437_text, std::size_t max) {
    std::string out;
    std::size_t shown = 0;
    // Unsigned, or codes from 128 up could be negative and pass as control characters.
    for (unsigned char c : cp437_text) {
        // Tested before appending, so text of exactly max characters gets no ellipsis; "ab\tc"
        // with max 3 gives „ab[Tabulator]…“.
        if (shown == max) {
            out += "…";
            break;
        }
        if (c == '\t') out += "[Tabulator]";
        else if (c == '\n') out += "[Zeilenumbruch]";
        else if (c < 32 || c == 127) out += "[Steuerzeichen " + std::to_string(c) + "]";
        else cp437::append_utf8(out, c);
        ++shown;
    }
    return "„" + out + "“";
}

}  // namespace check
