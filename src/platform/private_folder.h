// A folder of this run's own under the system's temporary folder, removed
// with everything in it when the run ends. It stands for the root folder of
// the current drive, so two runs never share screen images.
#pragma once

#include <string>

namespace platform {

class PrivateFolder {
public:
    PrivateFolder();  // throws std::runtime_error when it cannot be made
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

}  // namespace platform
