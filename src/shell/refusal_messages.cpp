/*
 * Turns a refused file operation into the German lines of a message box. refusal_lines chooses the
 * wording by the kind of refusal and puts the file, shortened by shown_path, on the second line.
 * shown_path reads the global DataFolder at the moment of the call, so the same path can be shown
 * differently once DataFolder has changed.
 */
#include "shell/refusal_messages.h"

#include "platform/cp437.h"
#include "screen/text.h"
#include "state/folders.h"

namespace {

// Counts bytes, with the leading "..." of a shortened path included.
constexpr std::size_t kLongestShownPath = 64;

// False when text equals start: something must follow the start, so cutting it off leaves at least
// one character.
bool starts_ignoring_case(const std::string& text, const std::string& start) {
    return text.size() > start.size() && upper_case(text.substr(0, start.size())) == upper_case(start);
}

}  // namespace

std::string shown_path(const std::string& program_path) {
    std::string shown = program_path;
    // The added "\" makes the match end at a folder border: with DataFolder "C:\timbo",
    // "c:\TIMBO\a.dik" becomes "a.dik", but "C:\timbo2\a.dik" stays whole.
    if (!DataFolder.empty() && starts_ignoring_case(shown, DataFolder + "\\")) shown.erase(0, DataFolder.size() + 1);
    // The end is kept because it holds the file name: of 70 characters the last 61 stay, and with
    // "..." that makes 64.
    if (shown.size() > kLongestShownPath) shown = "..." + shown.substr(shown.size() - (kLongestShownPath - 3));
    return shown;
}

std::vector<std::string> refusal_lines(const platform::FileError& failure) {
    using platform::Refusal;
    const std::string file = shown_path(failure.program_path);
    // There is no default label, so a compiler can warn when Refusal gains a value that has no
    // wording here.
    switch (failure.refusal) {
        case Refusal::not_a_file:
            return {"Kann diese Datei nicht benutzen:"_cp, file,
                    "Das ist keine gewöhnliche Datei, sondern ein Ordner oder Gerät."_cp};
        case Refusal::read_refused:
            return {"Kann diese Datei nicht lesen:", file, "Dieser Zugang hat kein Leserecht dafür."_cp,
                    "Die Lehrkraft kann das Leserecht geben."};
        case Refusal::write_refused:
            return {"Kann diese Datei nicht ändern:"_cp, file, "Dieser Zugang hat kein Schreibrecht dafür."_cp,
                    "Die Lehrkraft kann das Schreibrecht geben."};
        case Refusal::create_refused:
            return {"Kann diese Datei nicht anlegen:", file, "Dieser Zugang darf im Ordner der Datei nichts anlegen.",
                    "Die Lehrkraft kann das Schreibrecht für den Ordner geben."_cp};
        case Refusal::replace_refused:
            return {"Kann diese Datei nicht neu schreiben:", file, "Dafür braucht es eine neue Datei im selben Ordner,"_cp,
                    "aber dieser Zugang darf dort nichts anlegen.",
                    "Die Lehrkraft kann das Schreibrecht für den Ordner geben."_cp};
        case Refusal::delete_refused:
            return {"Kann diese Datei nicht löschen:"_cp, file, "Dieser Zugang darf im Ordner der Datei nichts löschen."_cp,
                    "Die Lehrkraft kann das Schreibrecht für den Ordner geben."_cp};
        case Refusal::folder_refused:
            return {"Kann diesen Ordner nicht anlegen:", file, "Dieser Zugang darf dort keinen Ordner anlegen.",
                    "Die Lehrkraft kann das Schreibrecht geben."};
        case Refusal::lock_held:
            return {"Kann diese Datei gerade nicht benutzen:", file, "Ein anderer Computer hält sie gesperrt."_cp,
                    "Bitte später noch einmal versuchen."_cp};
        case Refusal::none:
        case Refusal::outside:
            break;
    }
    return {};
}
