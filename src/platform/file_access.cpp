// Open files: the handle table, byte access at positions, appends, syncing,
// whole-file locks and the wait for a lock another program holds.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/file_faults.h"
#include "platform/file_internal.h"
#include "platform/files.h"
#include "platform/host_clock.h"
#include "platform/platform.h"

namespace platform {

namespace {

struct HandleSlot {
    bool in_use = false;
    int fd = -1;  // -1 in use: a missing file opened for reading, which reads as empty
    bool shared = false;
    bool locked = false;
    Access access = Access::write;
    std::string host_path;
    std::string program_path;
};

// Handle h is slot h - 1, so no handle is 0.
std::vector<HandleSlot> g_files;

LockWaitNote g_lock_wait_note = nullptr;

// One step of a lock wait on the program's clock, and the real pause
// between two tries within a step.
constexpr double kLockPollSeconds = 0.1;
constexpr double kLockRetrySeconds = 0.001;
constexpr int kTriesPerStep = 10;
constexpr int kTriesAtFirst = 50;

HandleSlot& slot_of(FileHandle handle) {
    if (handle < 1 || static_cast<std::size_t>(handle) > g_files.size() ||
        !g_files[static_cast<std::size_t>(handle) - 1].in_use)
        throw FileError{error::kInternal, "no open file with handle " + std::to_string(handle)};
    return g_files[static_cast<std::size_t>(handle) - 1];
}

// Whole-file lock of the open file description (so that the lock belongs
// to the handle, not the process); classic process locks where the host
// lacks those. Returns the errno of a failure, 0 on success; EAGAIN (or
// EACCES) when another program holds the lock and wait is false.
int set_lock(int fd, short type, bool wait) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // to the end, however long the file grows
#ifdef F_OFD_SETLK
    int command = wait ? F_OFD_SETLKW : F_OFD_SETLK;
#else
    int command = wait ? F_SETLKW : F_SETLK;
#endif
    while (::fcntl(fd, command, &lock) != 0) {
        if (errno == EINTR) continue;
#ifdef F_OFD_SETLK
        if (errno == EINVAL && (command == F_OFD_SETLK || command == F_OFD_SETLKW)) {
            command = wait ? F_SETLKW : F_SETLK;
            continue;
        }
#endif
        return errno;
    }
    return 0;
}

void sleep_real(double seconds) {
    timespec step{0, static_cast<long>(seconds * 1e9)};
    while (::nanosleep(&step, &step) != 0 && errno == EINTR) {
    }
}

// Tries the lock for a moment of real time, in short sleeps: the other
// program is real, whatever clock the program runs on, and usually lets go
// within milliseconds. 0, EAGAIN or EACCES (still held), or another errno.
int try_lock_for_a_moment(FileHandle handle, int tries) {
    for (int t = 0;; ++t) {
        const HandleSlot& file = slot_of(handle);
        const int e = set_lock(file.fd, file.access == Access::read ? F_RDLCK : F_WRLCK, false);
        if ((e != EAGAIN && e != EACCES) || t + 1 >= tries) return e;
        sleep_real(kLockRetrySeconds);
    }
}

// Lets a step of a lock wait pass on the platform clock when there is a
// backend (the terminal draws and notices an ending signal there; tests
// pass it on their virtual clock), else asleep.
void pause_for_lock() {
    if (backend_installed())
        wait(kLockPollSeconds);
    else
        sleep_real(kLockPollSeconds);
}

// The clock a lock wait is measured on: the platform clock when there is
// a backend (the one its steps pass on), else the host's steady clock.
double lock_clock() { return backend_installed() ? seconds_since_midnight() : monotonic_seconds(); }

// Seconds from start on the lock clock; the time of day starts again at
// midnight.
double seconds_since(double start) {
    const double waited = lock_clock() - start;
    return waited < 0 && backend_installed() ? waited + 86400 : waited;
}

// The note is taken back however the wait ends.
struct LockNote {
    bool shown = false;
    void show() {
        if (shown || g_lock_wait_note == nullptr) return;
        shown = true;
        g_lock_wait_note(true);
    }
    ~LockNote() {
        if (shown && g_lock_wait_note != nullptr) g_lock_wait_note(false);
    }
};

void sync_written(const HandleSlot& file) {
    file_detail::injection_point("sync", file.host_path);
    int r;
    do {
        r = ::fdatasync(file.fd);
    } while (r != 0 && errno == EINTR);
    if (r != 0) file_detail::fail(errno, "fdatasync", file.host_path);
    file_detail::count_sync();
}

std::int64_t length_of(const HandleSlot& file) {
    if (file.fd < 0) return 0;  // a missing file opened for reading
    struct stat st;
    if (::fstat(file.fd, &st) != 0) file_detail::fail(errno, "fstat", file.host_path);
    return static_cast<std::int64_t>(st.st_size);
}

// Cuts a file back to a length it had before a failed write. The write's
// own failure is the one reported, so a failing cut only goes unreported.
void cut_back(const HandleSlot& file, std::int64_t length) {
    while (::ftruncate(file.fd, static_cast<off_t>(length)) != 0 && errno == EINTR) {
    }
}

// The refusal of a host failure on opening: who may not do what.
Refusal refusal_of(int host_errno, Access access, bool exists) {
    if (!file_detail::is_permission_error(host_errno)) return Refusal::none;
    if (access == Access::read) return Refusal::read_refused;
    return exists ? Refusal::write_refused : Refusal::create_refused;
}

[[noreturn]] void refuse_not_a_file(const std::string& program_path, const std::string& host) {
    file_detail::refuse_file(Refusal::not_a_file, EISDIR, "open (not a regular file)", program_path, host);
}

// Opens the regular file a program path names, or finds that it is
// missing (fd -1, for a reader only). The final name is opened without
// following a link (the walk has followed it already, and a link put there
// since is walked again) and without waiting (a FIFO without a writer),
// and what was opened is looked at before anything is read from it.
int open_regular(const std::string& program_path, Access access, std::string& host) {
    for (int attempt = 0;; ++attempt) {
        const file_detail::Located found = file_detail::locate(program_path);
        host = found.text;
        const int injected = file_detail::injected_errno("open", host);
        if (found.broken != 0) file_detail::fail(found.broken, "open", host);
        if (found.names_folder || found.target.name.empty()) refuse_not_a_file(program_path, host);
        const bool exists = found.target_stat.has_value();
        if (exists && !S_ISREG(found.target_stat->st_mode)) refuse_not_a_file(program_path, host);
        if (injected != 0) file_detail::refuse_file(refusal_of(injected, access, exists), injected, "open (injected)", program_path, host);
        if (!exists && access == Access::read) return -1;
        // A missing file is created only where no link stands.
        const int flags = (access == Access::read ? O_RDONLY : O_RDWR) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC |
                          (access == Access::write && !found.via_link ? O_CREAT : 0);
        int fd;
        do {
            fd = ::openat(found.target.folder.get(), found.target.name.c_str(), flags, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            file_detail::HostFd opened(fd);
            struct stat st;
            if (::fstat(fd, &st) != 0) file_detail::fail(errno, "fstat", host);
            if (!S_ISREG(st.st_mode)) refuse_not_a_file(program_path, host);  // swapped since the walk
            const int status = ::fcntl(fd, F_GETFL);
            if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
            return opened.release();
        }
        const int e = errno;
        if (e == ELOOP && attempt < 3) continue;
        if (e == ENOENT && found.via_link) file_detail::refuse(program_path, "the link leads to nothing (" + host + ")");
        if (e == ENOENT && access == Access::read) return -1;  // gone since the walk
        if (e == ENOENT && attempt < 3) continue;
        file_detail::refuse_file(refusal_of(e, access, exists), e, "open", program_path, host);
    }
}

}  // namespace

FileHandle open_file(const std::string& program_path, bool shared, Access access) {
    std::string host;
    int fd;
    try {
        fd = open_regular(program_path, access, host);
    } catch (FileError& e) {
        // A folder on the way that this account may not search.
        if (e.refusal == Refusal::none && e.number == error::kAccessRefused) {
            e.refusal = access == Access::read ? Refusal::read_refused : Refusal::write_refused;
            e.program_path = program_path;
        }
        throw;
    }
    std::size_t slot = 0;
    while (slot < g_files.size() && g_files[slot].in_use) ++slot;
    if (slot == g_files.size()) g_files.emplace_back();
    g_files[slot] = HandleSlot{true, fd, shared, false, access, host, program_path};
    return static_cast<FileHandle>(slot + 1);
}

namespace file_detail {
bool is_missing_file(FileHandle handle) { return slot_of(handle).fd < 0; }
}  // namespace file_detail

void close_file(FileHandle handle) {
    HandleSlot& file = slot_of(handle);
    const int fd = file.fd;
    const std::string host = file.host_path;
    file = HandleSlot{};
    // Closing releases the lock of the handle's open file description.
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) file_detail::fail(errno, "close", host);
}

