// The one loader of the program's text files (configuration, project and
// pupil lists, bookmark, exercise texts) and the reader of their fields.
//
// A loaded text is "|", the file's text without a first line beginning
// with "#", without carriage returns and with its letters in CP437, and a
// line feed at the end. Field n is what stands between the n-th and the
// next "|".
#pragma once

#include <string>

extern std::string LoadPath;  // file to load; after a file choice "00" = cancelled
extern std::string LoadName;  // short name shown while loading
extern std::string LoadedText;
extern int LoadedFieldCount;  // "|" in the file's text (the one put in front not counted)
// What the last load found the file to be: too short to be loaded (5
// bytes or less), or no text at all (is_no_text).
extern bool LoadedShortFile;
extern bool LoadedNoText;

// Bytes that are no text a teacher wrote: a NUL byte, or more than a tenth
// of control characters other than TAB, CR, LF and 26 (the old end-of-file
// mark). An executable or a picture renamed to a text's name.
bool is_no_text(const std::string& bytes);
// What the modules tell of such a file.
inline constexpr const char* kNoTextFault = "Die Datei ist keine Textdatei.";

// Loads LoadPath into LoadedText in a small window ("Lade " and the name,
// cut to fit) with a progress bar. A
// missing file is created empty; a file of 5 bytes or less gives a message
// as its text and no fields.
void load_text_file();

// What the loader makes of a file's bytes, without the window: LoadedText
// and LoadedFieldCount as load_text_file sets them, and whether a first
// line describing the file was dropped (the text's line 1 is then the
// file's line 2) or the file was too short to be loaded at all.
struct DeliveredText {
    std::string text;
    int field_count = 0;
    bool description_dropped = false;
    bool short_file = false;
    bool no_text = false;
};
DeliveredText delivered_text(std::string bytes);

// LoadedText and LoadedFieldCount from a file's bytes read elsewhere, as
// load_text_file makes them, without a window and without opening a file.
void take_file_bytes(std::string bytes);

// Field n (1..LoadedFieldCount) of LoadedText, trimmed; line feeds inside
// it stay. "" when there is no such field. Reading the fields one after the
// other costs one pass over the text: a call for the field after the one
// read last (or the same one again) goes on from the bar where that one
// stood, as long as the text has its length and a bar there; any other
// call counts the bars from the start. So a caller that changes LoadedText
// in place, keeps its length and moves bars before the field it reads
// next, reads another field first.
std::string get_field(int n);

// The first line of a file without its line end, letters in CP437; the
// whole file when it has no line feed.
std::string read_description_line(const std::string& path);

// The same for the bytes of the file up to and including its first line
// feed (or all of them when there is none).
std::string description_line_of(std::string line);

// Bytes of a teacher's text as CP437: UTF-8 when the whole text is valid
// UTF-8 with at least one multi-byte character (characters CP437 lacks
// become "?"), otherwise the German letters of the Windows code page.
std::string text_to_cp437(std::string bytes);

// Valid UTF-8 with at least one character of two or more bytes: the texts
// that text_to_cp437 reads as UTF-8.
bool is_utf8_text(const std::string& bytes);

void reset_text_loader();
