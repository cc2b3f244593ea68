/*
 * Checks how a dictation part is worded for speech and how the settings for speaking are read. The
 * first test sends parts through spoken_part in code page 437 and compares the result as UTF-8.
 * The second reads the mode and the speed from text values, then combines the global SpeechRate
 * with the class folder to get the words per minute.
 */
#include <gtest/gtest.h>

#include "dictation/spoken_part.h"
#include "platform/cp437.h"
#include "state/settings.h"
#include "support/scenario.h"

namespace {

TEST(SpokenPart, MarksAreNamedAsInADictation) {
    struct Case {
        const char* part;
        const char* said;
    };
    // A mark's name ends in a comma where the sentence goes on and in a full stop after a closing
    // mark. Neighbours decide whether a mark is named: in "24.12." the first point stands before a
    // digit and stays unspoken, the second stands before a blank and becomes "Punkt". A point
    // before a letter is named, as in "z.B.", but a hyphen between letters is not. Line breaks
    // become blanks, and the blank before a comma goes.
    const Case cases[] = {
        {"", ""},
        {"Hallo", "Hallo"},
        {"Wir gehen, weil es regnet.", "Wir gehen, Komma, weil es regnet. Punkt."},
        {"Bist du da?", "Bist du da? Fragezeichen."},
        {"Tim ruft: \"Komm mit!\"",
         "Tim ruft: Doppelpunkt. Anführungszeichen unten, Komm mit! Ausrufezeichen. Anführungszeichen oben."},
        {"\"Hallo\", rief er.", "Anführungszeichen unten, Hallo, Anführungszeichen oben, Komma, rief er. Punkt."},
        {"Wir gehen; es regnet.", "Wir gehen; Strichpunkt, es regnet. Punkt."},
        {"Er (Tim) lacht.", "Er Klammer auf, Tim, Klammer zu, lacht. Punkt."},
        {"Ja - nein", "Ja Gedankenstrich, nein"},
        {"Kommst du?!", "Kommst du? Fragezeichen. Ausrufezeichen."},
        // Marks inside numbers and words are the engine's to read.
        {"Es kostet 3,5 Euro.", "Es kostet 3,5 Euro. Punkt."},
        {"Am 24.12. ist Weihnachten.", "Am 24.12. Punkt. ist Weihnachten. Punkt."},
        {"Eine E-Mail kam.", "Eine E-Mail kam. Punkt."},
        {"z.B.", "z. Punkt. B. Punkt."},
        {"Eins\nzwei ,", "Eins zwei, Komma."},
        {"Öl läuft über.", "Öl läuft über. Punkt."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp437::to_utf8(spoken_part(test::cp(c.part))), c.said) << "part: " << c.part;
}

TEST(SpeechSettings, ValuesModesAndSpeeds) {
    // Values match exactly, capitals included: "Ja" is not "ja" and falls back to Shown, as other
    // unknown text does.
    for (const auto& [value, mode] : std::vector<std::pair<std::string, SpeechMode>>{
             {"", SpeechMode::Shown},
             {"nein", SpeechMode::Shown},
             {"ja", SpeechMode::ShownAndSpoken},
             {test::cp("hören"), SpeechMode::SpokenOnly},
             {"hoeren", SpeechMode::SpokenOnly},
             {"Ja", SpeechMode::Shown},
             {"-", SpeechMode::Shown},
             {test::cp("HÖREN"), SpeechMode::Shown}})
        EXPECT_EQ(speech_mode_of(value), mode) << value;
    // "nein" and "-" give the same mode, so only this check tells a valid value from a fallback.
    EXPECT_TRUE(is_speech_value("nein"));
    EXPECT_FALSE(is_speech_value("-"));

    // Zero means no leading number was found. A number that is there is brought into range, so "0"
    // gives the slowest speed, not zero, and twenty digits give the fastest instead of
    // overflowing.
    for (const auto& [value, rate] : std::vector<std::pair<std::string, int>>{
             {"", 0}, {"-", 0}, {"schnell", 0}, {"120", 120}, {"120 Wörter", 120}, {"7", kSlowestSpeech},
             {"0", kSlowestSpeech}, {"451", kFastestSpeech}, {"99999999999999999999", kFastestSpeech}})
        EXPECT_EQ(speech_rate_setting(value), rate) << value;

    // A usable SpeechRate wins over the folder; "abc" holds no number, so Klasse4 keeps its 150.
    // Unknown and empty folders get 110.
    for (const auto& [set, folder, rate] : std::vector<std::tuple<std::string, std::string, int>>{
             {"", "Klasse2", 110}, {"", "Klasse3", 130}, {"", "Klasse4", 150}, {"", "", 110}, {"", "Klasse9", 110},
             {"200", "Klasse2", 200}, {"abc", "Klasse4", 150}}) {
        SpeechRate = set;
        EXPECT_EQ(words_per_minute_for(folder), rate) << set << " " << folder;
    }
    // The setting is global and would otherwise carry "abc" into later tests of the same process.
    SpeechRate.clear();
}

}  // namespace