void close_all_files() {
    for (auto& file : g_files) {
        if (!file.in_use) continue;
        if (file.locked) set_lock(file.fd, F_UNLCK, false);
        if (file.fd >= 0) ::close(file.fd);
        file = HandleSlot{};
    }
}

std::int64_t file_length(FileHandle handle) {
    const HandleSlot& file = slot_of(handle);
    file_detail::injection_point("fstat", file.host_path);
    return length_of(file);
}

namespace {

// count bytes from position, fewer at the end of the file; a missing file
// (fd -1) reads as empty.
std::size_t read_fully(int fd, const std::string& host_path, std::int64_t position, char* into, std::size_t count) {
    if (position < 0) file_detail::fail(EINVAL, "read at a negative position in", host_path);
    if (fd < 0) return 0;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, into + done, count - done, static_cast<off_t>(position) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            file_detail::fail(errno, "read", host_path);
        }
        if (n == 0) break;  // end of file
        done += static_cast<std::size_t>(n);
    }
    return done;
}

}  // namespace

std::string read_at(FileHandle handle, std::int64_t position, std::size_t count) {
    const HandleSlot& file = slot_of(handle);
    file_detail::injection_point("read", file.host_path);
    std::string bytes(count, '\0');
    bytes.resize(read_fully(file.fd, file.host_path, position, bytes.data(), count));
    return bytes;
}

