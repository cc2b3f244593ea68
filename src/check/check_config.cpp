// The configuration: the settings by position after sorting, as the
// program takes them, and what each of them needs.
#include <algorithm>
#include <array>
#include <string>

#include "check/checks.h"
#include "config/config.h"
#include "platform/cp437.h"
#include "pupils/selection_list.h"
#include "pupils/service_mode.h"
#include "screen/text.h"

namespace check {

namespace {

const std::array<const char*, kConfigPositions + 1> kSettingNames = {
    "",
    "Weitermachen anbieten",
    "Fehlerliste anbieten",
    "Servicenummer",
    "Farben",
    "Pause notieren nach Sekunden",
    "Netzwerkordner",
    "Diktat vorlesen",
    "Sprechtempo",
};

// Positions 7 and 8 may be missing: the program then reads no dictation
// aloud, as before they existed.
constexpr std::size_t kFirstOptional = 7;

// The number of the worked example of the service code in the guide and
// the README: everyone who reads them knows it.
const std::string kGuidesServiceNumber = "2718";

struct Setting {
    std::string value;  // as the program takes it
    int line = 1;
    bool present = false;
};

bool is_plain_number(const std::string& text) {
    const std::size_t digits = std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const std::size_t points = std::count(text.begin(), text.end(), '.');
    return digits > 0 && digits + points == text.size() && points <= 1;
}

void check_prompt(const CheckedFile& file, const Setting& s, int position, Findings& out) {
    if (s.value != "ja" && upper_case(s.value) == "JA")
        file.hint(out, s.line,
                  std::string(kSettingNames[static_cast<std::size_t>(position)]) + ": " + quoted(s.value) +
                      " gilt nicht als ja, nur ein kleingeschriebenes ja schaltet es ein.");
}

// A speed the program takes as it stands: digits only, within the engine's speeds.
bool is_speech_rate(const std::string& value) {
    return !value.empty() && value.size() <= 3 && value.find_first_not_of("0123456789") == std::string::npos &&
           speech_rate_setting(value) == std::stoi(value);
}

bool is_blank(const std::string& value) { return value.find_first_not_of(' ') == std::string::npos; }

// Empty (or the single blank trimming leaves) is the default of both.
void check_speech(const CheckedFile& file, const Setting& speech, const Setting& rate, Findings& out) {
    if (!is_blank(speech.value) && !is_speech_value(speech.value))
        file.hint(out, speech.line,
                  "Diktat vorlesen (Einstellung 7): " + quoted(speech.value) +
                      " kennt das Programm nicht, es liest nicht vor. Möglich sind nein, ja und hören, kleingeschrieben.");
    if (is_blank(rate.value) || is_speech_rate(rate.value)) return;
    const std::string wanted = "leer (Tempo der Klasse: 2: 110, 3: 130, 4: 150 Wörter je Minute) oder eine Zahl von " +
                               std::to_string(kSlowestSpeech) + " bis " + std::to_string(kFastestSpeech);
    const int taken = speech_rate_setting(rate.value);
    file.hint(out, rate.line,
              "Sprechtempo (Einstellung 8): " + quoted(rate.value) +
                  (taken == 0 ? " ist keine Zahl, das Programm spricht im Tempo der Klasse."
                              : " geht nicht, das Programm nimmt " + std::to_string(taken) + ".") +
                  " Möglich ist " + wanted + ".");
}

}  // namespace

SharedFolder check_config_file(const CheckedFile& file, Findings& out) {
    const std::vector<ListPair> in_file = read_list_pairs(file.delivered.text, file.delivered.field_count);
    // The settings as the program reads them: the tables filled from the
    // text, the values taken by position.
    file.hand_to_readers();
    fill_list_from_pairs();
    take_config_settings();
    std::vector<ListPair> sorted(in_file.begin(), in_file.begin() + std::min<std::ptrdiff_t>(in_file.size(), kMaxListEntries));
    sort_list_pairs(sorted);

    const int last_line = in_file.empty() ? 1 : file.line_of_first_sign(in_file.back().name_offset);
    if (in_file.size() < static_cast<std::size_t>(kConfigPositions)) {
        const std::string what = "Nur " + std::to_string(in_file.size()) + " von 8 Einstellungen (Name | Wert |)";
        if (in_file.size() >= kFirstOptional - 1)
            file.hint(out, last_line, what + "; was fehlt, gilt als leer (kein Vorlesen, Sprechtempo nach der Klasse).");
        else
            file.error(out, last_line,
                       what + ": ab Einstellung " + std::to_string(in_file.size() + 1) + " (" + kSettingNames[in_file.size() + 1] +
                           ") bleibt alles leer.");
    }

    std::array<Setting, kConfigPositions + 1> at{};
    const std::array<const std::string*, kConfigPositions + 1> values = {
        nullptr,       &ContinuePrompt, &ErrorListPrompt, &ServiceNumber, &ColourScheme, &PauseLimit, &NetworkFolder,
        &DictationSpeech, &SpeechRate};
    for (int p = 1; p <= kConfigPositions; ++p) {
        Setting& s = at[static_cast<std::size_t>(p)];
        s.present = static_cast<std::size_t>(p) <= sorted.size();
        s.line = s.present ? file.line_of_first_sign(sorted[static_cast<std::size_t>(p) - 1].name_offset) : last_line;
        if (values[static_cast<std::size_t>(p)]) s.value = *values[static_cast<std::size_t>(p)];
        // The delivered file numbers its lines 1 to 8: a name that starts
        // with another digit than its place shows a line missing or twice.
        if (!s.present) continue;
        const std::string& name = sorted[static_cast<std::size_t>(p) - 1].name;
        if (!name.empty() && name[0] >= '1' && name[0] <= '8' && name[0] - '0' != p)
            file.error(out, s.line,
                       "Die Einstellung " + quoted(name, 30) + " steht nach dem Sortieren der Namen als Einstellung " +
                           std::to_string(p) + " (" + kSettingNames[static_cast<std::size_t>(p)] +
                           "): eine Zeile davor fehlt oder steht doppelt. Das Programm nimmt die Werte nach der Reihenfolge der Namen.");
    }

    check_prompt(file, at[1], 1, out);
    check_prompt(file, at[2], 2, out);
    // A workstation without a service number is one where nobody can
    // switch service mode on: sound for the pupils' machines.
    if (is_blank(ServiceNumber))
        file.hint(out, at[3].line,
                  "Keine Servicenummer (Einstellung 3): hier lässt sich der Servicemodus nicht einschalten. Für die Rechner "
                  "der Kinder ist das richtig so; wo Sie Projekte und Kinder anlegen, tragen Sie 1 bis 9 Ziffern ein.");
    else if (!is_service_number(ServiceNumber))
        file.error(out, at[3].line,
                   "Keine gültige Servicenummer (Einstellung 3, 1 bis 9 Ziffern): ohne sie lässt sich der Servicemodus nicht einschalten.");
    else if (ServiceNumber == kGuidesServiceNumber)
        file.error(out, at[3].line,
                   "Die Servicenummer " + ServiceNumber +
                       " steht als Beispiel im Handbuch: wer es liest, kann den Servicemodus einschalten. Bitte eine eigene Zahl eintragen.");
    if (!ColourScheme.empty() && ColourScheme != "normal" && !is_colour_scheme(ColourScheme))
        file.error(out, at[4].line,
                   "Das Farbschema " + quoted(ColourScheme) +
                       " gibt es nicht; das Programm nimmt die normalen Farben. Möglich sind normal, grau und grauinvers (kleingeschrieben).");
    if (!is_plain_number(PauseLimit)) {
        if (text_value(PauseLimit) > 0)
            file.hint(out, at[5].line,
                      "Pause " + quoted(PauseLimit) + ": nur die Zahl am Anfang zählt (" +
                          counted(text_whole_value(PauseLimit), "Sekunde", "Sekunden") + ").");
        else
            file.error(out, at[5].line,
                       "Pause " + quoted(PauseLimit) +
                           " ist keine Zahl: sie zählt als 0, jede Wartezeit über eine Sekunde wird als Pause notiert.");
    }
    check_speech(file, at[7], at[8], out);
    const SharedFolder shared{NetworkFolder, at[6].line};
    reset_config();
    clear_list_tables();
    return shared;
}

}  // namespace check
