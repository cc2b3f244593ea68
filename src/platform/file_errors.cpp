// Host errors -> error numbers of the error trap, and the test hook that
// fails the next file operation on purpose.
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/file_faults.h"
#include "platform/file_internal.h"
#include "platform/files.h"

namespace platform {

namespace {
int g_injected_errno = 0;
std::string g_injected_path_part;  // "" = any path
int g_injected_skips = 0;          // matching operations that pass first
std::optional<file_detail::ShortWrite> g_short_write;
std::uint64_t g_syncs = 0;

// A program path as a maintainer can read it: control bytes (NUL among
// them) as \xNN, the rest as UTF-8.
std::string printable(const std::string& program_path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : program_path) {
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += file_detail::host_name_of(std::string_view(reinterpret_cast<const char*>(&c), 1));
        }
    }
    return out;
}
}  // namespace

void inject_failure_once(int host_errno, const std::string& host_path_part) {
    g_injected_errno = host_errno;
    g_injected_path_part = host_path_part;
    g_injected_skips = 0;
}

void inject_failure_at(int n, int host_errno, const std::string& host_path_part) {
    inject_failure_once(n >= 1 ? host_errno : 0, host_path_part);
    g_injected_skips = n >= 1 ? n - 1 : 0;
}

bool injected_failure_pending() { return g_injected_errno != 0; }

void inject_short_write_once(std::size_t bytes, int host_errno) {
    if (host_errno == 0)
        g_short_write.reset();
    else
        g_short_write = file_detail::ShortWrite{bytes, host_errno};
}

std::uint64_t sync_count() { return g_syncs; }

namespace file_detail {

std::optional<ShortWrite> injected_short_write() {
    std::optional<ShortWrite> injected;
    injected.swap(g_short_write);
    return injected;
}

void count_sync() { ++g_syncs; }

int error_number_of(int host_errno) {
    switch (host_errno) {
        // Every open creates a missing file, so a missing entry is a missing
        // folder on the way; a name too long or a symlink loop cannot be
        // found either.
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return error::kPathNotFound;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return error::kDiskFull;
        // No such device (a socket or a device without a driver), a device
        // that is busy or has no medium, a network folder that went away.
        case ENXIO:
        case ENODEV:
        case EBUSY:
        case ESTALE:
#ifdef ENOMEDIUM
        case ENOMEDIUM:
#endif
            return error::kDriveNotReady;
        case EIO:
            return error::kMediaError;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case EEXIST:
            return error::kAccessRefused;
        default:
            return error::kInternal;
    }
}

void fail(int host_errno, std::string_view call, const std::string& host_path) {
    std::string detail(call);
    detail += ' ';
    detail += host_path;
    detail += ": ";
    detail += std::strerror(host_errno);
    throw FileError{error_number_of(host_errno), detail};
}

void refuse(const std::string& program_path, std::string_view why) {
    std::string detail = "refused path ";
    detail += printable(program_path);
    detail += ": ";
    detail += why;
    throw FileError{error::kAccessRefused, detail, Refusal::outside, program_path};
}

void refuse_file(Refusal refusal, int host_errno, std::string_view call, const std::string& program_path,
                 const std::string& host_path) {
    try {
        fail(host_errno, call, host_path);
    } catch (FileError& e) {
        e.refusal = refusal;
        e.program_path = program_path;
        throw;
    }
}

bool is_permission_error(int host_errno) { return host_errno == EACCES || host_errno == EPERM || host_errno == EROFS; }

int injected_errno(std::string_view, const std::string& host_path) {
    if (g_injected_errno == 0) return 0;
    if (host_path.find(g_injected_path_part) == std::string::npos) return 0;
    if (g_injected_skips > 0) {
        --g_injected_skips;
        return 0;
    }
    const int e = g_injected_errno;
    g_injected_errno = 0;
    return e;
}

void injection_point(std::string_view call, const std::string& host_path, Refusal refusal, const std::string& program_path) {
    const int e = injected_errno(call, host_path);
    if (e == 0) return;
    std::string what(call);
    what += " (injected)";
    if (is_permission_error(e)) refuse_file(refusal, e, what, program_path, host_path);
    fail(e, what, host_path);
}

bool injected_refusal(std::string_view call, const std::string& host_path) {
    if (!is_permission_error(g_injected_errno)) return false;
    return injected_errno(call, host_path) != 0;
}

void injection_point(std::string_view call, const std::string& host_path) {
    if (const int e = injected_errno(call, host_path); e != 0) {
        std::string what(call);
        what += " (injected)";
        fail(e, what, host_path);
    }
}

}  // namespace file_detail
}  // namespace platform