ReadingCopy::ReadingCopy(FileHandle handle) {
    const HandleSlot& file = slot_of(handle);
    host_path_ = file.host_path;
    if (file.fd >= 0 && (fd_ = ::fcntl(file.fd, F_DUPFD_CLOEXEC, 0)) < 0) file_detail::fail(errno, "dup", host_path_);
}

ReadingCopy::~ReadingCopy() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t ReadingCopy::read_into(std::int64_t position, char* into, std::size_t count) const {
    return read_fully(fd_, host_path_, position, into, count);
}

void write_at(FileHandle handle, std::int64_t position, std::string_view bytes) {
    const HandleSlot& file = slot_of(handle);
    file_detail::injection_point("write", file.host_path);
    if (position < 0) file_detail::fail(EINVAL, "write at a negative position in", file.host_path);
    const std::int64_t old_length = length_of(file);
    const int fd = file.fd;
    const auto written = file_detail::write_fully(bytes, [fd, position](const char* data, std::size_t count, std::size_t done) {
        return static_cast<long>(::pwrite(fd, data, count, static_cast<off_t>(position) + static_cast<off_t>(done)));
    });
    if (written.host_errno != 0) {
        if (position + static_cast<std::int64_t>(written.done) > old_length) cut_back(file, old_length);
        file_detail::fail(written.host_errno, "write", file.host_path);
    }
    sync_written(file);
}

