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
// views into the log they were read from (or into the program's own
// constant texts): a school year holds thousands of activities per pupil,
// and their texts are not copied.
struct Activity {
    std::string_view date;      // MM-DD-YYYY of the login before it; "" before the first login line
    std::string_view start;     // hh:mm:ss of its first record
    std::string_view end;       // hh:mm:ss of its last record
    std::string_view location;  // the module name as logged ("Einmaleins", "Diktat Klasse2", ...)
    std::string_view subject;   // "Rechnen", "Diktat", "Lückentexte"; "" for a pause outside them
    std::string_view text;      // the dictation's or cloze text's file name
    // The result: right of total items and the percent, with the grade
    // from ten items on. A cloze text, which is not graded, counts its gaps
    // and the gaps right at the first evaluation, before the program marked
    // or showed anything. -1: none logged.
    int right = -1;
    int total = -1;
    int percent = -1;
    std::string_view grade;
    int errors = -1;       // wrong items (for a cloze text, of the first evaluation); -1: none
    std::string_view stop;      // the abort record, or that the program ended first; "" when not stopped
    std::size_t stop_at = 0;  // how many of the notes came before the stop
    int pauses = 0;
    long pause_seconds = 0;
    std::vector<std::string> notes;  // a continued position, the errors left after help, other records
    bool pause_only = false;         // a pause logged outside every activity
};

// The stop of an activity whose end the log does not hold: the program
// was ended while it ran (the window closed, the terminal gone, a signal).
extern const char* const kEndedByProgramEnd;

// A line of a log that could not be used: its number from 1, and why.
struct LogFault {
    int line = 0;
    std::string what;
};

// A log's bytes in room of their own, which keeps its place when moved
// (the activities' texts are views into it) and grows without being
// filled first: a long year's log is read into it straight.
class LogBytes {
public:
    // Room for count bytes from the start, the first keep of them kept;
    // the size is then count.
    char* resize(std::size_t count, std::size_t keep = 0);
    std::string_view view() const { return {data_.get(), size_}; }
    std::size_t capacity() const { return capacity_; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// A log read: its bytes and what they hold. Moved, never copied, since the
// activities point into the bytes.
struct PupilLog {
    LogBytes bytes;
    std::vector<Activity> activities;
    std::vector<LogFault> faults;
};

// The activities of a log file's bytes (copied into the log returned), in
// the order they were logged. Lines that are not 75 characters before
// their CR LF, or are neither a record nor a login line, become faults;
// the rest is used.
PupilLog read_activities(std::string_view log_bytes);

// The same of the bytes read into log, whose room (from a log read
// before) is used again: a report reads hundreds of logs of a similar
// size.
void read_activities(PupilLog& log);

// "MM-DD-YYYY" as "DD.MM.YYYY"; other text unchanged.
std::string german_date(std::string_view date);

// Seconds as "m:ss".
std::string minutes_text(long seconds);
