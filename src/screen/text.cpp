/*
 * Builds, trims, converts and reads short texts held as single-byte characters, so a string's size
 * is also its width on the screen. The functions keep no state between calls. Apart from
 * trim_blanks, which changes its argument, they work on copies or read-only references.
 */
#include "screen/text.h"

#include <climits>

#include "platform/cp437.h"

std::string number_text(long long n) {
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

// Only exactly 1 takes the singular; 0 and negative counts take the plural. The amount comes from
// to_string because number_text would put a blank in front.
std::string counted(long long n, const std::string& one, const std::string& many, const std::string& none) {
    const std::string amount = n == 0 && !none.empty() ? none : std::to_string(n);
    return amount + " " + (n == 1 ? one : many);
}

std::string trim_blanks(std::string& text) {
    if (text.size() < 2) return text;
    const auto first = text.find_first_not_of(' ');
    // Two or more blanks and nothing else become an empty text.
    if (first == std::string::npos) {
        text.clear();
    } else {
        const auto last = text.find_last_not_of(' ');
        text = text.substr(first, last - first + 1);
    }
    return text;
}

std::string trimmed(std::string text) { return trim_blanks(text); }

unsigned char upper_case_char(unsigned char c) { return cp437::upper_case(c); }

std::string upper_case(std::string text) {
    // The casts keep bytes above 127, such as the umlauts, from reaching the table as negative
    // values.
    for (auto& c : text) c = static_cast<char>(upper_case_char(static_cast<unsigned char>(c)));
    return text;
}

// For Windows text only: in CP437 the byte 196 is a frame line, and it would turn into 142 here.
// Bytes without a case pass unchanged.
std::string ansi_to_dos(std::string text) {
    for (auto& c : text) {
        switch (static_cast<unsigned char>(c)) {
            case 196: c = static_cast<char>(142); break;  // Ä
            case 228: c = static_cast<char>(132); break;  // ä
            case 214: c = static_cast<char>(153); break;  // Ö
            case 246: c = static_cast<char>(148); break;  // ö
            case 220: c = static_cast<char>(154); break;  // Ü
            case 252: c = static_cast<char>(129); break;  // ü
            case 223: c = static_cast<char>(225); break;  // ß
            default: break;
        }
    }
    return text;
}

std::string right_part(const std::string& text, std::size_t n) {
    // Without the size test the unsigned subtraction would wrap round for a short text.
    return text.size() <= n ? text : text.substr(text.size() - n);
}

std::string fit_width(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

long text_whole_value(const std::string& text) {
    // 2^63, the first double past a long's largest value.
    constexpr double kBeyond = 9223372036854775808.0;
    const double value = text_value(text);
    // Both limits are tested before the cast, since converting a double outside the range is
    // undefined. A digit run long enough to become infinite is caught here too.
    if (value >= kBeyond) return LONG_MAX;
    if (value <= -kBeyond) return LONG_MIN;
    return static_cast<long>(value);
}

double text_value(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    double sign = 1;
    if (text[i] == '-' || text[i] == '+') sign = text[i++] == '-' ? -1 : 1;
    // scale is 0 until the decimal point, then the place value of the last decimal read. "-3.25"
    // runs 3, 3.2, 3.25 and gets its sign at the end; a second point or a comma stops the reading.
    double value = 0, scale = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && scale == 0) {
            scale = 1;
        } else if (c >= '0' && c <= '9') {
            if (scale == 0) {
                value = value * 10 + (c - '0');
            } else {
                scale /= 10;
                value += (c - '0') * scale;
            }
        } else {
            break;
        }
    }
    return sign * value;
}
