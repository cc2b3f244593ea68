#include "report/log_activities.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/cp437.h"
#include "pupils/log_writer.h"
#include "screen/text.h"

const char* const kEndedByProgramEnd = "abgebrochen (Programm beendet)";

namespace {

// White space and digits as the C library's "C" locale has them, in which
// the report runs (without a call per character).
bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads a record's text as sscanf reads it by a format, spelled out step
// by step (sscanf on every record took a tenth of the report's time):
// words as they stand, any run of white space where the format has a blank
// (none too), and numbers as "%d" reads them (white space, a sign, digits;
// beyond a long they end at its limit and are then cut to an int, as the C
// library does). A step after one that failed does nothing.
class Scan {
public:
    explicit Scan(std::string_view text) : text_(text) {}

    Scan& blanks() {
        while (at_ < text_.size() && is_blank(text_[at_])) ++at_;
        return *this;
    }
    Scan& word(std::string_view word) {
        ok_ = ok_ && text_.substr(at_).starts_with(word);
        if (ok_) at_ += word.size();
        return *this;
    }
    Scan& number(int& into) {
        if (!ok_) return *this;
        blanks();
        const bool negative = take('-');
        if (!negative) take('+');
        ok_ = at_ < text_.size() && is_digit(text_[at_]);
        unsigned long long value = 0;
        const unsigned long long limit = negative ? static_cast<unsigned long long>(LONG_MAX) + 1 : LONG_MAX;
        for (; at_ < text_.size() && is_digit(text_[at_]); ++at_) {
            const unsigned digit = static_cast<unsigned>(text_[at_] - '0');
            value = value > (limit - digit) / 10 ? limit : value * 10 + digit;  // (never past the limit, not even on the way)
        }
        const long number = negative ? (value > LONG_MAX ? LONG_MIN : -static_cast<long>(value)) : static_cast<long>(value);
        if (ok_) into = static_cast<int>(number);
        return *this;
    }
    bool ok() const { return ok_; }
    // Where the steps so far ended.
    std::size_t at() const { return at_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    bool ok_ = true;

    bool take(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
};

bool digits_at(std::string_view line, std::size_t at, std::size_t count) {
    for (std::size_t k = at; k < at + count; ++k)
        if (!is_digit(line[k])) return false;
    return true;
}

// hh:mm:ss, then the blanks around the module name.
bool is_record(std::string_view line) {
    return digits_at(line, 0, 2) && line[2] == ':' && digits_at(line, 3, 2) && line[5] == ':' && digits_at(line, 6, 2) &&
           line.compare(kLogTimeWidth, 2, "  ") == 0 && line.compare(kLogReportAt - 2, 2, "  ") == 0;
}

// MM-DD-YYYY, two blanks and the marks to the end.
bool is_login_line(std::string_view line) {
    if (!(digits_at(line, 0, 2) && line[2] == '-' && digits_at(line, 3, 2) && line[5] == '-' && digits_at(line, 6, 4)))
        return false;
    if (line.compare(kLogDateWidth, 2, "  ") != 0) return false;
    return line.find_first_not_of(kLogSeparatorMark, kLogDateWidth + 2) == std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
    std::size_t from = 0, to = text.size();
    while (from < to && text[from] == ' ') ++from;
    // A record's text is padded to its width: eight blanks at a time.
    while (to - from >= 8 && std::memcmp(text.data() + to - 8, "        ", 8) == 0) to -= 8;
    while (to > from && text[to - 1] == ' ') --to;
    return text.substr(from, to - from);
}

// Whether two texts are the same, at a glance when they are the same
// kept text (the modules of a log's records mostly are).
bool same(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || a.data() == b.data() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

const std::string kCloze = "Lückentext"_cp;
const std::string kClozeSubject = "Lückentexte"_cp;

std::string_view subject_of(std::string_view location) {
    if (location == "Einmaleins" || location.starts_with("Plus ") || location.starts_with("Minus ")) return "Rechnen";
    if (location.starts_with("Diktat") || location == "Weiterschreiben" || location == "Fehlerliste") return "Diktat";
    if (location == kCloze) return kClozeSubject;
    return {};
}

// Reads the activities record by record. Each record names its module,
// and a record belongs to the open activity of its module: the guest on
// two workstations at once writes two activities into one log, their
// records interleaved. A start record opens an activity, a closing record
// ends the one of its module. Two activities of the same module open at
// once (the same drill on two workstations) cannot be told apart: both are
// reported without a result, as not separable. An activity still open at a
// login line stays open for its own records (the other workstation's login
// wrote the line), until the next start of its module or the log's end
// shows that the program ended before it did.
class Reader {
public:
    PupilLog log;

    // Older logs have the date line after the login's offers: a dictation
    // continued or the error list run there, right before the line, belong
    // to its day. Unless the clock then goes back: the next record is
    // earlier than their end, so they were the last of the day before.
    // Today the date line comes first, and the offers follow it: offers
    // right after the previous date line are that login's own.
    void login_line(std::string_view line) {
        for (Open& o : open_) o.before_login = true;
        const std::string_view date = log.texts.keep(line.substr(0, kLogDateWidth));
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

    void record(std::string_view line) {
        const std::string_view time = kept_time(line.substr(0, kLogTimeWidth));
        const std::string_view location = kept_location(line.substr(kLogLocationAt, kLogLocationWidth));
        const std::string_view text = trimmed(line.substr(kLogReportAt));
        if (!redated_.empty() && time < log.activities[redated_.back()].end)
            for (std::size_t k : redated_) log.activities[k].date = previous_date_;
        redated_.clear();

        int minutes = 0, seconds = 0;
        // "Pause von %d:%d min:sek beendet"
        if (Scan(text).word("Pause").blanks().word("von").blanks().number(minutes).word(":").number(seconds).ok()) {
            // A pause belongs to its module's activity of this login; one
            // outside every activity (or after a login) is a row of its own.
            Open* into = latest_of_this_login(location);
            if (!into) {
                Activity& row = opened(time, location);
                row.pause_only = true;
                row.subject = {};
            }
            Activity& a = into ? activity(*into) : log.activities.back();
            ++a.pauses;
            a.pause_seconds += 60L * minutes + seconds;
            a.end = time;
            return;
        }
        if (starts_activity(location, text)) {
            start(time, location, text);
            return;
        }
        if (count_open_of(location) == 0) {
            // A result without its start (the start lies before a cut of the
            // log, or was written by another workstation's clock).
            open(time, location);
        }
        if (count_open_of(location) > 1)
            for (Open& o : open_)
                if (same(activity(o).location, location)) o.inseparable = true;
        // With two, either: neither gets the result.
        const std::size_t first = first_open_of(location);
        Open& into = open_[first];
        activity(into).end = time;
        if (take_result(into, text)) close(first);
    }

    void finish() {
        while (!open_.empty()) close(0);
    }

private:
    // An activity not yet closed, with what its records told so far.
    struct Open {
        std::size_t index;          // in log.activities
        int gaps = -1;              // a cloze text's gaps, from its start record
        int evaluations = 0;        // of a cloze text
        bool ended = false;         // its result, its stop or its closing record was logged
        bool before_login = false;  // opened before the last login line
        bool inseparable = false;   // another activity of its module ran at the same time
    };
    std::vector<Open> open_;  // in the order they were opened
    std::string_view date_;
    std::size_t login_from_ = 0;       // the first activity after the last date line
    std::vector<std::size_t> redated_;  // moved to the last date line's day
    std::string_view previous_date_;

    Activity ignored_;  // what an activity that cannot be told from another is given
    std::string_view last_time_, last_location_;  // kept, as the record before had them
    char last_location_field_[kLogLocationWidth] = {};  // as logged in the record before (its line may be gone)
    bool has_last_location_ = false;

    // A record's time and module as kept: most records have those of the
    // record before.
    std::string_view kept_time(std::string_view time) {
        std::uint64_t now = 0, before = 1;
        static_assert(kLogTimeWidth == sizeof now);
        std::memcpy(&now, time.data(), sizeof now);
        if (!last_time_.empty()) std::memcpy(&before, last_time_.data(), sizeof before);
        if (now != before) last_time_ = log.texts.add(time);
        return last_time_;
    }
    // field: the module's place in the record, blanks and all.
    std::string_view kept_location(std::string_view field) {
        if (!has_last_location_ || std::memcmp(field.data(), last_location_field_, kLogLocationWidth) != 0) {
            last_location_ = log.texts.keep(trimmed(field));
            std::memcpy(last_location_field_, field.data(), kLogLocationWidth);
            has_last_location_ = true;
        }
        return last_location_;
    }

    static inline const std::string kInseparable = "gleichzeitig an zwei Plätzen, nicht zu trennen"_cp;

    Activity& activity(const Open& o) { return log.activities[o.index]; }

    std::size_t count_open_of(std::string_view location) {
        return static_cast<std::size_t>(
            std::count_if(open_.begin(), open_.end(), [&](const Open& o) { return same(activity(o).location, location); }));
    }

    // The place in open_ of the first open activity of a module.
    std::size_t first_open_of(std::string_view location) {
        std::size_t k = 0;
        while (k < open_.size() && !same(activity(open_[k]).location, location)) ++k;
        return k;
    }

    Open* latest_of_this_login(std::string_view location) {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (same(activity(*it).location, location) && !it->before_login) return &*it;
        return nullptr;
    }

    // What the login offers to a returning pupil: the unfinished dictation,
    // the error list, and the pauses at their questions.
    static bool is_login_offer(const Activity& a) {
        return a.location == "Weiterschreiben" || a.location == "Fehlerliste" || (a.pause_only && a.location.empty());
    }

    static bool starts_activity(std::string_view location, std::string_view text) {
        // (Most records hold no "Beginn": one look for it settles them.)
        const bool beginn = text.find("Beginn") != std::string_view::npos;
        return (beginn && (text == "Beginn" || text.ends_with(" Beginn") || text.find(" Beginn (") != std::string_view::npos)) ||
               (location == "Weiterschreiben" && text.find(" - Pos:") != std::string_view::npos && !text.ends_with(" zu weit"));
    }

    // A new activity at the end of the list, made in its place there (a
    // year's list is larger than the processor's caches: a copy of each
    // would cost as much as the rest of the reading).
    Activity& opened(std::string_view time, std::string_view location) {
        Activity& a = log.activities.emplace_back();
        a.date = date_;
        a.start = a.end = time;
        a.location = location;
        a.subject = subject_of(location);
        return a;
    }

    void open(std::string_view time, std::string_view location) {
        opened(time, location);
        open_.push_back(Open{log.activities.size() - 1});
    }

    void close(std::size_t place) {
        const Open o = open_[place];
        open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(place));
        Activity& a = activity(o);
        if (!o.ended && !a.subject.empty() && !o.inseparable) set_stop(a, kEndedByProgramEnd);
        // A dictation logs no error count of its own: the parts not right.
        if (a.errors < 0 && a.right >= 0 && a.total >= 0) a.errors = std::max(0, a.total - a.right);
    }

    void start(std::string_view time, std::string_view location, std::string_view text) {
        // One left open before a login line ended without its closing
        // record; one of this login still runs on another workstation.
        for (std::size_t k = open_.size(); k-- > 0;)
            if (open_[k].before_login && same(activity(open_[k]).location, location)) close(k);
        const bool alongside = count_open_of(location) > 0;
        for (Open& o : open_)
            if (same(activity(o).location, location)) mark_inseparable(o);
        open(time, location);
        if (alongside) mark_inseparable(open_.back());
        take_start(open_.back(), text);
    }

    void mark_inseparable(Open& o) {
        if (o.inseparable) return;
        o.inseparable = true;
        // What it was given before the other began is not known to be its own.
        Activity& a = activity(o);
        a.right = a.total = a.percent = a.errors = -1;
        a.grade = {};
        a.notes.push_back(kInseparable);
    }

    static void set_stop(Activity& a, std::string_view text) {
        a.stop = text;
        a.stop_at = a.notes.size();
    }

    static void set_result(Activity& a, int right, int total) {
        a.total = total;
        a.right = std::clamp(right, 0, std::max(total, 0));
        a.percent = total > 0 ? 100 * a.right / total : 0;
    }

    // A cloze text's evaluations: the first, before any help, is its
    // result; what the last one left is a remark.
    void cloze_evaluation(Open& o, Activity& a, int errors, bool last) {
        if (++o.evaluations == 1) {
            a.errors = errors;
            if (o.gaps > 0) set_result(a, o.gaps - errors, o.gaps);
        }
        if (last) {
            o.ended = true;
            if (o.evaluations > 1) {
                // (Made in place: a cloze text of every school day has it.)
                char note[40] = "nach Hilfe: ";
                char* end = std::to_chars(note + 12, note + 32, errors).ptr;
                std::memcpy(end, " Fehler", 7);
                a.notes.push_back(log.texts.keep({note, static_cast<std::size_t>(end + 7 - note)}));
            }
        }
    }

    void take_start(Open& o, std::string_view text) {
        Activity& a = activity(o);
        if (text == "Beginn") return;
        const std::size_t cloze = text.find(" Beginn (");
        if (cloze != std::string::npos) {
            a.text = log.texts.keep(text.substr(0, cloze));
            int gaps = 0;
            if (Scan(text.substr(cloze)).blanks().word("Beginn").blanks().word("(").number(gaps).ok()) o.gaps = gaps;
            return;
        }
        const std::size_t pos = text.find(" - Pos:");
        if (pos != std::string::npos) {
            // The folder and file name of the continued dictation.
            const std::string_view path = text.substr(0, pos);
            a.text = log.texts.keep(path.substr(path.find_last_of('\\') == std::string_view::npos ? 0 : path.find_last_of('\\') + 1));
            a.notes.push_back(log.texts.keep("weiter nach Teil" + std::string(text.substr(pos + 7))));
            return;
        }
        a.text = log.texts.keep(text.substr(0, text.size() - 7));  // " Beginn"
    }

    // true: the record closes the activity. The results of an activity that
    // cannot be told from another of its module are not taken.
    bool take_result(Open& o, std::string_view text) {
        if (o.inseparable) ignored_ = Activity{};
        Activity& a = o.inseparable ? ignored_ : activity(o);
        int x = 0, y = 0, z = 0;
        // "%d von %d richtig : %d%%", with its grade from ten items on,
        // without one below.
        Scan result(text);
        if (result.number(x).blanks().word("von").blanks().number(y).blanks().word("richtig").blanks().word(":").number(z).blanks().word("%").ok()) {
            const std::size_t used = result.at();
            a.right = x;
            a.total = y;
            a.percent = z;
            const std::size_t grade = text.find(" -> ", used);
            a.grade = grade == std::string_view::npos ? std::string_view() : log.texts.keep(text.substr(grade + 4));
            o.ended = true;
            return false;
        }
        if (Scan(text).word("Beendet").blanks().word("-").number(x).blanks().word("von").number(y).ok()) {  // "Beendet - %d von %d falsch"
            a.errors = x;
            // Older logs hold no result below ten tasks: it is in this
            // record, unless the drill was ended before its first task,
            // which the grading counts as one.
            if (a.total < 0 && y > 1) set_result(a, y - x, y);
            o.ended = true;
            return true;
        }
        int pass = 0;
        if (Scan(text).number(pass).word(".").blanks().word("Durchlauf").number(x).ok() && text.ends_with(" Fehler")) {  // "%d. Durchlauf %d"
            cloze_evaluation(o, a, x, false);
            return false;
        }
        // A cloze text ends "mit 1 Fehler" too, as the error list drill does.
        const bool cloze_end = text.ends_with(" Fehlern") || (activity(o).subject == kClozeSubject && text.ends_with(" Fehler"));
        const bool ended_with = Scan(text).word("Beendet").blanks().word("mit").number(x).ok();  // "Beendet mit %d"
        if (ended_with && cloze_end) {
            cloze_evaluation(o, a, x, true);
            return true;
        }
        if (ended_with && text.ends_with(" Fehler")) {
            a.notes.push_back(log.texts.keep("Fehlerliste danach: " + counted(x, "Eintrag", "Einträge"_cp)));
            o.ended = true;
            return true;
        }
        if (text.starts_with("Abbruch bei")) {
            set_stop(a, log.texts.keep(text));
            o.ended = true;
            return false;
        }
        a.notes.push_back(log.texts.keep(text));
        const bool closes = text.ends_with(" fehlt") || text.ends_with(" zu weit") ||
                            text.find(" zu weit:") != std::string_view::npos || text.ends_with(" kaputt");
        if (closes) o.ended = true;
        return closes;
    }
};

}  // namespace

std::string_view LogTexts::keep(std::string_view text) {
    for (std::string_view kept : recent_)
        if (kept == text) return kept;
    const std::string_view kept = add(text);
    recent_[next_recent_++ % std::size(recent_)] = kept;
    return kept;
}

std::string_view LogTexts::add(std::string_view text) {
    if (chunks_in_use_ == 0 || used_ + text.size() > kChunk) {
        // (A text is a part of a log's line of 75 characters.)
        if (chunks_in_use_ == chunks_.size()) chunks_.emplace_back(new char[kChunk]);
        ++chunks_in_use_;
        used_ = 0;
    }
    char* at = chunks_[chunks_in_use_ - 1].get() + used_;
    text.copy(at, text.size());
    used_ += text.size();
    return {at, text.size()};
}

void LogTexts::clear() {
    chunks_in_use_ = 0;
    used_ = 0;
    for (std::string_view& kept : recent_) kept = {};
}

struct LogReading::State {
    Reader reader;
    PupilLog& into;
    int number = 0;
    std::string begun;  // a line begun in an earlier piece

    explicit State(PupilLog& log) : into(log) {}

    // One line without its line end.
    void line(std::string_view line) {
        ++number;
        if (line.size() < kLogTextWidth) {
            reader.log.faults.push_back({number, "Zeile mit " + std::to_string(line.size()) + " statt 75 Zeichen"});
            return;
        }
        if (line.size() > kLogTextWidth) {
            // A record torn off without its line end runs into the next
            // line, which is whole in its last 75 characters.
            reader.log.faults.push_back({number, "abgerissener Eintrag vor der Zeile (" +
                                                     std::to_string(line.size() - kLogTextWidth) + " Zeichen)"});
            line.remove_prefix(line.size() - kLogTextWidth);
        }
        if (is_login_line(line))
            reader.login_line(line);
        else if (is_record(line))
            reader.record(line);
        else
            reader.log.faults.push_back({number, "unbekannte Zeile"});
    }
};

LogReading::LogReading(PupilLog& into, std::size_t expected_bytes) : state_(std::make_unique<State>(into)) {
    PupilLog& log = state_->reader.log;
    log = std::move(into);  // its room kept
    log.texts.clear();
    log.activities.clear();
    log.faults.clear();
    // An activity takes three records or more, as a rule.
    log.activities.reserve(expected_bytes / (3 * kLogLineBytes));
}

LogReading::~LogReading() = default;

void LogReading::feed(std::string_view bytes) {
    State& s = *state_;
    std::size_t at = 0;
    if (!s.begun.empty()) {
        // The end of the line begun before: its CR LF may be split too.
        const bool split = s.begun.back() == '\r' && bytes.starts_with('\n');
        const std::size_t end = split ? 0 : bytes.find("\r\n");
        if (end == std::string_view::npos) {
            s.begun += bytes;
            return;
        }
        if (split) {
            s.begun.pop_back();
            at = 1;
        } else {
            s.begun += bytes.substr(0, end);
            at = end + 2;
        }
        s.line(s.begun);
        s.begun.clear();
    }
    for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string_view::npos; at = end + 2) s.line(bytes.substr(at, end - at));
    s.begun.assign(bytes.substr(at));
}

void LogReading::finish() {
    State& s = *state_;
    if (!s.begun.empty()) s.reader.log.faults.push_back({++s.number, "Zeile ohne Zeilenende (abgerissen)"});
    s.begun.clear();
    s.reader.finish();
    s.into = std::move(s.reader.log);
}

PupilLog read_activities(std::string_view log_bytes) {
    PupilLog log;
    LogReading reading(log, log_bytes.size());
    reading.feed(log_bytes);
    reading.finish();
    return log;
}
