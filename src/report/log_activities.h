// A pupil's log read back as activities: what the pupil started, when, and
// how it went, for the class report.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One activity: a drill, a dictation (begun or continued), the error list
// drill, a cloze text, or a pause outside any of them. Texts are CP437,
// views into the texts kept with the log they were read from (or into the
// program's own constant texts): a school year holds thousands of
// activities per pupil, and each text is kept once for many of them.
struct Activity {
    std::string_view date;      // MM-DD-YYYY of the login before it; "" before the first login line
    std::string_view start;     // hh:mm:ss of its first record
    std::string_view end;       // hh:mm:ss of its last record
    std::string_view location;  // the module name as logged ("Einmaleins", "Diktat Klasse2", ...)
    std::string_view subject;   // "Rechnen", "Diktat", "Lückentexte"; "" for a pause outside them
    std::string_view text;      // the dictation's or cloze text's file name
    std::string_view grade;     // from ten items on (see right)
    std::string_view stop;      // the abort record, or that the program ended first; "" when not stopped
    std::vector<std::string_view> notes;  // a continued position, the errors left after help, other records
    std::size_t stop_at = 0;              // how many of the notes came before the stop
    long pause_seconds = 0;
    // The result: right of total items and the percent, with the grade
    // from ten items on. A cloze text, which is not graded, counts its gaps
    // and the gaps right at the first evaluation, before the program marked
    // or showed anything. -1: none logged.
    int right = -1;
    int total = -1;
    int percent = -1;
    int errors = -1;  // wrong items (for a cloze text, of the first evaluation); -1: none
    int pauses = 0;
    bool pause_only = false;  // a pause logged outside every activity
};

// The stop of an activity whose end the log does not hold: the program
// was ended while it ran (the window closed, the terminal gone, a signal).
extern const char* const kEndedByProgramEnd;

// A line of a log that could not be used: its number from 1, and why.
struct LogFault {
    int line = 0;
    std::string what;
};

// The texts a log's activities point to, kept apart from the log's bytes
// (which a report gives up once they are read), a text the same as one of
// the last few kept only once. They keep their place while the log is kept
// (moved, never copied), and their room is used again for the next log.
class LogTexts {
public:
    // text: at most 64 KiB (a log's texts are a line long at most).
    std::string_view keep(std::string_view text);
    // The same without looking for it among the last few (a time, which
    // is seldom among them).
    std::string_view add(std::string_view text);
    void clear();

private:
    static constexpr std::size_t kChunk = 1 << 16;
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::size_t chunks_in_use_ = 0;  // the last of them being filled
    std::size_t used_ = 0;           // of the last in use
    std::string_view recent_[8];
    std::size_t next_recent_ = 0;
};

struct PupilLog {
    LogTexts texts;
    std::vector<Activity> activities;
    std::vector<LogFault> faults;
};

// The activities of a log file's bytes, in the order they were logged.
// Lines that are not 75 characters before their CR LF, or are neither a
// record nor a login line, become faults; the rest is used.
PupilLog read_activities(std::string_view log_bytes);

// The same of a log's bytes as they come, in pieces of any size (a line
// may be split between two), into a log read before, whose room is used
// again (a report reads hundreds of logs of a similar size): each piece is
// read when it is fed and is not needed after, and finish() puts what was
// read into the log.
class LogReading {
public:
    // expected_bytes: about as long as the log is.
    LogReading(PupilLog& into, std::size_t expected_bytes);
    ~LogReading();
    LogReading(const LogReading&) = delete;
    LogReading& operator=(const LogReading&) = delete;
    void feed(std::string_view bytes);
    void finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};
