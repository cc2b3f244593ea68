// File services: byte access to files named in the program's own path form.
//
// Program paths use "\" as separator. "C:\a\b" (any drive letter) is the host
// path /a/b; a path that starts with "\" and has no drive is below the root
// folder of the current drive, which is this run's private image folder.
// Every component is matched without regard to case. A path is only used
// when it stays inside one of the allowed roots (the start folder, the data
// folder, the image folder): "..", "." and components holding "/", ":" or
// a NUL byte are refused, so no name read from a file or typed in can lead
// elsewhere.
//
// Every failure throws FileError with the number that the error trap maps
// to its message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace error {
inline constexpr int kPathNotFound = 76;
inline constexpr int kDiskFull = 61;
inline constexpr int kDriveNotReady = 71;
inline constexpr int kMediaError = 72;
inline constexpr int kAccessRefused = 75;
inline constexpr int kInternal = 51;  // any other failure of the file system
}  // namespace error

struct FileError {
    int number;
    std::string detail;  // host-side explanation, for a maintainer
};

// --- roots and path form --------------------------------------------------

// The program's path form of a host folder: "/home/x" gives "C:\home\x".
std::string program_path_of(const std::string& host_folder);

// Host folder of the current working directory, in program path form.
std::string current_folder();

// Paths below these program-form folders may be used.
void allow_root(const std::string& program_folder);
void clear_roots();

// The host folder that stands for the root folder of the current drive
// (this run's private folder for screen images); always allowed.
void set_image_folder(const std::string& host_folder);

// The host path a program path resolves to (case-insensitive lookup of every
// existing component; components that do not exist yet keep their spelling).
// Throws FileError 75 for a path outside the allowed roots or with a
// forbidden component.
std::string resolve(const std::string& program_path);

// --- byte access ----------------------------------------------------------

using FileHandle = int;

// Opens for reading and writing, creating the file empty when missing.
// shared: the data folder is used by several workstations; the open asks for
// read/write access without falling back.
FileHandle open_file(const std::string& program_path, bool shared);
void close_file(FileHandle handle);
void close_all_files();  // unlocks what is still locked, then closes

std::int64_t file_length(FileHandle handle);
std::string read_at(FileHandle handle, std::int64_t position, std::size_t count);
void write_at(FileHandle handle, std::int64_t position, std::string_view bytes);

// Whole-file lock for shared-folder mode; lock waits until it is granted.
void lock_file(FileHandle handle);
void unlock_file(FileHandle handle);

// --- whole files and folders ----------------------------------------------

bool file_exists(const std::string& program_path);
bool folder_exists(const std::string& program_path);
void delete_file(const std::string& program_path);
void make_folder(const std::string& program_path);

// Names of the files in a folder that match a DOS mask such as "*.dik",
// compared without regard to case. A missing folder throws 76.
std::vector<std::string> list_folder(const std::string& program_folder, const std::string& mask);

// Reads a whole file (created empty when missing, as every open does).
std::string read_file(const std::string& program_path, bool shared);

// Replaces a file's content so that a failure leaves the old file whole:
// the new content goes to a temporary file in the same folder, is flushed,
// and then takes the old name.
void replace_file(const std::string& program_path, std::string_view content);

// Test hook: the next file operation fails as if the host had reported this
// errno (for failures that cannot be made on a test machine, such as EIO);
// 0 takes back a failure not yet used. With a path part, the failure waits
// for the first operation on a host path that contains it.
void inject_failure_once(int host_errno, const std::string& host_path_part = "");
// Test hook: the n-th file operation from now on (n >= 1; on matching paths
// only, with a path part) fails; n = 0 takes it back. Walking n through
// every operation of a procedure shows what a failure at each of them
// leaves on disk.
void inject_failure_at(int n, int host_errno, const std::string& host_path_part = "");
bool injected_failure_pending();

}  // namespace platform
