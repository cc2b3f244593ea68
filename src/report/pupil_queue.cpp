#include "report/pupil_queue.h"

#include <sched.h>

#include <algorithm>

#include "platform/cp437.h"

namespace {

// One worker per processor core the report may use, but for the one that
// reads and writes.
std::size_t worker_count() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const std::size_t usable = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? static_cast<std::size_t>(CPU_COUNT(&cores))
                                                                                  : std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(usable > 1 ? usable - 1 : 1, 1, 16);
}

// What a pupil takes besides its log's size: its rows, the texts of its
// notes, a part of an empty log.
constexpr std::size_t kPerPupil = 64u << 10;

}  // namespace

PupilQueue::PupilQueue(ReportForm& form, const ProblemNote& problem, ShownName shown)
    : form_(form), problem_(problem), shown_(shown) {
    const std::size_t count = worker_count();
    for (std::size_t k = 0; k < count; ++k) workers_.emplace_back([this] { work(); });
}

PupilQueue::~PupilQueue() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    work_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void PupilQueue::add(const ProjectReport& project, PupilReport pupil, const std::string& shown_path, std::int64_t length,
                     const std::function<std::string(LogBytes&)>& read_log) {
    Job& job = admit(length);
    job.project = &project;
    job.pupil = std::move(pupil);
    job.shown_path = shown_path;
    job.unreadable = read_log(job.log->bytes);
    if (!job.unreadable.empty()) job.log->bytes.resize(0);
    {
        const std::lock_guard lock(mutex_);
        to_prepare_.push_back(&job);
    }
    work_.notify_one();
}

void PupilQueue::then(std::function<void()> step) {
    if (ahead_.empty()) {
        step();
        return;
    }
    auto job = std::make_unique<Job>();
    job->step = std::move(step);
    job->done = true;
    ahead_.push_back(std::move(job));
}

void PupilQueue::finish() {
    while (!ahead_.empty()) hand_first();
}

// A job for the next pupil, once there is room for it: fewer pupils ahead
// than the workers can take on, and what they take within the budget (a
// single pupil is taken on whatever its log holds).
PupilQueue::Job& PupilQueue::admit(std::int64_t length) {
    const std::size_t estimate = static_cast<std::size_t>(std::max<std::int64_t>(length, 0)) / 16 * sixteenths_per_byte_ + kPerPupil;
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (pupils_ahead_ == 0 || (pupils_ahead_ < workers_.size() + 2 && in_flight_ + estimate <= kBudget)) {
                in_flight_ += estimate;
                ++pupils_ahead_;
                break;
            }
        }
        hand_first();
    }
    auto job = std::make_unique<Job>();
    job->estimate = estimate;
    job->length = length;
    if (free_logs_.empty()) {
        job->log = std::make_unique<PupilLog>();
        job->part = std::make_unique<std::string>();
    } else {
        // The room of a pupil written before.
        job->log = std::move(free_logs_.back());
        job->part = std::move(free_parts_.back());
        free_logs_.pop_back();
        free_parts_.pop_back();
    }
    ahead_.push_back(std::move(job));
    return *ahead_.back();
}

void PupilQueue::hand_first() {
    Job& first = *ahead_.front();
    if (first.step) {
        const std::function<void()> step = std::move(first.step);
        ahead_.pop_front();
        step();
        return;
    }
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return first.done; });
    }
    if (first.failure) std::rethrow_exception(first.failure);
    const std::string shown = first.unreadable.empty() && first.log->faults.empty() ? "" : shown_(first.shown_path);
    if (!first.unreadable.empty()) problem_(shown + ": " + first.unreadable);
    for (const LogFault& fault : first.log->faults)
        problem_(shown + ":" + std::to_string(fault.line) + ": " + cp437::to_utf8(fault.what) + ", übersprungen");
    form_.pupil(first.pupil, *first.part);

    // What it took tells what the next ones will (the logs of a school are
    // of a similar kind); a short log tells too little.
    const std::size_t took =
        first.log->bytes.view().size() + first.pupil.activities.size() * sizeof(Activity) + first.part->size();
    if (first.length >= static_cast<std::int64_t>(kPerPupil))
        sixteenths_per_byte_ = std::max<std::size_t>(16, took * 16 / static_cast<std::size_t>(first.length) + 1);

    first.log->activities = std::move(first.pupil.activities);  // their room kept
    first.part->clear();
    free_logs_.push_back(std::move(first.log));
    free_parts_.push_back(std::move(first.part));
    {
        const std::lock_guard lock(mutex_);
        in_flight_ -= first.estimate;
        --pupils_ahead_;
    }
    ahead_.pop_front();
}

void PupilQueue::work() {
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [&] { return ending_ || !to_prepare_.empty(); });
            if (ending_) return;
            job = to_prepare_.front();
            to_prepare_.pop_front();
        }
        try {
            read_activities(*job->log);
            job->pupil.activities = std::move(job->log->activities);
            form_.prepare(*job->project, job->pupil, *job->part);
        } catch (...) {
            job->failure = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            job->done = true;
        }
        done_.notify_all();
    }
}
