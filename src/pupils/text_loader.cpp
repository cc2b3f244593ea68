#include "pupils/text_loader.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/file_guard.h"
#include "platform/platform.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "state/settings.h"
#include "platform/glyphs.h"

std::string LoadPath;
std::string LoadName;
std::string LoadedText;
int LoadedFieldCount = 0;
bool LoadedShortFile = false;
bool LoadedNoText = false;

namespace {

constexpr int kBarCells = 26;
constexpr std::int64_t kShortestLoaded = 6;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr char kBarEmpty = glyph::kShadeLight;
constexpr char kBarFull = glyph::kBlock;

// Valid UTF-8 (no stray or overlong sequence, no surrogate) that holds at
// least one character of two or more bytes. Plain ASCII is not counted as
// UTF-8, so it keeps the Windows-code-page path, where it comes out alike.
}  // namespace

bool is_utf8_text(const std::string& bytes) {
    bool multi_byte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t start = i;
        const char32_t cp = cp437::decode_utf8(bytes.data(), bytes.size(), i);
        const std::size_t length = i - start;
        if (length == 1) {
            if (static_cast<unsigned char>(bytes[start]) >= 0x80) return false;
            continue;
        }
        const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (cp < shortest || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        multi_byte = true;
    }
    return multi_byte;
}

namespace {

std::string utf8_to_cp437(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const char32_t cp = cp437::decode_utf8(bytes.data(), bytes.size(), i);
        if (cp == 0xFEFF) continue;  // a byte-order mark some editors put in front
        const int b = cp437::from_unicode(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

void draw_bar(std::int64_t done, std::int64_t length) {
    window_print_at(4, 2, std::string(static_cast<std::size_t>(done * kBarCells / length), kBarFull));
    // No time passes; the terminal shows the bar as it grows.
    platform::wait(0);
}

// The whole file in as many pieces as the bar has cells, the bar redrawn
// after each piece in proportion to the bytes read.
std::string read_showing_progress(platform::FileHandle handle, std::int64_t length) {
    std::string bytes;
    for (int step = 1; step <= kBarCells; ++step) {
        const std::int64_t have = static_cast<std::int64_t>(bytes.size());
        const std::int64_t end = (step * length + kBarCells - 1) / kBarCells;
        if (end <= have) continue;
        const std::string piece = platform::read_at(handle, have, static_cast<std::size_t>(end - have));
        bytes += piece;
        draw_bar(static_cast<std::int64_t>(bytes.size()), length);
        if (static_cast<std::int64_t>(piece.size()) < end - have) break;  // shortened meanwhile
    }
    return bytes;
}

}  // namespace

bool is_no_text(const std::string& bytes) {
    std::size_t control = 0;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0) return true;
        if ((b < 32 || b == 127) && b != '\t' && b != '\r' && b != '\n' && b != 26) ++control;
    }
    return control * 10 > bytes.size();
}

std::string text_to_cp437(const std::string& bytes) {
    return is_utf8_text(bytes) ? utf8_to_cp437(bytes) : ansi_to_dos(bytes);
}

void load_text_file() {
    open_window(0, 5, 0, 30);
    // "Lade " and the name within the window, a blank on either side.
    constexpr std::size_t kNameRoom = 26 - 5;
    window_print_centered(2, "Lade " + (LoadName.size() <= kNameRoom ? LoadName : LoadName.substr(0, kNameRoom - 3) + "..."));
    window_print_at(4, 2, std::string(kBarCells, kBarEmpty));
    platform::wait(0.5);

    std::string bytes;
    {
        const bool shared = shared_folder_mode();
        platform::OpenFile file(LoadPath, shared, platform::Access::read);
        const std::int64_t length = platform::file_length(file.handle());
        if (length >= kShortestLoaded) bytes = read_showing_progress(file.handle(), length);
        file.unlock_if_shared();
    }
    close_window();
    take_file_bytes(bytes);
}

void take_file_bytes(const std::string& bytes) {
    DeliveredText delivered = delivered_text(bytes);
    LoadedText = std::move(delivered.text);
    LoadedFieldCount = delivered.field_count;
    LoadedShortFile = delivered.short_file;
    LoadedNoText = delivered.no_text;
}

