/*
 * Runs whole dictations with a backend that records speech instead of sounding it, and checks what
 * is said, when, how fast and how often. The globals DictationSpeech and SpeechRate choose the
 * mode and speed before a run; the planned pupil then answers each request for an entry, and the
 * recorded steps (Speak, Repeat, Stop) are compared with the expected sentences. The class folder,
 * or the folder named in a bookmark, sets the speed unless SpeechRate does. Results in the error
 * list and the log are checked too, because hearing a part again must not alter them.
 */
#include <gtest/gtest.h>

#include "dictation/dictation_module.h"
#include "dictation/dictation_state.h"
#include "platform/cp437.h"
#include "shell/login_period.h"
#include "state/folders.h"
#include "state/pupil_paths.h"
#include "state/settings.h"
#include "support/dictation_fixture.h"

namespace {

using test::Ask;
using Step = platform::HeadlessBackend::SpeechStep;
using Kind = Step::Kind;

// The same three parts in three forms: as stored in the file, as read and typed, and as spoken.
// kParts and kSaid share their index. The text is held in UTF-8 and converted to code page 437
// when a test writes it to the data folder.
const std::string kText = "#Drei Teile\r\nTim ruft: \"Komm mit!\"|Wir gehen, weil es regnet.|\r\nBist du da?|\r\n";
const std::vector<std::string> kParts = {"Tim ruft: \"Komm mit!\"", "Wir gehen, weil es regnet.", "Bist du da?"};
// Punctuation is spoken as words: the comma becomes "Komma", the final mark is named after the
// sentence, and quotation marks are told apart as "unten" for opening and "oben" for closing.
const std::vector<std::string> kSaid = {
    "Tim ruft: Doppelpunkt. Anführungszeichen unten, Komm mit! Ausrufezeichen. Anführungszeichen oben.",
    "Wir gehen, Komma, weil es regnet. Punkt.", "Bist du da? Fragezeichen."};

struct SpeakingDictation : ::testing::Test {
    test::DictationDesk desk;
    std::vector<std::string> entry_hints;

    void SetUp() override {
        desk.text_file("TEST.DIK", test::cp(kText));
        // Keeps the left 62 columns of row 25 at each request for an entry, so a test can see
        // which keys the hint offered while the pupil was typing.
        desk.pupil.observe = [this](Ask ask, int) {
            if (ask == Ask::Entry) entry_hints.push_back(test::trimmed_bytes(test::screen_bytes(25, 1, 62)));
        };
    }
    // Both settings are globals that outlive the fixture. Left filled, they would make a later
    // test speak that expects the empty setting, which means shown and silent.
    void TearDown() override { DictationSpeech.clear(), SpeechRate.clear(); }

