// File services: byte access to files named in the program's own path form.
//
// Program paths use "\" as separator. "C:\a\b" (any drive letter) is the host
// path /a/b; a path that starts with "\" and has no drive is below the root
// folder of the current drive, which is this run's private image folder.
// Every component is matched without regard to case. A path is only used
// when it ends inside one of the allowed roots (the start folder, the data
// folder, the shared folder, the image folder) after every link on it has
// been followed: "..", "." and components holding "/", ":" or a NUL byte
// are refused, and so is a link that leads outside, to nothing or in a
// circle (error 75), so neither a name read from a file or typed in nor a
// link someone put into a shared folder can lead elsewhere, and no create
// ever follows a dangling link. A folder linked into a root is used where
// it lies when that place is allowed too (a shared folder linked into the
// data folder).
//
// Every failure throws FileError with the number that the error trap maps
// to its message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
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

// What the program was refused, where a message should name the file
// rather than guess at the cause from the number alone.
enum class Refusal {
    none,             // a failure of the host: the number says it all
    outside,          // the path (or a link on it) leads outside the allowed folders, to nothing or in a circle
    not_a_file,       // the name stands for a folder, a FIFO, a device or a socket, not a regular file
    read_refused,     // this account may not read the file
    write_refused,    // this account may not write the file
    create_refused,   // the folder does not let this account make the file
    replace_refused,  // rewriting needs a new file beside it, which the folder does not allow
    delete_refused,   // the folder does not let this account remove the file
    folder_refused,   // the folder above does not let this account make a folder
    lock_held,        // another program held the file's lock too long
};

struct FileError {
    FileError(int number_, std::string detail_, Refusal refusal_ = Refusal::none, std::string program_path_ = {})
        : number(number_), detail(std::move(detail_)), refusal(refusal_), program_path(std::move(program_path_)) {}
    int number;
    std::string detail;  // host-side explanation, for a maintainer
    Refusal refusal;
    std::string program_path;  // with a refusal: the file as the program named it
};

// --- roots and path form --------------------------------------------------

// The program's path form of a host folder: "/home/x" gives "C:\home\x".
std::string program_path_of(const std::string& host_folder);

// Host folder of the current working directory, in program path form.
std::string current_folder();

// Paths below these program-form folders may be used; a root is taken as
// the real folder it stands for, after its own links.
void allow_root(const std::string& program_folder);
void clear_roots();

// The host folder that stands for the root folder of the current drive
// (this run's private folder for screen images); always allowed.
void set_image_folder(const std::string& host_folder);

// The host path a program path resolves to (case-insensitive lookup of every
// existing component, links followed; components that do not exist yet keep
// their spelling). Throws FileError 75 for a path outside the allowed roots,
// with a forbidden component or with a refused link.
std::string resolve(const std::string& program_path);

// --- byte access ----------------------------------------------------------

using FileHandle = int;

// What an open is for. A reader never needs write permission and never
// makes a file: a missing file (in a folder that exists) reads as an empty
// one. A writer opens for reading and writing and makes a missing file.
// Either way only a regular file is opened: a folder, FIFO, device or
// socket is refused (Refusal::not_a_file) without being opened for use,
// and nothing waits on a FIFO without a writer.
enum class Access { read, write };

// shared: the data folder is used by several workstations; the open asks
// for exactly the access named, without falling back, and appends lock.
// A refused read, write or create throws error 75 with its Refusal and
// the program path.
FileHandle open_file(const std::string& program_path, bool shared, Access access = Access::write);
void close_file(FileHandle handle);
void close_all_files();  // unlocks what is still locked, then closes

std::int64_t file_length(FileHandle handle);
std::string read_at(FileHandle handle, std::int64_t position, std::size_t count);

// A file opened for reading whose bytes another thread may read: a
// descriptor of its own on the same open file, apart from the handles,
// which serve one thread. Made and given up on any thread; it takes none
// of the test hooks (file_faults.h). A read that fails throws FileError.
class ReadingCopy {
public:
    explicit ReadingCopy(FileHandle handle);  // on the handles' thread
    ~ReadingCopy();
    ReadingCopy(const ReadingCopy&) = delete;
    ReadingCopy& operator=(const ReadingCopy&) = delete;
    // As read_at, into room the caller has (used again for many files):
    // how many bytes were read, fewer than count at the end of the file.
    std::size_t read_into(std::int64_t position, char* into, std::size_t count) const;

private:
    int fd_ = -1;  // -1: a missing file, which reads as empty
    std::string host_path_;
};

