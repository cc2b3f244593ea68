#include "platform/host_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>

namespace platform {

namespace {

constexpr std::size_t kLongestKept = 4096;

// What could not be written, for the rest of the run.
std::map<std::string, std::string> g_kept_for_the_run;

// $XDG_STATE_HOME/timbo when it names an absolute folder, else
// $HOME/.local/state/timbo; "" without either.
std::string state_folder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/timbo";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/timbo";
    return "";
}

// The computer's name as it may stand in a file name: a home folder on a
// server is shared by the computers of a school, and what is kept belongs
// to one of them.
std::string computer_name() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "computer";
    std::string safe;
    for (const char* c = name; *c != '\0'; ++c)
        safe += (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') || *c == '-' ? *c : '_';
    return safe;
}

// Only names the program chose: letters, digits and "-".
bool usable_name(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

std::string kept_path(const std::string& name) {
    const std::string folder = state_folder();
    if (folder.empty() || !usable_name(name)) return "";
    return folder + "/" + name + "." + computer_name();
}

// The folder and the ones above it, readable by the user only.
bool make_folders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

bool write_whole(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

std::string host_kept_text(const std::string& name) {
    if (const auto kept = g_kept_for_the_run.find(name); kept != g_kept_for_the_run.end()) return kept->second;
    const std::string path = kept_path(name);
    if (path.empty()) return "";
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return "";
    std::string text;
    char buffer[512];
    while (text.size() < kLongestKept) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text.substr(0, kLongestKept);
}

namespace {

bool written_to_file(const std::string& name, const std::string& text) {
    const std::string path = kept_path(name);
    if (path.empty() || !make_folders(state_folder())) return false;
    const std::string temp = path + ".neu-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = write_whole(fd, text);
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

void host_keep_text(const std::string& name, const std::string& text) {
    if (written_to_file(name, text))
        g_kept_for_the_run.erase(name);
    else
        g_kept_for_the_run[name] = text;
}

}  // namespace platform
