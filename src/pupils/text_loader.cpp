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

// In place: each character of one or more bytes becomes one byte, so the
// text is written over the bytes already read.
std::string utf8_to_cp437(std::string bytes) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const char32_t cp = cp437::decode_utf8(bytes.data(), bytes.size(), i);
        if (cp == 0xFEFF) continue;  // a byte-order mark some editors put in front
        const int b = cp437::from_unicode(cp);
        bytes[out++] = b < 0 ? '?' : static_cast<char>(b);
    }
    bytes.resize(out);
    return bytes;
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
    // Room for the whole file and the "|" and line feed the loader adds, so
    // the text is never copied to grow.
    bytes.reserve(static_cast<std::size_t>(length) + 2);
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

std::string text_to_cp437(std::string bytes) {
    return is_utf8_text(bytes) ? utf8_to_cp437(std::move(bytes)) : ansi_to_dos(std::move(bytes));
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
    take_file_bytes(std::move(bytes));
}

void take_file_bytes(std::string bytes) {
    DeliveredText delivered = delivered_text(std::move(bytes));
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
        bytes.insert(0, 1, '|');
    } else {
        delivered.short_file = true;
        bytes = "Dateilänge war kleiner 6 Zeichen - nicht geladen!\n"_cp;
    }
    std::erase(bytes, '\r');
    delivered.text = text_to_cp437(std::move(bytes));
    delivered.text += '\n';
    return delivered;
}

namespace {

// Where the field asked for last stands: the bars before and after it
// and the length of the text then. Reading the fields one after the other
// goes on from there and looks only at the field it hands out; any other
// call counts the bars from the start of the text as it is now, so a
// changed text is always read anew. Nothing of the text is kept.
struct FieldCursor {
    int last = 0;  // the field asked for last; 0: none
    std::size_t from = 0, to = 0, length = 0;
};
FieldCursor g_cursor;

// The bar before field n and the one after it, counted from the start;
// npos when the text has fewer bars.
bool find_field(int n, std::size_t& from, std::size_t& to) {
    from = LoadedText.find('|');
    for (int k = 1; k < n && from != std::string::npos; ++k) from = LoadedText.find('|', from + 1);
    if (from == std::string::npos) return false;
    to = LoadedText.find('|', from + 1);
    return to != std::string::npos;
}

// Field n from where the one read last stands, as long as the text still
// has the bar there and its length: the same field again, or the next.
bool follow_cursor(int n, std::size_t& from, std::size_t& to) {
    if (g_cursor.last == 0 || LoadedText.size() != g_cursor.length) return false;
    if (n == g_cursor.last) from = g_cursor.from;
    else if (n == g_cursor.last + 1) from = g_cursor.to;
    else return false;
    if (LoadedText[from] != '|') return false;
    to = LoadedText.find('|', from + 1);
    return to != std::string::npos;
}

}  // namespace

std::string get_field(int n) {
    if (n < 1) return "";
    std::size_t from = 0, to = 0;
    if (!follow_cursor(n, from, to) && !find_field(n, from, to)) {
        g_cursor = {};
        return "";
    }
    g_cursor = {n, from, to, LoadedText.size()};
    std::string field = LoadedText.substr(from + 1, to - from - 1);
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
