#include "check/checked_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/cp437.h"
#include "platform/files.h"

namespace check {

namespace {

constexpr std::size_t kShownDescription = 50;  // the file chooser's description column

}  // namespace

int CheckedFile::line_at(std::size_t offset) const {
    const auto before = std::lower_bound(line_feeds.begin(), line_feeds.end(), offset) - line_feeds.begin();
    return file_line(static_cast<int>(before) + 1);
}

int CheckedFile::line_of_first_sign(std::size_t offset) const {
    const std::string& text = delivered.text;
    const std::size_t sign = text.find_first_not_of(" \n", offset);
    return line_at(sign == std::string::npos ? offset : sign);
}

void CheckedFile::hand_to_readers() const {
    LoadedText = delivered.text;
    LoadedFieldCount = delivered.field_count;
}

bool refused_as_no_text(const CheckedFile& file, Findings& out) {
    if (!file.delivered.no_text) return false;
    file.error(out, 1, "Die Datei ist keine Textdatei (ein Nullbyte oder mehr als ein Zehntel Steuerzeichen): das Programm weist sie zurück.");
    return true;
}

bool hand_exercise_to_readers(const CheckedFile& file, const std::string& instead_of, Findings& out) {
    if (file.delivered.short_file) {
        file.error(out, 1, "Die Datei hat höchstens 5 Bytes: das Programm lädt sie nicht und zeigt statt " + instead_of +
                               " eine Meldung.");
        return false;
    }
    file.hand_to_readers();
    return true;
}

CheckedFile checked_file(const std::string& shown, std::string bytes) {
    CheckedFile file;
    file.shown = shown;
    file.delivered = delivered_text(bytes);
    file.bytes = std::move(bytes);
    const std::string& text = file.delivered.text;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        file.line_feeds.push_back(at);
    return file;
}

std::string not_a_file(unsigned mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "Das ist ein Ordner, keine Datei: das Programm kann ihn nicht lesen.";
    if (S_ISFIFO(mode)) return "Das ist eine Pipe (FIFO), keine Datei: das Programm liest sie nicht.";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "Das ist ein Gerät, keine Datei: das Programm liest es nicht.";
    return "Das ist keine gewöhnliche Datei: das Programm liest sie nicht.";
}

namespace {

// Why a host call failed, in the teacher's words.
std::string host_reason(int host_errno) {
    switch (host_errno) {
        case ENOENT: return "die Datei oder ein Ordner davor fehlt, oder eine Verknüpfung führt ins Leere";
        case EACCES: case EPERM: return "kein Leserecht";
        case ELOOP: return "Verknüpfungen im Kreis";
        case EIO: return "Lesefehler des Datenträgers";
        default: return "Systemfehler " + std::to_string(host_errno);
    }
}

}  // namespace

std::string read_host_file(const std::string& host_path, const std::string& program_path, std::string& bytes) {
    const std::string unreadable = "Die Datei lässt sich nicht lesen";
    // The kind is known before the open, so that no pipe is waited for and
    // no device opened.
    struct stat before;
    if (::stat(host_path.c_str(), &before) != 0) return unreadable + " (" + host_reason(errno) + ").";
    if (const std::string why = not_a_file(before.st_mode); !why.empty()) return why;
    const auto too_large = [](long long size) {
        return "Die Datei hat " + std::to_string(size) + " Bytes; timbo-check prüft Dateien bis " +
               std::to_string(kLargestCheckedFile) + " Bytes (1 MB). So viel zeigt das Programm nie: eine Liste "
               "höchstens 198 Einträge, ein Text einige Seiten.";
    };
    if (before.st_size > kLargestCheckedFile) return too_large(before.st_size);
    // Then read as the program's readers read: opened for reading only,
    // by the file layer's path and link rules, which also refuse what was
    // swapped for something other than a regular file meanwhile.
    try {
        bytes = platform::read_existing_file(program_path);
    } catch (const platform::FileError& e) {
        if (e.refusal == platform::Refusal::outside)
            return unreadable + " (eine Verknüpfung führt aus dem Ordner hinaus, ins Leere oder im Kreis).";
        if (e.refusal == platform::Refusal::not_a_file) return "Das ist keine gewöhnliche Datei: das Programm liest sie nicht.";
        return unreadable + " (" + (e.number == platform::error::kPathNotFound ? host_reason(ENOENT)
                                    : e.number == platform::error::kAccessRefused ? host_reason(EACCES)
                                                                                  : "Fehler " + std::to_string(e.number)) + ").";
    }
    if (static_cast<long long>(bytes.size()) > kLargestCheckedFile) return too_large(static_cast<long long>(bytes.size()));
    return "";
}

namespace {

// The German letters in the two code pages a teacher's editor saves in
// (Ä ä Ö ö Ü ü ß); the loader turns the Windows ones into CP437.
constexpr std::array<unsigned char, 7> kWindowsLetters = {196, 228, 214, 246, 220, 252, 223};
constexpr std::array<unsigned char, 7> kDosLetters = {142, 132, 153, 148, 154, 129, 225};

bool is_one_of(unsigned char c, const std::array<unsigned char, 7>& set) { return std::ranges::find(set, c) != set.end(); }

struct CodePageSigns {
    std::size_t first_windows = std::string::npos;  // first Windows letter
    std::size_t first_dos = std::string::npos;      // first CP437 letter
    std::size_t first_utf8 = std::string::npos;     // first UTF-8 sequence of a letter
};

CodePageSigns code_page_signs(const std::string& bytes) {
    CodePageSigns signs;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (is_one_of(c, kWindowsLetters) && signs.first_windows == std::string::npos) signs.first_windows = i;
        if (is_one_of(c, kDosLetters) && signs.first_dos == std::string::npos) signs.first_dos = i;
        // A German letter as UTF-8: C3 followed by 84 96 9C A4 B6 BC 9F.
        if (c == 0xC3 && i + 1 < bytes.size() && signs.first_utf8 == std::string::npos) {
            const auto next = static_cast<unsigned char>(bytes[i + 1]);
            if (next == 0x84 || next == 0x96 || next == 0x9C || next == 0xA4 || next == 0xB6 || next == 0xBC || next == 0x9F)
                signs.first_utf8 = i;
        }
    }
    return signs;
}

int raw_line(const std::string& bytes, std::size_t position) {
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
}

bool is_high(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// A piece of a file that the loader decodes on its own: the description
// line (read by the chooser) or the text after it, or the whole file.
struct Piece {
    std::string bytes;
    int first_line = 1;
    int line_of(std::size_t position) const { return first_line - 1 + raw_line(bytes, position); }
};

std::vector<Piece> decoded_pieces(const CheckedFile& file) {
    if (!file.delivered.description_dropped) return {{file.bytes, 1}};
    const std::size_t line_feed = file.bytes.find('\n');
    return {{file.bytes.substr(0, line_feed + 1), 1}, {file.bytes.substr(line_feed + 1), 2}};
}

void check_code_page(const Piece& piece, const CheckedFile& file, Findings& out) {
    const std::string& bytes = piece.bytes;
    if (is_utf8_text(bytes) || std::ranges::none_of(bytes, is_high)) return;
    const CodePageSigns signs = code_page_signs(bytes);
    if (signs.first_utf8 != std::string::npos) {
        file.hint(out, piece.line_of(signs.first_utf8),
                  "Die Datei ist teils UTF-8, teils in einem anderen Zeichensatz gespeichert; sie wird im "
                  "Windows-Zeichensatz gelesen, die UTF-8-Umlaute erscheinen dann falsch. Bitte in einem "
                  "Zeichensatz speichern.");
    } else if (signs.first_windows != std::string::npos && signs.first_dos != std::string::npos) {
        file.hint(out, piece.line_of(std::max(signs.first_windows, signs.first_dos)),
                  "Die Datei mischt Umlaute im DOS-Zeichensatz (CP437) und im Windows-Zeichensatz; die "
                  "Windows-Umlaute werden umgewandelt, Zeichen wie ─ ▄ ▀ aus CP437 werden dabei zu Umlauten. "
                  "Bitte in einem Zeichensatz speichern.");
    } else if (signs.first_windows != std::string::npos) {
        // Read in the Windows code page: only its German letters are
        // turned into CP437, any other special character keeps its byte.
        const auto other = std::ranges::find_if(bytes, [](char c) { return is_high(c) && !is_one_of(static_cast<unsigned char>(c), kWindowsLetters); });
        if (other != bytes.end())
            file.hint(out, piece.line_of(static_cast<std::size_t>(other - bytes.begin())),
                      "Die Datei ist im Windows-Zeichensatz gespeichert; umgewandelt werden nur die Umlaute und ß. "
                      "Ein anderes Sonderzeichen erscheint hier als „" + cp437::to_utf8(std::string(1, *other)) +
                          "“. Bitte ersetzen oder die Datei als UTF-8 speichern.");
    } else if (signs.first_dos == std::string::npos) {
        const auto high = std::ranges::find_if(bytes, is_high);
        file.hint(out, piece.line_of(static_cast<std::size_t>(high - bytes.begin())),
                  "Der Zeichensatz der Datei ist nicht zu erkennen (keine Umlaute, aber Sonderzeichen); sie "
                  "wird im DOS-Zeichensatz (CP437) gezeigt. Bitte prüfen, ob die Sonderzeichen stimmen.");
    }
}

// Characters that a UTF-8 text holds and code page 437 lacks: the loader
// shows them as "?".
void check_utf8_characters(const Piece& piece, const CheckedFile& file, Findings& out) {
    const std::string& bytes = piece.bytes;
    int reported = 0;
    for (std::size_t i = 0; i < bytes.size() && reported < 5;) {
        const std::size_t start = i;
        const char32_t cp = cp437::decode_utf8(bytes.data(), bytes.size(), i);
        if (cp == 0xFEFF || cp437::from_unicode(cp) >= 0) continue;
        ++reported;
        file.error(out, piece.line_of(start),
                   "Das Zeichen „" + bytes.substr(start, i - start) +
                       "“ gibt es im Zeichensatz des Programms nicht; es erscheint als „?“. Bitte ersetzen "
                       "(zum Beispiel „ “ durch \", – durch -).");
    }
}

void check_control_characters(const CheckedFile& file, Findings& out) {
    const std::string& bytes = file.bytes;
    int reported = 0;
    for (std::size_t i = 0; i < bytes.size() && reported < 5; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 32 && c != 127) continue;
        if (c == '\n' || c == '\r') continue;  // line ends: the loader takes them
        ++reported;
        // der Tabulator, das Steuerzeichen: the pronoun follows the noun.
        const bool tab = c == '\t';
        const std::string what = tab ? "Ein Tabulator" : "Ein Steuerzeichen (Code " + std::to_string(c) + ")";
        const std::string it = tab ? "ihn" : "es";
        file.error(out, raw_line(bytes, i),
                   what + " steht im Text; das Programm zeigt " + it + " als Sonderzeichen, eintippen kann " + it +
                       " niemand. Bitte durch Leerzeichen ersetzen.");
    }
}

}  // namespace

void check_characters(const CheckedFile& file, Findings& out) {
    // The loader reads the text after a description line in its own code
    // page, and the chooser the description line in its own.
    for (const Piece& piece : decoded_pieces(file)) {
        check_code_page(piece, file, out);
        if (is_utf8_text(piece.bytes)) check_utf8_characters(piece, file, out);
    }
    check_control_characters(file, out);
}

void check_description(const CheckedFile& file, Findings& out) {
    const std::size_t line_feed = file.bytes.find('\n');
    const std::string line = description_line_of(file.bytes.substr(0, line_feed == std::string::npos ? line_feed : line_feed + 1));
    if (line.empty() || line[0] != '#' || line.size() - 1 <= kShownDescription) return;
    file.hint(out, 1,
              "Die Beschreibung hat " + std::to_string(line.size() - 1) + " Zeichen; die Auswahl zeigt nur die ersten 50.");
}

}  // namespace check
