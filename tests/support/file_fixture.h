// A temporary folder tree for tests of the file services: outer/ holds
// root/ (the allowed root), image/ (the image folder) and whatever a test
// puts beside them to stand for the rest of the machine.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "platform/file_faults.h"
#include "platform/files.h"

namespace test {

namespace fs = std::filesystem;

class FilesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        outer = fs::canonical(pattern).string();  // resolved paths are real paths
        root = outer + "/root";
        image = outer + "/image";
        fs::create_directory(root);
        fs::create_directory(image);
        platform::inject_failure_once(0);
        platform::clear_roots();
        platform::allow_root(platform::program_path_of(root));
        platform::set_image_folder(image);
    }
    void TearDown() override {
        platform::close_all_files();
        platform::inject_failure_once(0);
        platform::clear_roots();
        platform::set_image_folder("");
        fs::remove_all(outer);
    }

    // Program path below the root.
    std::string prog(const std::string& relative) const { return platform::program_path_of(root) + "\\" + relative; }

    void make_file(const std::string& host_relative, const std::string& content = "") const {
        const fs::path p = fs::path(root) / host_relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    static std::string content_of(const std::string& host_path) {
        std::ifstream in(host_path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Every entry below outer with its content: "touched nothing" compares two of these.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> entries;
        for (const auto& e : fs::recursive_directory_iterator(outer))
            entries[e.path().string()] = e.is_regular_file() ? content_of(e.path().string()) : "<folder>";
        return entries;
    }

    std::string outer, root, image;
};


// A Unix socket bound at host_path (a name in a folder that is no file);
// the descriptor, or -1.
inline int bound_socket(const std::string& host_path) {
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (sock < 0 || host_path.size() >= sizeof address.sun_path) return -1;
    host_path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

// The error number of a call, or 0 when it did not throw.
inline int number_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::FileError& e) {
        return e.number;
    }
    return 0;
}

}  // namespace test
