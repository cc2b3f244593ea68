// The whole folder tree of a scenario's data folder, to show that an
// operation changed nothing, or only what it should.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace test {

// Every entry below the folder by its relative path: a file with its bytes,
// a folder as "/". The lock files beside the lists (".lck") are left out
// when without_locks is set.
inline std::map<std::string, std::string> tree_of(const std::string& folder, bool without_locks = false) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (without_locks && name.ends_with(".lck")) continue;
        if (entry.is_directory()) {
            tree[name] = "/";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            tree[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return tree;
}

}  // namespace test
