/*
 * Measures a run's memory in a forked child and brings the figures back through a pipe. The child
 * prepares, trims its heap, resets the mark, runs, and sends the rise in decimal, a line feed and
 * the run's result. The parent reads to the end of the pipe, then collects the child, and reports
 * ok only after exit status 0 and a complete first line.
 */
#include "peak_memory.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace bench {

namespace {

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in bytes.
std::size_t status_bytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::istringstream fields(line.substr(key.size()));
        std::size_t kilobytes = 0;
        fields >> kilobytes;
        // The kernel gives these values in units of 1024 bytes. A key that is not found yields 0.
        return kilobytes * 1024;
    }
    return 0;
}

// Sets the high-water mark of resident memory back to the memory held now.
bool reset_peak() {
    std::ofstream clear_refs("/proc/self/clear_refs");
    clear_refs << "5";
    // Without the flush the write could still sit in the buffer, and a refusal by the kernel would
    // not show in the stream's state.
    clear_refs.flush();
    return static_cast<bool>(clear_refs);
}

void write_all(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        // A pipe may take fewer bytes than offered, so the loop goes on from what was accepted.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

ChildRun run_in_child(const std::function<void()>& prepare, const std::function<std::string()>& run) {
    ChildRun child;
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return child;
    // Text still buffered would be copied into the child and could appear twice.
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        return child;
    }
    if (pid == 0) {
        ::close(pipe_ends[0]);
        prepare();
        // Freed memory still resident would be taken again without raising
        // the mark: it goes back to the system first.
        ::malloc_trim(0);
        if (!reset_peak()) ::_exit(2);
        const std::size_t before = status_bytes("VmRSS:");
        const std::string result = run();
        const std::size_t peak = status_bytes("VmHWM:");
        // The values are unsigned, so a peak not above the start is sent as 0 instead of wrapping
        // round.
        write_all(pipe_ends[1], std::to_string(peak > before ? peak - before : 0) + "\n" + result);
        ::close(pipe_ends[1]);
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    std::string received;
    char buffer[4096];
    // Read before waiting: a child with more output than the pipe holds blocks until someone
    // reads. The loop ends only because the parent has closed its own writing end.
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Only the first line feed separates, so the result may contain others.
    const std::size_t line_feed = received.find('\n');
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || line_feed == std::string::npos) return child;
    child.peak_bytes = std::stoull(received.substr(0, line_feed));
    child.result = received.substr(line_feed + 1);
    child.ok = true;
    return child;
}

}  // namespace bench