DeliveredText delivered_text(std::string bytes) {
    DeliveredText delivered;
    delivered.no_text = is_no_text(bytes);
    if (static_cast<std::int64_t>(bytes.size()) >= kShortestLoaded) {
        // Editors on Windows put a UTF-8 byte-order mark in front of the
        // text; the "#" of a description line comes after it.
        if (bytes.rfind(kUtf8ByteOrderMark, 0) == 0) bytes.erase(0, kUtf8ByteOrderMark.size());
        // A first line beginning with "#" describes the file for the
        // chooser; without a line feed there is no such line to drop.
        if (!bytes.empty() && bytes[0] == '#') {
            const std::size_t line_feed = bytes.find('\n');
            if (line_feed != std::string::npos) {
                bytes.erase(0, line_feed + 1);
                delivered.description_dropped = true;
            }
        }
        delivered.field_count = static_cast<int>(std::count(bytes.begin(), bytes.end(), '|'));
        bytes = "|" + bytes;
    } else {
        delivered.short_file = true;
        bytes = "Dateilänge war kleiner 6 Zeichen - nicht geladen!\n"_cp;
    }
    std::erase(bytes, '\r');
    delivered.text = text_to_cp437(bytes) + "\n";
    return delivered;
}

namespace {

// Where the bars of the text last asked for stand, so that reading the
// fields one after the other costs as much as reading the text once. The
// index keeps a copy of the text it was made from: a call that does not
// follow the one before compares the whole text with it (one pass, as
// long as looking the field up would take); a call for the next field
// compares only the field it hands out.
struct FieldIndex {
    std::string text;
    std::vector<std::size_t> bars;
    int last = 0;  // the field asked for last; 0: none
};
FieldIndex g_fields;

void index_fields() {
    g_fields.text = LoadedText;
    g_fields.bars.clear();
    for (std::size_t at = LoadedText.find('|'); at != std::string::npos; at = LoadedText.find('|', at + 1))
        g_fields.bars.push_back(at);
}

bool index_holds_field(int n) {
    if (g_fields.text.size() != LoadedText.size() || static_cast<std::size_t>(n) >= g_fields.bars.size()) return false;
    const std::size_t from = g_fields.bars[static_cast<std::size_t>(n) - 1];
    const std::size_t to = g_fields.bars[static_cast<std::size_t>(n)];
    return LoadedText.compare(from, to - from + 1, g_fields.text, from, to - from + 1) == 0;
}

}  // namespace

std::string get_field(int n) {
    if (n < 1) return "";
    const bool next = g_fields.last != 0 && (n == g_fields.last || n == g_fields.last + 1);
    if (!(next && index_holds_field(n)) && g_fields.text != LoadedText) index_fields();
    g_fields.last = n;
    if (static_cast<std::size_t>(n) >= g_fields.bars.size()) return "";
    const std::size_t from = g_fields.bars[static_cast<std::size_t>(n) - 1] + 1;
    std::string field = LoadedText.substr(from, g_fields.bars[static_cast<std::size_t>(n)] - from);
    return trim_blanks(field);
}

std::string read_description_line(const std::string& path) {
    constexpr std::size_t kPiece = 256;
    std::string line;
    {
        const bool shared = shared_folder_mode();
        platform::OpenFile file(path, shared, platform::Access::read);
        for (;;) {
            const std::string piece = platform::read_at(file.handle(), static_cast<std::int64_t>(line.size()), kPiece);
            const std::size_t line_feed = piece.find('\n');
            if (line_feed != std::string::npos) {
                line += piece.substr(0, line_feed + 1);
                break;
            }
            if (piece.empty()) break;
            line += piece;
        }
        file.unlock_if_shared();
    }
    // Only the line end is dropped: the line feed and a carriage return in
    // front of it, as far as they are there. So a CR LF line loses its last
    // two characters, a line that ends in a bare line feed (as saved on
    // Linux) keeps its last letter, a file that begins with a line feed
    // gives "", and a file without any line feed is one line that loses no
    // more than a carriage return at its very end.
    return description_line_of(std::move(line));
}

std::string description_line_of(std::string line) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return text_to_cp437(line);
}

void reset_text_loader() {
    LoadPath.clear();
    LoadName.clear();
    LoadedText.clear();
    LoadedFieldCount = 0;
    LoadedShortFile = LoadedNoText = false;
}