    // Entries typed from the plan: a pupil who only hears cannot read them.
    void type_the_parts() {
        // Returning nullopt leaves the request to the pupil's own behaviour, so confirmations and
        // further entries are not scripted here. kParts needs no conversion, since its three parts
        // contain only ASCII characters.
        desk.pupil.plan = [](Ask ask, int nth) -> std::optional<std::vector<std::string>> {
            if (ask == Ask::Entry && nth <= 3) return std::vector<std::string>{kParts[nth - 1], "Enter"};
            return std::nullopt;
        };
    }
    std::vector<Step> steps() const { return desk.pupil.speech(); }
    // Spoken text is recorded in code page 437, so it is turned back into UTF-8 before it can be
    // compared with kSaid.
    std::vector<std::string> said(Kind kind) const {
        std::vector<std::string> texts;
        for (const Step& step : steps())
            if (step.kind == kind) texts.push_back(cp437::to_utf8(step.text));
        return texts;
    }
};

TEST_F(SpeakingDictation, EachModeShowsAndSaysWhatItShould) {
    struct Case {
        const char* setting;
        bool shown, spoken;
    };
    // An empty or unknown setting falls back to shown without speech. Only "hören" and its
    // spelling without the umlaut hide the text; "ja" shows and speaks.
    for (const Case c : {Case{"nein", true, false}, Case{"", true, false}, Case{"unbekannt", true, false},
                         Case{"ja", true, true}, Case{"hören", false, true}, Case{"hoeren", false, true}}) {
        // A new desk for each case keeps the entry counter, the parts read and the error list from
        // carrying over; the plan depends on the counter starting at 1.
        test::DictationDesk fresh;
        fresh.text_file("TEST.DIK", test::cp(kText));
        DictationSpeech = test::cp(c.setting);
        fresh.pupil.plan = [](Ask ask, int nth) -> std::optional<std::vector<std::string>> {
            if (ask == Ask::Entry && nth <= 3) return std::vector<std::string>{kParts[nth - 1], "Enter"};
            return std::nullopt;
        };
        ASSERT_EQ(fresh.run(run_dictation_module), test::Ending::Finished) << c.setting;
        const std::vector<std::string> read = fresh.pupil.parts_read;
        // In the heard-only mode the pupil still goes through three readings, but finds nothing in
        // the box, hence three empty strings rather than an empty list.
        EXPECT_EQ(read, c.shown ? kParts : std::vector<std::string>(3, "")) << c.setting;
        std::vector<std::string> spoken;
        for (const Step& step : fresh.pupil.speech()) {
            EXPECT_EQ(step.kind, Kind::Speak) << c.setting;
            EXPECT_EQ(step.words_per_minute, 110) << "class 2";
            spoken.push_back(cp437::to_utf8(step.text));
        }
        EXPECT_EQ(spoken, c.spoken ? kSaid : std::vector<std::string>{}) << c.setting;
        EXPECT_EQ(fresh.error_list(), "0   ") << c.setting << ": every part typed right";
        EXPECT_TRUE(fresh.pupil.reported_lines().empty()) << c.setting;
    }
}

// Heard only: no letter display; the countdown starts when the part has
// been said, and its space bar ends the countdown, not the speech.
TEST_F(SpeakingDictation, HeardOnlyTheCountdownStartsWhenTheSpeechEnds) {
    DictationSpeech = "hoeren";
    // A slow rate stretches each part beyond two seconds, long enough to tell a countdown that
    // waits for the speech from one that starts along with it.
    SpeechRate = "80";
    type_the_parts();
    ASSERT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    const std::vector<Step> spoken = steps();
    ASSERT_EQ(spoken.size(), 3u);
    ASSERT_EQ(desk.pupil.countdown_starts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(spoken[i].kind, Kind::Speak) << "the space bar stopped nothing";
        const double lasts = platform::HeadlessBackend::speech_seconds(spoken[i].text, 80);
        EXPECT_GT(lasts, 2.0);
        // Measured from the start of the speech. The lower bound proves the countdown did not
        // begin early, the upper bound that it follows within one poll; 0.15 leaves room for a
        // poll of 0.1 seconds.
        const double countdown_after = desk.pupil.countdown_starts[i] - spoken[i].at;
        EXPECT_GE(countdown_after, lasts) << "part " << i + 1;
        EXPECT_LT(countdown_after, lasts + 0.15) << "part " << i + 1 << ": the poll of a tenth of a second";
    }
}

TEST_F(SpeakingDictation, F5SaysThePartAgainAsOftenAsAskedWithoutChangingTheResult) {
    // The first entry is split around F5 to show that the key neither ends nor alters what has
    // been typed: "Tim" and the rest still join into the right part. Entry 2 lacks the comma, so
    // entry 3 is the second try at the same part and entry 4 belongs to the third part.
    DictationSpeech = "ja";
    // The second part wrong at first: F5 while it is typed again.
    desk.pupil.plan = test::plan_of({{{Ask::Entry, 1}, {"F5", "Tim", "F5", "F5", " ruft: \"Komm mit!\"", "Enter"}},
                                     {{Ask::Entry, 2}, {"Wir gehen weil es regnet.", "Enter"}},
                                     {{Ask::Entry, 3}, {"F5", kParts[1], "Enter"}},
                                     {{Ask::Entry, 4}, {"F5", kParts[2], "Enter"}}});
    ASSERT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    std::vector<std::pair<Kind, std::string>> seen;
    for (const Step& step : steps()) seen.emplace_back(step.kind, cp437::to_utf8(step.text));
    // Part 1 is spoken once and repeated three times. Part 2 has a single Speak although it is
    // typed twice: going back to the entry after an error does not read it out again, only F5
    // does.
    const std::vector<std::pair<Kind, std::string>> expected = {
        {Kind::Speak, kSaid[0]}, {Kind::Repeat, kSaid[0]}, {Kind::Repeat, kSaid[0]}, {Kind::Repeat, kSaid[0]},
        {Kind::Speak, kSaid[1]}, {Kind::Repeat, kSaid[1]}, {Kind::Speak, kSaid[2]}, {Kind::Repeat, kSaid[2]},
        // Typed while the last repeat was still said: the score window is read, not heard.
        {Kind::Stop, ""}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(desk.error_list(), test::cp("1   \r\nWir gehen, weil es regnet.|")) << "only the wrong part";
    // One of the three parts had an error, which leaves two for the log, however often F5 was
    // pressed.
    EXPECT_NE(desk.log().find("2 von 3"), std::string::npos) << desk.log();
    ASSERT_FALSE(entry_hints.empty());
    EXPECT_EQ(entry_hints[0], test::cp("[ENTER] für weiter - [F5] noch mal hören - [ESC] Abbruch"));
}

TEST_F(SpeakingDictation, WithoutSpeechF5DoesNothingAndTheHintNamesNoF5) {
    // DictationSpeech stays empty, so the run is silent. Only the first entry is scripted; F5
    // comes before any text, where a stray character would make the entry wrong and show up in the
    // error list.
    desk.pupil.plan = test::plan_of({{{Ask::Entry, 1}, {"F5", kParts[0], "Enter"}}});
    ASSERT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    EXPECT_TRUE(steps().empty());
    EXPECT_EQ(desk.error_list(), "0   ") << "F5 typed nothing into the entry";
    ASSERT_FALSE(entry_hints.empty());
    EXPECT_EQ(entry_hints[0], test::cp("[ENTER] für weiter - [ESC] bricht Diktat ab"));
}

TEST_F(SpeakingDictation, EscapeCutsTheSpeechOffAndNoAgainSaysThePartAnew) {
    DictationSpeech = "ja";
    // Answering "n" to the first confirmation returns to the same part, which is read out from its
    // start as a Speak, not a Repeat. Answering "j" to the second ends the dictation.
    desk.pupil.plan = test::plan_of({{{Ask::Entry, 1}, {"F5", "ESC"}},
                                     {{Ask::Confirm, 1}, {"n"}},
                                     {{Ask::Entry, 2}, {"F5", "ESC"}},
                                     {{Ask::Confirm, 2}, {"j"}}});
    ASSERT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    std::vector<Kind> kinds;
    for (const Step& step : steps()) kinds.push_back(step.kind);
    // Each Escape adds a Stop because the repeat is still being said at that moment. Both rounds
    // therefore leave the same three steps.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Speak, Kind::Repeat, Kind::Stop, Kind::Speak, Kind::Repeat, Kind::Stop}));
    EXPECT_EQ(said(Kind::Speak), (std::vector<std::string>{kSaid[0], kSaid[0]}));
}

// A computer that cannot speak: the parts are shown as with "nein", the
// first dictation of a login says why on the hint line and on standard
// error, the pupil's log hears nothing of it, and nothing waits.
TEST_F(SpeakingDictation, WithoutADeviceTheDictationRunsShownAndSaysWhyOncePerLogin) {
    // Stands in for the desk's pupil and notes the hint line at every letter wait, that is, while
    // a part is being shown. This needs letters on the screen, so an empty list would mean the
    // parts were not displayed.
    struct NoDevice : test::DictationPupil {
        std::vector<std::string> reading_hints;
        void wait(double seconds) override {
            if (seconds == 0.2) reading_hints.push_back(test::trimmed_bytes(test::screen_bytes(25, 1, 62)));
            DictationPupil::wait(seconds);
        }
    } pupil;
    pupil.speak_nothing("kein Tongerät gefunden"_cp);
    platform::install_backend(&pupil);
    DictationSpeech = test::cp("hören");
    type_the_parts();
    // type_the_parts fills the plan of the desk's pupil, but the installed backend is this one, so
    // the plan has to be copied over.
    pupil.plan = desk.pupil.plan;
    for (int run = 1; run <= 2; ++run) {
        pupil.reading_hints.clear();
        ASSERT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
        EXPECT_EQ(pupil.parts_read, kParts);
        // The list grows from run to run; emptying it lets the second run be compared with the
        // same three parts.
        pupil.parts_read.clear();
        ASSERT_FALSE(pupil.reading_hints.empty());
        // The first letter of the first part carries the reason in run 1 only. The last letter of
        // the last part must show the plain hint in both runs.
        EXPECT_EQ(pupil.reading_hints.front(),
                  run == 1 ? "Bitte lesen! - Kein Vorlesen: kein Tongerät gefunden"_cp : "Bitte lesen!")
            << "run " << run;
        EXPECT_EQ(pupil.reading_hints.back(), "Bitte lesen!") << "the note stands at the first part only";
    }
    EXPECT_TRUE(pupil.speech().empty());
    // Counted after both runs, so a second report in run 2 would make it two.
    ASSERT_EQ(pupil.reported_lines().size(), 1u) << "once per login";
    EXPECT_EQ(pupil.reported_lines()[0], "TIMBO: Das Diktat wird nicht vorgelesen: kein Tongerät gefunden"_cp);
    EXPECT_EQ(desk.log().find("Tongerät"_cp), std::string::npos) << desk.log();
    EXPECT_EQ(desk.log().find("Vorlesen"), std::string::npos) << desk.log();

    desk.scenario.run(start_login_period);  // a new login is told again
    // The text is looked up through ClassFolder, so the folder is set again before the module runs
    // under the new login.
    ClassFolder = "Klasse2";
    ASSERT_EQ(desk.run(run_dictation_module), test::Ending::Finished);
    // The list was not emptied: one line from the first login and one from the second.
    EXPECT_EQ(pupil.reported_lines().size(), 2u);
}

TEST_F(SpeakingDictation, TheErrorListDrillSpeaksItsEntriesAtTheSlowestClassSpeed) {
    test::DictationDesk drill("2   \r\nWir gehen, weil es regnet.|\r\nBist du da?|");
    DictationSpeech = "ja";
    // A dictation of class 4 would be spoken at 150 words per minute. The drill ignores the folder
    // and keeps to 110, as its entries may come from any class.
    ClassFolder = "Klasse4";
    ASSERT_EQ(drill.run(run_error_list), test::Ending::Finished);
    std::vector<std::string> spoken;
    for (const Step& step : drill.pupil.speech()) {
        EXPECT_EQ(step.words_per_minute, 110);
        spoken.push_back(cp437::to_utf8(step.text));
    }
    EXPECT_EQ(spoken, (std::vector<std::string>{kSaid[1], kSaid[2]}));
    // Both entries were typed right, so the count of 2 falls to 0 and the list holds no parts.
    EXPECT_EQ(drill.error_list(), "0   ");
}

TEST_F(SpeakingDictation, TheSpeedFollowsTheClassFolderOrTheSetting) {
    // Without a setting the folder decides: 130 for class 3, 150 for class 4. The setting 95
    // overrides the 150, and 1000 is held down to kFastestSpeech.
    for (const auto& [folder, setting, rate] : std::vector<std::tuple<std::string, std::string, int>>{
             {"Klasse3", "", 130}, {"Klasse4", "", 150}, {"Klasse4", "95", 95}, {"Klasse2", "1000", kFastestSpeech}}) {
        test::DictationDesk fresh;
        // substr(6) takes the digit after "Klasse", so "Klasse3" puts the text into KLASSE3, where
        // the module will look for it.
        fresh.scenario.write("projekte/KL2A/KLASSE" + folder.substr(6) + "/TEST.DIK", test::cp(kText));
        ClassFolder = folder;
        DictationSpeech = "ja";
        SpeechRate = setting;
        // Leaving at the first entry is enough, since the rate can be read from the first spoken
        // step.
        fresh.pupil.plan = test::plan_of({{{Ask::Entry, 1}, {"ESC"}}, {{Ask::Confirm, 1}, {"j"}}});
        ASSERT_EQ(fresh.run(run_dictation_module), test::Ending::Finished);
        ASSERT_FALSE(fresh.pupil.speech().empty());
        EXPECT_EQ(fresh.pupil.speech()[0].words_per_minute, rate) << folder << " " << setting;
    }
}

// A dictation continued from its bookmark takes the class from the folder
// the bookmark names, and says the parts from the one after the place kept.
TEST_F(SpeakingDictation, AContinuedDictationSpeaksAtItsClassSpeedFromItsPlace) {
    desk.scenario.write("projekte/KL2A/KLASSE4/TEST.DIK", test::cp(kText));
    // The bookmark holds the folder, the file name and the number of the last part done, each
    // closed by a bar. With 1 stored, the dictation resumes at part 2, so kSaid[0] must not be
    // heard.
    desk.scenario.write(test::DictationDesk::kPupils + "ANNA.dab", "\\projekte\\KL2A\\Klasse4\\|TEST.DIK| 1|");
    BookmarkPath = PupilFolder + "ANNA.dab";
    BookmarkExists = 1;
    DictationSpeech = "ja";
    ASSERT_EQ(desk.run(continue_dictation), test::Ending::Finished);
    std::vector<std::string> spoken;
    for (const Step& step : steps()) {
        EXPECT_EQ(step.words_per_minute, 150) << "class 4";
        spoken.push_back(cp437::to_utf8(step.text));
    }
    EXPECT_EQ(spoken, (std::vector<std::string>{kSaid[1], kSaid[2]}));
}

}  // namespace
