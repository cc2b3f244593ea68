// The pupils of a report on their way to its form: each log is read here,
// on the calling thread (the file layer serves one thread), and parsed and
// prepared (report_forms.h) by worker threads while the pupils before it
// are written; the form is handed the pupils strictly in their order, and
// what else the report does in between (a project's begin and end, a
// problem found) is done in its turn among them. What the pupils in flight
// may take is bounded, whatever the size of the school (a single pupil is
// taken on whatever its log holds). One queue serves the
// whole report, so that neither the workers nor the room the pupils took
// are given up between projects.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "report/class_logs.h"

// A log's bytes in room that grows without being filled first: a long
// year's log is read into it straight. The room is used again for the
// next log.
class LogBytes {
public:
    // Room for count bytes from the start, the first keep of them kept;
    // the size is then count.
    char* resize(std::size_t count, std::size_t keep = 0);
    std::string_view view() const { return {data_.get(), size_}; }
    // What the room holds in memory: as much as the longest log read into it.
    std::size_t held() const { return held_; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t held_ = 0;
};

// A log is read in one read of its length and room for what it may have
// grown by since, which is read on in steps of this size.
inline constexpr std::size_t kLogReadStep = 1 << 16;

class PupilQueue {
public:
    // shown: a log's name in the problems, from its program path.
    using ShownName = std::string (*)(const std::string& program_path);

    PupilQueue(ReportForm& form, const ProblemNote& problem, ShownName shown);
    ~PupilQueue();
    PupilQueue(const PupilQueue&) = delete;
    PupilQueue& operator=(const PupilQueue&) = delete;

    // read_log reads the pupil's log into the bytes it is given and says
    // why it could not ("" when it could), on a worker thread; length: what
    // the log is expected to hold; shown_path names the log in the
    // problems.
    void add(const ProjectReport& project, PupilReport pupil, const std::string& shown_path, std::int64_t length,
             const std::function<std::string(LogBytes&)>& read_log);

    // Done once the pupils added before are written.
    void then(std::function<void()> step);

    // Hands the pupils still in flight, in their order, and does the steps
    // between them.
    void finish();

    // What the pupils in flight may take at most, all of them together:
    // with the report's own few megabytes (its code, the workers' stacks
    // and the C library's arenas) under 64 MB (a school of 2 GB of logs:
    // 51-56 MB at the most, as many as ten pupils in flight).
    static constexpr std::size_t kBudget = 46u << 20;

private:
    // What a pupil's log is read into, and how much of the budget it is
    // counted with (the most a pupil it served took; an estimate until it
    // served one).
    struct Room {
        PupilLog log;
        std::string part;
        std::size_t counted = 0;
        bool served = false;
    };
    struct Job {
        std::function<void()> step;  // for a step in place of a pupil
        const ProjectReport* project = nullptr;
        PupilReport pupil;
        std::string shown_path;
        std::string unreadable;  // why the log could not be read
        std::exception_ptr failure;  // of its preparing
        std::function<std::string(LogBytes&)> read_log;  // until it is read
        std::unique_ptr<LogBytes> bytes;  // until they are parsed
        std::size_t bytes_counted = 0;    // what they are counted with until the log is read
        std::unique_ptr<Room> room;
        std::size_t length = 0;  // of its log, when it was listed
        bool done = false;
    };

    ReportForm& form_;
    const ProblemNote& problem_;
    const ShownName shown_;

    std::mutex mutex_;
    std::condition_variable work_;  // a job for the workers, or the end
    std::condition_variable done_;  // a job prepared, or a log read and its bytes given up
    std::deque<std::unique_ptr<Job>> ahead_;  // in their order
    std::deque<Job*> to_prepare_;
    bool ending_ = false;
    // The rooms there are, in use or free, and the bytes they hold (as
    // much as the report's memory for its pupils): never more than the
    // budget, but for a single pupil larger than it. (Under the lock: a
    // worker's reading grows a room for bytes.)
    std::size_t held_ = 0;
    std::size_t pupils_ahead_ = 0;
    std::size_t bytes_made_ = 0;  // rooms for a log's bytes
    static constexpr std::size_t kMostLogsUnread = 6;
    // What a job takes per byte of its log besides the bytes, from the
    // jobs written so far (activities, their texts and the part of the
    // output), as a sixteenth.
    std::size_t sixteenths_per_byte_ = 48;
    std::vector<std::unique_ptr<LogBytes>> free_bytes_;  // given back by the workers
    std::vector<std::unique_ptr<Room>> free_rooms_;
    std::vector<std::thread> workers_;

    Job& admit(std::int64_t length);
    void hand_first();
    void work();
    // Reads the job's log and has the form prepare its part (on a worker,
    // or here when there is none).
    void prepare(Job& job);
};
