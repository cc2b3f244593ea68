// A data folder tree of any shape, built from fuzz input: files, folders,
// pipes and links (inside, out of the folder, to a device) under the names
// the program and its teachers' tools look for, so that the walks of
// timbo-check and timbo-report meet what a hostile share may hold.
//
// The input is a sequence of entries. Each entry: one byte for the kind,
// one for the depth (1 to 4), one byte per component picking a name, then
// the content up to a byte 0xFF (the rest of the input for the last).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline void build_tree(const std::string& root, const std::string& input) {
    namespace fs = std::filesystem;
    static const char* const kNames[] = {
        "projekte", "PROJEKTE", "projekte.dat", "KL2A", "kl2a", "schueler.dat", "SCHUELER", "KLASSE2", "Klasse3",
        "KLASSE4", "timbo.cfg", "A.DIK", "b.lue", "GAST.log", "ANNA.log", "ANNA.der", "ANNA.alt", "Netz", "\xC3\x84" "RGER.DIK",
        "\xE0\x82\xAC" ".DIK", "x.dik."};
    constexpr std::size_t kNameCount = sizeof kNames / sizeof kNames[0];
    std::size_t at = 0;
    int entries = 0;
    while (at + 2 < input.size() && entries++ < 48) {
        const auto kind = static_cast<unsigned char>(input[at]) % 6;
        const std::size_t depth = static_cast<unsigned char>(input[at + 1]) % 4 + 1;
        at += 2;
        fs::path path = root;
        for (std::size_t k = 0; k < depth && at < input.size(); ++k, ++at)
            path /= kNames[static_cast<unsigned char>(input[at]) % kNameCount];
        const std::size_t end = input.find('\xFF', at);
        const std::string content = input.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? input.size() : end + 1;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (ec || fs::symlink_status(path, ec).type() != fs::file_type::not_found) continue;
        switch (kind) {
            case 0: std::ofstream(path, std::ios::binary) << content; break;
            case 1: fs::create_directory(path, ec); break;
            case 2: ::mkfifo(path.c_str(), 0666); break;
            case 3: fs::create_symlink(content.empty() ? "." : "../" + content.substr(0, 40), path, ec); break;  // inside, or to nothing
            case 4: fs::create_symlink(fs::temp_directory_path(), path, ec); break;                         // out of the folder
            case 5: fs::create_symlink("/dev/zero", path, ec); break;                                       // a device
        }
    }
}

}  // namespace fuzz
