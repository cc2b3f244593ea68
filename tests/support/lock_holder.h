// Another workstation that holds the whole-file lock on a host file until it
// is released: a child process takes the lock the way the program does
// (an open file description lock over the whole file) and keeps it until
// release() or the end of the holder. `holding` tells whether the lock was
// really taken before the constructor returned.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace test {

class LockHolder {
public:
    explicit LockHolder(const std::string& host_path) {
        int ready[2], hold[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(hold) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            const int fd = ::open(host_path.c_str(), O_RDWR | O_CREAT, 0666);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            // Only a lock really taken is reported; otherwise the parent
            // reads the end of the pipe and `holding` stays false.
            if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &lock) != 0) ::_exit(1);
            (void)!::write(ready[1], "x", 1);
            char c;
            (void)!::read(hold[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        if (pid_ < 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            return;
        }
        char c;
        holding = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        release_ = hold[1];
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Lets go of the lock and waits until the other program has ended, so
    // the file is free when this returns.
    void release() {
        if (release_ >= 0) ::close(release_);
        release_ = -1;
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    bool holding = false;

private:
    pid_t pid_ = -1;
    int release_ = -1;
};

}  // namespace test
