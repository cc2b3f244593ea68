// The pupils of a report on their way to its form: each log is opened on
// the calling thread (the file layer's handles serve one thread), and read,
// parsed and prepared (report_forms.h) by worker threads while the pupils
// before it are written; the form is handed the pupils strictly in their order, and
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

// Reads a log piece by piece into room (of room_size bytes) and hands each
// piece to feed, on a worker thread; says why the log could not be read
// ("" when it could).
using ReadLog = std::function<std::string(char* room, std::size_t room_size, const std::function<void(std::string_view)>& feed)>;

class PupilQueue {
public:
    // shown: a log's name in the problems, from its program path.
    using ShownName = std::string (*)(const std::string& program_path);

    PupilQueue(ReportForm& form, const ProblemNote& problem, ShownName shown);
    ~PupilQueue();
    PupilQueue(const PupilQueue&) = delete;
    PupilQueue& operator=(const PupilQueue&) = delete;

    // read_log reads the pupil's log; length: what the log is expected to
    // hold; shown_path names the log in the problems.
    void add(const ProjectReport& project, PupilReport pupil, const std::string& shown_path, std::int64_t length, ReadLog read_log);

    // Done once the pupils added before are written.
    void then(std::function<void()> step);

    // Hands the pupils still in flight, in their order, and does the steps
    // between them.
    void finish();

    // What the pupils in flight may take at most, all of them together:
    // with the report's own few megabytes (its code, the workers' stacks
    // and pieces, the C library's arenas) under 64 MB.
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
        ReadLog read_log;  // until it is read
        std::unique_ptr<Room> room;
        std::size_t length = 0;  // of its log, when it was listed
        bool done = false;
    };

    ReportForm& form_;
    const ProblemNote& problem_;
    const ShownName shown_;

    std::mutex mutex_;
    std::condition_variable work_;  // a job for the workers, or the end
    std::condition_variable done_;  // a job prepared
    std::deque<std::unique_ptr<Job>> ahead_;  // in their order
    std::deque<Job*> to_prepare_;
    bool ending_ = false;
    // The rooms there are, in use or free, and what they hold (as much as
    // the report's memory for its pupils): never more than the budget, but
    // for a single pupil larger than it.
    std::size_t held_ = 0;
    std::size_t pupils_ahead_ = 0;
    // What a pupil takes per byte of its log, from the pupils written so
    // far (activities, their texts and the part of the output), as a
    // sixteenth.
    std::size_t sixteenths_per_byte_ = 48;
    std::vector<std::unique_ptr<Room>> free_rooms_;
    std::unique_ptr<char[]> own_piece_;  // where the logs are read without workers
    std::vector<std::thread> workers_;

    Job& admit(std::int64_t length);
    void hand_first();
    void work();
    // Reads the job's log into piece by piece and has the form prepare its
    // part (on a worker, or here when there is none).
    void prepare(Job& job, char* piece);
    // The pieces a log is read in: a worker's own, in its processor's cache.
    static constexpr std::size_t kPiece = 128u << 10;
};
