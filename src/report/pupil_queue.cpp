#include "report/pupil_queue.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

#include "platform/cp437.h"

namespace {

// One worker per processor core the report may use (the main thread only
// opens the logs and writes the parts in turn, and waits the rest of the
// time).
std::size_t worker_count() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const std::size_t usable = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? static_cast<std::size_t>(CPU_COUNT(&cores))
                                                                                  : std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(usable, 1, 16);
}

// A room given up before, or a new one.
template <typename Room>
std::unique_ptr<Room> take(std::vector<std::unique_ptr<Room>>& free) {
    if (free.empty()) return std::make_unique<Room>();
    std::unique_ptr<Room> room = std::move(free.back());
    free.pop_back();
    return room;
}

// What a pupil takes besides its log's size: its rows, the texts of its
// notes, a part of an empty log.
constexpr std::size_t kPerPupil = 64u << 10;

}  // namespace

PupilQueue::PupilQueue(ReportForm& form, const ProblemNote& problem, ShownName shown)
    : form_(form), problem_(problem), shown_(shown) {
    const std::size_t count = worker_count();
    try {
        for (std::size_t k = 0; k < count; ++k) workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // No more threads to be had: the workers there are serve, and
        // without any the pupils are prepared here, one by one.
    }
}

PupilQueue::~PupilQueue() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    work_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void PupilQueue::add(const ProjectReport& project, PupilReport pupil, const std::string& shown_path, std::int64_t length, ReadLog read_log) {
    Job& job = admit(length);
    job.project = &project;
    job.pupil = std::move(pupil);
    job.shown_path = shown_path;
    job.read_log = std::move(read_log);
    if (workers_.empty()) {
        if (!own_piece_) own_piece_.reset(new char[kPiece]);
        prepare(job, own_piece_.get());
        return;
    }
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
// single pupil is taken on whatever its log holds). Until then the first
// is written as soon as it is prepared.
PupilQueue::Job& PupilQueue::admit(std::int64_t length) {
    const std::size_t bytes = static_cast<std::size_t>(std::max<std::int64_t>(length, 0));
    const std::size_t estimate = bytes / 16 * sixteenths_per_byte_ + kPerPupil;
    for (;;) {
        std::unique_lock lock(mutex_);
        const std::size_t have = free_rooms_.empty() ? 0 : free_rooms_.back()->counted;
        const std::size_t more = estimate > have ? estimate - have : 0;
        if (pupils_ahead_ == 0 || (pupils_ahead_ < workers_.size() + 2 && held_ + more <= kBudget)) {
            ++pupils_ahead_;
            break;
        }
        if (ahead_.front()->done) {
            lock.unlock();
            hand_first();
        } else {
            done_.wait(lock);
        }
    }
    auto job = std::make_unique<Job>();
    job->length = bytes;
    job->room = take(free_rooms_);
    if (estimate > job->room->counted) {
        held_ += estimate - job->room->counted;
        job->room->counted = estimate;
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
    Room& room = *first.room;
    const std::string shown = first.unreadable.empty() && room.log.faults.empty() ? "" : shown_(first.shown_path);
    if (!first.unreadable.empty()) problem_(shown + ": " + first.unreadable);
    for (const LogFault& fault : room.log.faults)
        problem_(shown + ":" + std::to_string(fault.line) + ": " + cp437::to_utf8(fault.what) + ", übersprungen");
    form_.pupil(first.pupil, room.part);

    // What it took tells what the next ones will (the logs of a school are
    // of a similar kind); a short log tells too little.
    const std::size_t took = first.pupil.activities.size() * sizeof(Activity) + room.part.size() + kPerPupil;
    if (first.length >= kPerPupil) sixteenths_per_byte_ = std::max<std::size_t>(8, took * 16 / first.length + 1);
    // The room is counted with what it holds from now on: the most it took
    // for a pupil it served.
    if (!room.served || took > room.counted) {
        held_ = held_ - room.counted + took;
        room.counted = took;
        room.served = true;
    }

    room.log.activities = std::move(first.pupil.activities);  // their room kept
    room.part.clear();
    free_rooms_.push_back(std::move(first.room));
    --pupils_ahead_;
    ahead_.pop_front();
}

void PupilQueue::work() {
    const std::unique_ptr<char[]> piece(new char[kPiece]);
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [&] { return ending_ || !to_prepare_.empty(); });
            if (ending_) return;
            job = to_prepare_.front();
            to_prepare_.pop_front();
        }
        prepare(*job, piece.get());
    }
}

void PupilQueue::prepare(Job& job, char* piece) {
    try {
        PupilLog& log = job.room->log;
        LogReading reading(log, job.length);
        job.unreadable = job.read_log(piece, kPiece, [&reading](std::string_view bytes) { reading.feed(bytes); });
        job.read_log = nullptr;  // the log is closed
        reading.finish();
        if (!job.unreadable.empty()) {
            // What was read before the failure is not told: the log is
            // reported as not readable.
            log.activities.clear();
            log.faults.clear();
        }
        job.pupil.activities = std::move(log.activities);
        form_.prepare(*job.project, job.pupil, job.room->part);
    } catch (...) {
        job.failure = std::current_exception();
    }
    {
        const std::lock_guard lock(mutex_);
        job.done = true;
    }
    done_.notify_all();
}
