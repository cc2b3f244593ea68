// The pupils of a report on their way to its form: each log is read here,
// on the calling thread (the file layer serves one thread), and parsed and
// prepared (report_forms.h) by worker threads while the pupils before it
// are written; the form is handed the pupils strictly in their order, and
// what else the report does in between (a project's begin and end, a
// problem found) is done in its turn among them. What the pupils in flight
// may take is bounded, whatever the size of a log. One queue serves the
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
#include <thread>
#include <vector>

#include "report/class_logs.h"

class PupilQueue {
public:
    // shown: a log's name in the problems, from its program path.
    using ShownName = std::string (*)(const std::string& program_path);

    PupilQueue(ReportForm& form, const ProblemNote& problem, ShownName shown);
    ~PupilQueue();
    PupilQueue(const PupilQueue&) = delete;
    PupilQueue& operator=(const PupilQueue&) = delete;

    // read_log reads the pupil's log into the bytes it is given and says
    // why it could not ("" when it could); length: what the log is
    // expected to hold; shown_path names the log in the problems.
    void add(const ProjectReport& project, PupilReport pupil, const std::string& shown_path, std::int64_t length,
             const std::function<std::string(LogBytes&)>& read_log);

    // Done once the pupils added before are written.
    void then(std::function<void()> step);

    // Hands the pupils still in flight, in their order, and does the steps
    // between them.
    void finish();

    // What a pupil in flight may take at most, all of them together (the
    // report's own memory besides is a few megabytes).
    static constexpr std::size_t kBudget = 40u << 20;

private:
    struct Job {
        std::function<void()> step;  // for a step in place of a pupil
        const ProjectReport* project = nullptr;
        PupilReport pupil;
        std::string shown_path;
        std::string unreadable;  // why the log could not be read
        std::exception_ptr failure;  // of its preparing
        std::unique_ptr<PupilLog> log;
        std::unique_ptr<std::string> part;
        std::size_t estimate = 0;  // of what it takes, in bytes
        std::int64_t length = 0;   // of its log, when it was listed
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
    std::size_t in_flight_ = 0;  // the estimates of the jobs ahead
    std::size_t pupils_ahead_ = 0;
    // What a job takes per byte of its log, from the jobs written so far
    // (bytes, activities and part of the output), as a sixteenth.
    std::size_t sixteenths_per_byte_ = 64;
    std::vector<std::unique_ptr<PupilLog>> free_logs_;
    std::vector<std::unique_ptr<std::string>> free_parts_;
    std::vector<std::thread> workers_;

    Job& admit(std::int64_t length);
    void hand_first();
    void work();
};
