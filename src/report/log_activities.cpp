#include "report/log_activities.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/cp437.h"
#include "pupils/log_writer.h"
#include "screen/text.h"

const char* const kEndedByProgramEnd = "abgebrochen (Programm beendet)";

namespace {

bool digits_at(const std::string& line, std::size_t at, std::size_t count) {
    for (std::size_t k = at; k < at + count; ++k)
        if (!std::isdigit(static_cast<unsigned char>(line[k]))) return false;
    return true;
}

// hh:mm:ss, then the blanks around the module name.
bool is_record(const std::string& line) {
    return digits_at(line, 0, 2) && line[2] == ':' && digits_at(line, 3, 2) && line[5] == ':' && digits_at(line, 6, 2) &&
           line.compare(kLogTimeWidth, 2, "  ") == 0 && line.compare(kLogReportAt - 2, 2, "  ") == 0;
}

// MM-DD-YYYY, two blanks and the marks to the end.
bool is_login_line(const std::string& line) {
    if (!(digits_at(line, 0, 2) && line[2] == '-' && digits_at(line, 3, 2) && line[5] == '-' && digits_at(line, 6, 4)))
        return false;
    if (line.compare(kLogDateWidth, 2, "  ") != 0) return false;
    return line.find_first_not_of(kLogSeparatorMark, kLogDateWidth + 2) == std::string::npos;
}

std::string trimmed(const std::string& text) {
    const std::size_t from = text.find_first_not_of(' ');
    if (from == std::string::npos) return "";
    return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string subject_of(const std::string& location) {
    if (location == "Einmaleins" || location.rfind("Plus ", 0) == 0 || location.rfind("Minus ", 0) == 0) return "Rechnen";
    if (location.rfind("Diktat", 0) == 0 || location == "Weiterschreiben" || location == "Fehlerliste") return "Diktat";
    if (location == "Lückentext"_cp) return "Lückentexte"_cp;
    return "";
}

// Reads the activities record by record: a start record opens one, the
// records of the same module that follow belong to it, a closing record,
// a login line or another module's record ends it.
class Reader {
public:
    PupilLog log;

    // Older logs have the date line after the login's offers: a dictation
    // continued or the error list run there, right before the line, belong
    // to its day. Unless the clock then goes back: the next record is
    // earlier than their end, so they were the last of the day before.
    // Today the date line comes first, and the offers follow it: offers
    // right after the previous date line are that login's own.
    void login_line(const std::string& line) {
        close();
        const std::string date = line.substr(0, kLogDateWidth);
        std::vector<Activity>& done = log.activities;
        std::size_t first = done.size();
        while (first > login_from_ && is_login_offer(done[first - 1])) --first;
        const bool with_work = first > login_from_ && std::any_of(done.begin() + static_cast<std::ptrdiff_t>(first), done.end(),
                                           [](const Activity& a) { return !a.pause_only; });
        redated_.clear();
        if (with_work)
            for (std::size_t k = first; k < done.size(); ++k) {
                done[k].date = date;
                redated_.push_back(k);
            }
        previous_date_ = date_;
        date_ = date;
        login_from_ = done.size();
    }

    void record(const std::string& line) {
        const std::string time = line.substr(0, kLogTimeWidth);
        const std::string location = trimmed(line.substr(kLogLocationAt, kLogLocationWidth));
        const std::string text = trimmed(line.substr(kLogReportAt));
        if (!redated_.empty() && time < log.activities[redated_.back()].end)
            for (std::size_t k : redated_) log.activities[k].date = previous_date_;
        redated_.clear();

        int minutes = 0, seconds = 0;
        if (std::sscanf(text.c_str(), "Pause von %d:%d min:sek beendet", &minutes, &seconds) == 2) {
            if (!open_ || current_.location != location) {
                close();
                open(time, location);
                current_.pause_only = true;
                current_.subject.clear();
            }
            ++current_.pauses;
            current_.pause_seconds += 60L * minutes + seconds;
            current_.end = time;
            if (current_.pause_only) close();
            return;
        }
        if (starts_activity(location, text)) {
            close();
            open(time, location);
            take_start(text);
            return;
        }
        if (!open_ || current_.location != location) {
            // A result without its start (the start lies before a cut of the
            // log, or was written by another workstation's clock).
            close();
            open(time, location);
        }
        current_.end = time;
        if (take_result(text)) close();
    }

    void finish() { close(); }

private:
    Activity current_;
    bool open_ = false;
    bool ended_ = false;      // its result, its stop or its closing record was logged
    std::string date_;
    int gaps_ = -1;
    int evaluations_ = 0;     // of a cloze text
    std::size_t login_from_ = 0;       // the first activity after the last date line
    std::vector<std::size_t> redated_;  // moved to the last date line's day
    std::string previous_date_;

    // What the login offers to a returning pupil: the unfinished dictation,
    // the error list, and the pauses at their questions.
    static bool is_login_offer(const Activity& a) {
        return a.location == "Weiterschreiben" || a.location == "Fehlerliste" || (a.pause_only && a.location.empty());
    }

    static bool starts_activity(const std::string& location, const std::string& text) {
        return text == "Beginn" || ends_with(text, " Beginn") || text.find(" Beginn (") != std::string::npos ||
               (location == "Weiterschreiben" && text.find(" - Pos:") != std::string::npos && !ends_with(text, " zu weit"));
    }

    void open(const std::string& time, const std::string& location) {
        current_ = Activity{};
        current_.date = date_;
        current_.start = current_.end = time;
        current_.location = location;
        current_.subject = subject_of(location);
        gaps_ = -1;
        evaluations_ = 0;
        ended_ = false;
        open_ = true;
    }

    void close() {
        if (!open_) return;
        open_ = false;
        if (!ended_ && !current_.pause_only && !current_.subject.empty()) set_stop(kEndedByProgramEnd);
        // A dictation logs no error count of its own: the parts not right.
        if (current_.errors < 0 && current_.right >= 0 && current_.total >= 0)
            current_.errors = std::max(0, current_.total - current_.right);
        log.activities.push_back(current_);
    }

    void set_stop(const std::string& text) {
        current_.stop = text;
        current_.stop_at = current_.notes.size();
    }

    void set_result(int right, int total) {
        current_.total = total;
        current_.right = std::clamp(right, 0, std::max(total, 0));
        current_.percent = total > 0 ? 100 * current_.right / total : 0;
    }

    // A cloze text's evaluations: the first, before any help, is its
    // result; what the last one left is a remark.
    void cloze_evaluation(int errors, bool last) {
        if (++evaluations_ == 1) {
            current_.errors = errors;
            if (gaps_ > 0) set_result(gaps_ - errors, gaps_);
        }
        if (last) {
            ended_ = true;
            if (evaluations_ > 1) current_.notes.push_back("nach Hilfe: " + std::to_string(errors) + " Fehler");
        }
    }

    void take_start(const std::string& text) {
        if (text == "Beginn") return;
        const std::size_t cloze = text.find(" Beginn (");
        if (cloze != std::string::npos) {
            current_.text = text.substr(0, cloze);
            int gaps = 0;
            if (std::sscanf(text.c_str() + cloze, " Beginn ( %d", &gaps) == 1) gaps_ = gaps;
            return;
        }
        const std::size_t pos = text.find(" - Pos:");
        if (pos != std::string::npos) {
            // The folder and file name of the continued dictation.
            const std::string path = text.substr(0, pos);
            current_.text = path.substr(path.find_last_of('\\') == std::string::npos ? 0 : path.find_last_of('\\') + 1);
            current_.notes.push_back("weiter nach Teil" + text.substr(pos + 7));
            return;
        }
        current_.text = text.substr(0, text.size() - 7);  // " Beginn"
    }

    // true: the record closes the activity.
    bool take_result(const std::string& text) {
        int a = 0, b = 0, c = 0, used = 0;
        // With its grade from ten items on, without one below.
        if (std::sscanf(text.c_str(), "%d von %d richtig : %d%%%n", &a, &b, &c, &used) == 3 && used > 0) {
            current_.right = a;
            current_.total = b;
            current_.percent = c;
            const std::size_t grade = text.find(" -> ", static_cast<std::size_t>(used));
            current_.grade = grade == std::string::npos ? "" : text.substr(grade + 4);
            ended_ = true;
            return false;
        }
        if (std::sscanf(text.c_str(), "Beendet - %d von %d falsch", &a, &b) == 2) {
            current_.errors = a;
            // Older logs hold no result below ten tasks: it is in this
            // record, unless the drill was ended before its first task,
            // which the grading counts as one.
            if (current_.total < 0 && b > 1) set_result(b - a, b);
            ended_ = true;
            return true;
        }
        int pass = 0;
        if (std::sscanf(text.c_str(), "%d. Durchlauf %d", &pass, &a) == 2 && ends_with(text, " Fehler")) {
            cloze_evaluation(a, false);
            return false;
        }
        // A cloze text ends "mit 1 Fehler" too, as the error list drill does.
        const bool cloze_end = ends_with(text, " Fehlern") || (current_.subject == "Lückentexte"_cp && ends_with(text, " Fehler"));
        if (std::sscanf(text.c_str(), "Beendet mit %d", &a) == 1 && cloze_end) {
            cloze_evaluation(a, true);
            return true;
        }
        if (std::sscanf(text.c_str(), "Beendet mit %d", &a) == 1 && ends_with(text, " Fehler")) {
            current_.notes.push_back("Fehlerliste danach: " + counted(a, "Eintrag", "Einträge"_cp));
            ended_ = true;
            return true;
        }
        if (text.rfind("Abbruch bei", 0) == 0) {
            set_stop(text);
            ended_ = true;
            return false;
        }
        current_.notes.push_back(text);
        const bool closes = ends_with(text, " fehlt") || ends_with(text, " zu weit") ||
                            text.find(" zu weit:") != std::string::npos || ends_with(text, " kaputt");
        if (closes) ended_ = true;
        return closes;
    }
};

}  // namespace

PupilLog read_activities(const std::string& log_bytes) {
    Reader reader;
    int number = 0;
    std::size_t at = 0;
    while (at < log_bytes.size()) {
        ++number;
        const std::size_t end = log_bytes.find("\r\n", at);
        const bool torn = end == std::string::npos;
        std::string line = log_bytes.substr(at, torn ? std::string::npos : end - at);
        at = torn ? log_bytes.size() : end + 2;
        if (torn || line.size() < kLogTextWidth) {
            reader.log.faults.push_back({number, torn ? "Zeile ohne Zeilenende (abgerissen)"
                                                      : "Zeile mit " + std::to_string(line.size()) + " statt 75 Zeichen"});
            continue;
        }
        if (line.size() > kLogTextWidth) {
            // A record torn off without its line end runs into the next
            // line, which is whole in its last 75 characters.
            reader.log.faults.push_back({number, "abgerissener Eintrag vor der Zeile (" +
                                                     std::to_string(line.size() - kLogTextWidth) + " Zeichen)"});
            line.erase(0, line.size() - kLogTextWidth);
        }
        if (is_login_line(line))
            reader.login_line(line);
        else if (is_record(line))
            reader.record(line);
        else
            reader.log.faults.push_back({number, "unbekannte Zeile"});
    }
    reader.finish();
    return reader.log;
}

std::string german_date(const std::string& date) {
    if (date.size() != 10 || date[2] != '-' || date[5] != '-') return date;
    return date.substr(3, 2) + "." + date.substr(0, 2) + "." + date.substr(6, 4);
}

std::string minutes_text(long seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", seconds / 60, seconds % 60);
    return buf;
}
