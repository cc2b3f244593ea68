// Pieces shared by the file services (files.h): the walk of a program path
// to the host entry it names, the mapping of host errors to error numbers,
// the test hooks, and the conversion between the program's CP437 names and
// the host's UTF-8 names.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_faults.h"
#include "platform/files.h"

namespace platform::file_detail {

// A host file descriptor that closes itself.
class HostFd {
public:
    HostFd() = default;
    explicit HostFd(int fd) : fd_(fd) {}
    ~HostFd();
    HostFd(HostFd&& other) noexcept : fd_(other.release()) {}
    HostFd& operator=(HostFd&& other) noexcept;
    HostFd(const HostFd&) = delete;
    HostFd& operator=(const HostFd&) = delete;

    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    HostFd duplicate() const;

private:
    int fd_ = -1;
};

// A host entry reached by the walk: the folder that really holds it (open
// without read access, only to name things in it) and its name there.
struct Place {
    HostFd folder;
    std::string folder_path;  // the folder's real host path (no link in it)
    std::string name;         // the entry; "" when the place is the folder itself
    std::string path() const;
};

// Where a program path leads. Every folder on the way was opened one
// component at a time without the host following a link: a link is read
// and its target walked in turn, and where the walk ends must lie inside
// an allowed folder.
struct Located {
    Place entry;   // where the name stands (a link stays a link here)
    Place target;  // after every link at the end was followed
    bool via_link = false;
    std::optional<struct stat> target_stat;  // nothing: there is no such entry (yet)
    // ENOENT or ENOTDIR: a folder on the way does not exist (or is a file);
    // then only text is known, and nothing may be created there.
    int broken = 0;
    std::string text;  // the host path as far as it is known, for messages
    bool names_folder = false;  // the program path ended in "\"
};

// Throws FileError 75 for a path outside the allowed folders, with a
// forbidden component, or with a link that leads outside or to nothing
// (dangling, a loop): so no create ever follows a dangling link.
Located locate(const std::string& program_path);

// What an entry of a listed folder leads to: nothing when it is missing or
// a link that leads outside the allowed folders, to nothing or in a circle.
std::optional<struct stat> stat_within(Place place);

// Error number of the error trap for a host errno.
int error_number_of(int host_errno);

// Throws FileError for a failed host call: the mapped number, and a detail
// naming the call, the host path and the host's explanation.
[[noreturn]] void fail(int host_errno, std::string_view call, const std::string& host_path);

// Throws FileError 75 for a program path that may not be used
// (Refusal::outside).
[[noreturn]] void refuse(const std::string& program_path, std::string_view why);

// Throws FileError for a host failure that refused the program something
// about one file: the mapped number, the refusal and the program path.
[[noreturn]] void refuse_file(Refusal refusal, int host_errno, std::string_view call, const std::string& program_path,
                              const std::string& host_path);

// EACCES, EPERM, EROFS: the host's permissions (or a read-only mount)
// refused the operation.
bool is_permission_error(int host_errno);

// Every host operation that the test hook may fail calls this first; it
// throws (once) when a failure was injected.
void injection_point(std::string_view call, const std::string& host_path);
// The same, but hands the injected errno back (0: none) for the caller to
// treat as the host's own answer.
int injected_errno(std::string_view call, const std::string& host_path);

// The same for an operation whose permission failure is a refusal: an
// injected EACCES, EPERM or EROFS throws it as the host's would.
void injection_point(std::string_view call, const std::string& host_path, Refusal refusal, const std::string& program_path);

// The same for a check that asks permission only: an injected permission
// failure is used up and answers true; any other stays for the operation.
bool injected_refusal(std::string_view call, const std::string& host_path);

// Whether a handle stands for a missing file opened for reading.
bool is_missing_file(FileHandle handle);

// Puts all bytes down with write_one (one host call for count bytes from
// done on, giving what the host gives), again after EINTR and after a
// short write. Returns how many bytes reached the file and the errno of
// the failure that stopped it (0: all written). An injected short write
// puts down its bytes and then fails.
struct Written {
    std::size_t done;
    int host_errno;
};
template <class WriteOne>
Written write_fully(std::string_view bytes, WriteOne write_one);

struct ShortWrite {
    std::size_t bytes;
    int host_errno;
};
// Used up by the call.
std::optional<ShortWrite> injected_short_write();

template <class WriteOne>
Written write_fully(std::string_view bytes, WriteOne write_one) {
    const std::optional<ShortWrite> injected = injected_short_write();
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t count = bytes.size() - done;
        if (injected) {
            if (done >= injected->bytes) return {done, injected->host_errno};
            count = std::min(count, injected->bytes - done);
        }
        const long n = write_one(bytes.data() + done, count, done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {done, errno};
        }
        if (n == 0) return {done, ENOSPC};
        done += static_cast<std::size_t>(n);
    }
    if (injected && injected->bytes <= done) return {done, injected->host_errno};
    return {done, 0};
}

// Counts one sync of written data to the disk (for sync_count).
void count_sync();

// CP437 name -> host (UTF-8) name: bytes below 128 stay as they are, the
// others become the UTF-8 form of their CP437 character.
std::string host_name_of(std::string_view program_name);

// Host name -> CP437 name, the inverse of host_name_of; nothing when the
// host name holds a character that CP437 lacks (or is not valid UTF-8).
std::optional<std::string> program_name_of(std::string_view host_name);

// One CP437 byte with its case folded by the program's one upper-case
// table (cp437::kUpperCase), the table the name checks use as well.
unsigned char fold_case(unsigned char c);
bool equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace platform::file_detail
