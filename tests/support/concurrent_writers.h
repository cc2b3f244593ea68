// Several workstations writing to one shared folder at once, played by
// processes: each child runs write(w) for its number w and reports whether
// it got through without a failure. The children wait at a start gate until
// all of them are forked, so their writes really overlap instead of the
// first one finishing before the last one starts.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace test {

inline void run_concurrent_writers(int writers, const std::function<void(int w)>& write) {
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    bool forked_all = true;
    for (int w = 0; w < writers; ++w) {
        const pid_t pid = ::fork();
        if (pid < 0) {
            forked_all = false;
            break;
        }
        if (pid == 0) {
            ::close(gate[1]);
            char c;
            (void)!::read(gate[0], &c, 1);  // all start when the parent closes the gate
            int status = 0;
            try {
                write(w);
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(pid);
    }
    // Opened also when a fork failed, so the children already started end.
    ::close(gate[0]);
    ::close(gate[1]);
    for (pid_t pid : children) {
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer process " << pid;
    }
    EXPECT_TRUE(forked_all) << "only " << children.size() << " of " << writers << " writer processes started";
}

}  // namespace test