void append_file(FileHandle handle, std::string_view bytes) {
    const HandleSlot& file = slot_of(handle);
    file_detail::injection_point("write", file.host_path);
    struct LockForAppend {
        FileHandle handle;
        bool taken = false;
        ~LockForAppend() {
            if (!taken) return;
            try {
                unlock_file(handle);
            } catch (const FileError&) {
                // The append's own failure (if any) is the one reported.
            }
        }
    } lock{handle};
    if (file.shared && !file.locked) {
        lock_file(handle);
        lock.taken = true;
    }
    const HandleSlot& locked_file = slot_of(handle);
    const int fd = locked_file.fd;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_APPEND) != 0) file_detail::fail(errno, "fcntl", locked_file.host_path);
    // One write for the whole record; the kernel keeps it whole at the end.
    const auto written = file_detail::write_fully(bytes, [fd](const char* data, std::size_t count, std::size_t) {
        return static_cast<long>(::write(fd, data, count));
    });
    const off_t end_of_ours = ::lseek(fd, 0, SEEK_CUR);
    // Back to positioned writes: on Linux pwrite would append too.
    ::fcntl(fd, F_SETFL, flags);
    if (written.host_errno != 0) {
        // Our part ends at the file offset; it is cut off only while it is
        // still the end of the file.
        if (written.done > 0 && end_of_ours >= 0 && length_of(locked_file) == static_cast<std::int64_t>(end_of_ours))
            cut_back(locked_file, static_cast<std::int64_t>(end_of_ours) - static_cast<std::int64_t>(written.done));
        file_detail::fail(written.host_errno, "append", locked_file.host_path);
    }
    sync_written(locked_file);
    if (lock.taken) {
        lock.taken = false;
        unlock_file(handle);
    }
}

namespace {

std::vector<double> g_lock_waits;

double real_seconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

std::vector<double> lock_waits() { return g_lock_waits; }

void lock_file(FileHandle handle) {
    const double asked = real_seconds();
    const std::string host = slot_of(handle).host_path;
    file_detail::injection_point("lock", host);
    if (slot_of(handle).fd < 0) return;  // nothing to lock on a missing file
    LockNote note;
    // The note and the end of the wait go by the clock, not by a count of
    // tries: the tries themselves take time, which a count would not see.
    const double start = lock_clock();
    for (bool first = true;; first = false) {
        // Looked up again at every try: a note drawn while the clock ran
        // may have opened files of its own.
        const int e = try_lock_for_a_moment(handle, first ? kTriesAtFirst : kTriesPerStep);
        if (e == 0) break;
        if (e != EAGAIN && e != EACCES) file_detail::fail(e, "lock", host);
        const double waited = seconds_since(start);
        if (waited >= kLockGiveUpSeconds)
            throw FileError{error::kAccessRefused,
                            "lock " + host + ": held by another program for " +
                                std::to_string(static_cast<int>(kLockGiveUpSeconds)) + " s",
                            Refusal::lock_held, slot_of(handle).program_path};
        if (waited >= kLockNoteSeconds) note.show();
        pause_for_lock();
    }
    slot_of(handle).locked = true;
    g_lock_waits.push_back(real_seconds() - asked);
}

bool try_lock_file(FileHandle handle) {
    HandleSlot& file = slot_of(handle);
    file_detail::injection_point("lock", file.host_path);
    const int e = set_lock(file.fd, F_WRLCK, false);
    if (e == EAGAIN || e == EACCES) return false;
    if (e != 0) file_detail::fail(e, "lock", file.host_path);
    file.locked = true;
    return true;
}

void unlock_file(FileHandle handle) {
    HandleSlot& file = slot_of(handle);
    file_detail::injection_point("unlock", file.host_path);
    if (file.fd < 0) return;
    if (const int e = set_lock(file.fd, F_UNLCK, false); e != 0) file_detail::fail(e, "unlock", file.host_path);
    file.locked = false;
}

void set_lock_wait_note(LockWaitNote note) { g_lock_wait_note = note; }

}  // namespace platform
