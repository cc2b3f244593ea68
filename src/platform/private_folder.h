// A folder of this run's own under the system's temporary folder, removed
// with everything in it when the run ends. It stands for the root folder of
// the current drive, so two runs never share screen images. Its name holds
// the process id (timbo-<pid>-XXXXXX), so that a later run can tell the
// folder of a run that was killed (SIGKILL, a power cut) from a live one.
#pragma once

#include <string>

namespace platform {

class PrivateFolder {
public:
    // Throws std::runtime_error, with a German message naming the
    // temporary folder, when it cannot be made.
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    int slot_ = -1;  // its place in the list that a crash handler empties
};

// Removes the files directly inside every private folder still there and
// then the folders, with calls that are safe in a signal handler (open,
// getdents, unlink, rmdir; the paths were written down when the folders
// were made). For a crash, when no destructor runs any more.
void remove_private_folders_in_handler();

// Removes the private folders that runs killed earlier left behind: the
// folders of this program's form in the temporary folder, owned by this
// user, whose process is gone. A folder whose process id runs again (in
// another program) is left, as is everything that only looks like one.
void remove_abandoned_private_folders();

}  // namespace platform
