/*
 * Turns the values of one activity into the short texts of its cells and supplies the slow path of
 * PartWriter. The glyph table is filled before the forms use it for converting CP437. Names and
 * notes come as pieces from the templates in the header, so measuring and joining share one
 * source. Functions given a room return views into it, which hold only as long as that room.
 */
#include "report/report_cells.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/cp437.h"

const std::array<Glyph, 256> kGlyphs = [] {
    std::array<Glyph, 256> glyphs{};
    for (int byte = 0; byte < 256; ++byte) {
        std::string utf8;
        cp437::append_utf8(utf8, static_cast<unsigned char>(byte));
        Glyph& glyph = glyphs[static_cast<std::size_t>(byte)];
        // No terminator is kept. PartWriter::convert copies all three bytes and advances by size,
        // so the unused ones are overwritten or cut.
        utf8.copy(glyph.bytes, sizeof glyph.bytes);
        glyph.size = static_cast<unsigned char>(utf8.size());
    }
    return glyphs;
}();

void PartWriter::make_room(std::size_t count) {
    // Room is filled when it is made: in steps as large as what is written
    // already, up to a page, so that a short text costs its size and a
    // part reserved for a long year is written to (and takes memory) only
    // as far as it grows.
    const std::size_t at = size();
    // With 100 bytes written and 24 asked for, the room becomes 100; with 10000 written it becomes
    // 4096.
    text_.resize(at + std::max(count, std::min<std::size_t>(at, 4096)));
    // The resize may move the buffer, so both pointers are taken anew from the offset saved before
    // it.
    at_ = text_.data() + at;
    end_ = text_.data() + text_.size();
}

void append_utf8(std::string& out, std::string_view cp437_text) {
    PartWriter writer(out);
    writer.put_cp437(cp437_text);
}

std::size_t decimal_size(long long n) {
    char digits[24];
    return static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
}

std::string_view german_date(std::string_view date, char (&room)[10]) {
    // Only the length and the dashes are checked, not the digits: "12-31-2024" becomes
    // "31.12.2024".
    if (date.size() != 10 || date[2] != '-' || date[5] != '-') return date;
    std::memcpy(room, date.data() + 3, 2);
    room[2] = '.';
    std::memcpy(room + 3, date.data(), 2);
    room[5] = '.';
    std::memcpy(room + 6, date.data() + 6, 4);
    return {room, 10};
}

std::string_view minutes_text(long seconds, char (&room)[32]) {
    char* end = std::to_chars(room, room + sizeof room, seconds / 60).ptr;
    *end++ = ':';
    // Two digits at least, a minus (of a negative count) counted.
    const long rest = seconds % 60;
    // 125 seconds leave a rest of 5 and give "2:05".
    if (rest >= 0 && rest < 10) *end++ = '0';
    end = std::to_chars(end, room + sizeof room, rest).ptr;
    return {room, static_cast<std::size_t>(end - room)};
}

const std::string kNotListed = "nicht mehr in der Schülerliste"_cp;

// Counts the same pieces activity_name joins, in CP437 bytes, without building the string.
std::size_t activity_name_size(const Activity& a) {
    std::size_t size = 0;
    put_activity_name(a, [&size](std::string_view piece) { size += piece.size(); });
    return size;
}

std::string activity_name(const Activity& a) {
    std::string name;
    put_activity_name(a, [&name](std::string_view piece) { name += piece; });
    return name;
}

// A result of 0 percent counts; a negative percent means there is none.
bool has_subject_result(const Activity& a) { return a.percent >= 0 && !a.subject.empty(); }

void put_right_of_total(PartWriter& out, const Activity& a) {
    if (a.right < 0 && a.total < 0) return;
    out.number(a.right);
    out.put(" von ");
    out.number(a.total);
}

std::size_t right_of_total_size(const Activity& a) {
    if (a.right < 0 && a.total < 0) return 0;
    // The 5 is the length of " von ", so this must change with put_right_of_total: "76 von 81"
    // gives 2 + 5 + 2 = 9.
    return decimal_size(a.right) + 5 + decimal_size(a.total);
}

std::string right_of_total(const Activity& a) {
    std::string text;
    {
        // The writer must be gone before the return, as its destructor cuts the unused room off
        // text.
        PartWriter writer(text);
        put_right_of_total(writer, a);
    }
    return text;
}

std::string count_text(int n) { return n < 0 ? "" : std::to_string(n); }

std::string_view pauses_text(const Activity& a, char (&room)[64]) {
    if (a.pauses == 0) return {};
    char* end = std::to_chars(room, room + sizeof room, a.pauses).ptr;
    // "1 Pause", "0 Pausen", "2 Pausen", as every count is said.
    const std::string_view noun = a.pauses == 1 ? " Pause, " : " Pausen, ";
    end = std::copy(noun.begin(), noun.end(), end);
    char minutes[32];
    // minutes_text writes from the start of its room, so it gets one of its own and the result is
    // copied behind the noun.
    const std::string_view m = minutes_text(a.pause_seconds, minutes);
    end = std::copy(m.begin(), m.end(), end);
    return {room, static_cast<std::size_t>(end - room)};
}

std::string pauses_text(const Activity& a) {
    char room[64];
    return std::string(pauses_text(a, room));
}

std::string notes_text(const Activity& a, bool with_stop) {
    std::string text;
    put_notes(a, with_stop, [&text](std::string_view piece) { text += piece; });
    return text;
}

std::string remarks_text(const Activity& a) { return notes_text(a, true); }