// Writes the bytes at a position and syncs them to the disk (fdatasync)
// before it returns, so that what the program wrote survives a power cut.
// A write that does not complete (disk full, file-size limit) cuts the file
// back to the length it had before, so no torn record stays behind.
void write_at(FileHandle handle, std::int64_t position, std::string_view bytes);

// Appends the bytes at the end of the file in one write that the kernel
// puts at the end itself (O_APPEND), so that two programs appending to one
// file never write at the same old end. A handle opened shared also holds
// the whole-file lock around it (network file systems need it), unless the
// caller holds it already. Synced and cut back on failure like write_at;
// the cut is left out only when another program appended after the torn
// part meanwhile, because its record must not go.
void append_file(FileHandle handle, std::string_view bytes);

// Whole-file lock for shared-folder mode (a shared lock on a handle opened
// for reading, which other readers may hold as well; an exclusive one on a
// handle opened for writing; nothing on a missing file opened for reading).
// lock_file waits while another
// program holds the lock, in steps of the platform clock (so an ending
// signal ends the wait on the terminal). Measured on that clock from the
// start of the wait, the tries included: after kLockNoteSeconds the note
// hook is told to show that another workstation holds the file, and after
// kLockGiveUpSeconds the wait ends with error 75 and Refusal::lock_held: a
// workstation that holds a lock that long has hung, and the pupil is
// better served by the error message and the idle menu than by a frozen
// screen.
inline constexpr double kLockNoteSeconds = 3;
inline constexpr double kLockGiveUpSeconds = 30;
void lock_file(FileHandle handle);
void unlock_file(FileHandle handle);
// One try without waiting: false when another program (or another handle
// of this one) holds the lock.
bool try_lock_file(FileHandle handle);

// Installed by the screen side: shown true when a lock wait has lasted
// kLockNoteSeconds, false when that wait ends (granted, given up or
// abandoned). nullptr: no note.
using LockWaitNote = void (*)(bool shown);
void set_lock_wait_note(LockWaitNote note);

// --- whole files and folders ----------------------------------------------

bool file_exists(const std::string& program_path);
bool folder_exists(const std::string& program_path);

// Whether this account may write the file (or, for a path ending in "\"
// or naming a folder, make and change files in the folder), as the host's
// permission check answers it (access(2) with the effective ids), without
// trying. A missing file answers for its folder; a missing folder on the
// way is no matter of permission and answers yes (the operation itself
// then reports it). An injected permission failure (EACCES, EPERM, EROFS)
// makes it answer no; other injected failures wait for the operation.
bool may_write(const std::string& program_path);

// Whether the folder lies on a file system mounted read-only (a share
// mounted so): nothing below it can be written by anyone. An injected
// EROFS answers yes.
bool read_only_file_system(const std::string& program_folder);

// Makes an empty file where none is, for a file the program keeps on
// purpose (the settings): true when something stands at the name now (what
// it is, the reader judges), false when the folder does not let this
// account make the file, which is no fault.
bool make_file_if_allowed(const std::string& program_path);
void delete_file(const std::string& program_path);
void make_folder(const std::string& program_path);

// Names of the files in a folder that match a DOS mask such as "*.dik",
// compared without regard to case. A missing folder throws 76.
std::vector<std::string> list_folder(const std::string& program_folder, const std::string& mask);

// Reads a whole file opened for reading ("" when it is missing; nothing is
// created).
std::string read_file(const std::string& program_path, bool shared);

// Reads a whole file that must exist, opened for reading only: nothing is
// created, locked or changed, so a reader beside the program (the class
// report) leaves the data folder as it found it. A missing file throws 76.
std::string read_existing_file(const std::string& program_path);

// Replaces a file's content so that a failure leaves the old file whole:
// the new content goes to a temporary file in the same folder, is flushed,
// and then takes the old name. A folder that does not let this account
// make that file is Refusal::replace_refused; a name that stands for
// something other than a regular file is not replaced (not_a_file).
void replace_file(const std::string& program_path, std::string_view content);

// Removes the temporary files that a replace_file of this file left behind
// when it was cut off (a power cut, a killed program). Only for a caller
// who holds the lock under which every replace of this file is made: then
// no replace is under way, and every such file is stale.
void remove_stale_replacements(const std::string& program_path);

// Gives a finished folder its name in the same folder, in one step that
// cannot take the place of an entry of that name (error 75 then), and
// puts the new name on the disk before it returns.
void move_folder_into_place(const std::string& program_from, const std::string& program_to);

}  // namespace platform
