// Serialises the read-change-write of a list file between workstations
// that share the data folder (and between two runs on one folder).
//
// The lock is held on a file beside the list ("schueler.dat" has
// "schueler.lck"): the list itself is replaced by a rename, and a lock on
// the replaced file would not hold for the file that takes its name. The
// lock file stays; removing it could let a waiting writer lock a file that
// no longer has the name.
#pragma once

#include <string>

#include "platform/files.h"

class ListLock {
public:
    // Waits until no other writer holds the lock of this list.
    explicit ListLock(const std::string& list_path);
    ~ListLock();
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;

private:
    platform::FileHandle handle_;
};

// "...\schueler.dat" -> "...\schueler.lck"; other names get ".lck" added.
std::string lock_path_of(const std::string& list_path);
