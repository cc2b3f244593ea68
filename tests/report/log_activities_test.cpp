// Reading a log back as activities: records as the program's own writer
// lays them out (log_record_text), in the orders the modules write them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "pupils/log_writer.h"
#include "report/log_activities.h"
#include "report/report_cells.h"

namespace {

// The columns come from the program's own writer, so a change to its layout reaches these tests as
// well. The line end is added here, which lets a test cut a record short or leave its end off.
std::string rec(const std::string& time, const std::string& location, const std::string& text) {
    return log_record_text(time, location, text) + "\r\n";
}
// Date and blanks take 12 characters, so the cut at 75 leaves 63 equals signs; with its line end
// the line has 77 bytes. The piece sizes around 77 further down rest on this length.
std::string login(const std::string& date) { return (date + "  " + std::string(75, '=')).substr(0, 75) + "\r\n"; }

// What a row of the report shows of an activity, compactly.
std::string summary(const Activity& a) {
    // The cells are date, start-end, name, subject, text, right of total, percent, grade, errors
    // and remarks, with a bar between them. Empty cells keep their bars, so "Rechnen||76 von 81"
    // says that the drill has no text of its own, and a value that lands in the wrong cell fails
    // the comparison.
    std::string row;
    for (std::string_view cell : {a.date, std::string_view("|"), a.start, std::string_view("-"), a.end, std::string_view("|")}) row += cell;
    return row + activity_name(a) + "|" + std::string(a.subject) + "|" + std::string(a.text) + "|" + right_of_total(a) + "|" +
           count_text(a.percent) + "|" + std::string(a.grade) + "|" + count_text(a.errors) + "|" + remarks_text(a);
}

// One log and the rows it must give. The rows stand in the order in which the activities start,
// not in which they end: in the case with the guest, the drill that ends at 10:05:30 comes before
// the cloze text that ends at 10:05:20.
struct Case {
    std::string name;
    // Without a login line before its records, an activity has an empty date, so its expected row
    // begins with a bar.
    std::string log;
    std::vector<std::string> activities;
};

// Values a log does not state are expected to be derived. A drill closed with 2 of 81 wrong and no
// graded record gives 79 of 81 and 97 percent, rounded down from 97.5. A dictation with 11 of 12
// right gives 1 error. A cloze text with 8 gaps counts its first evaluation: 3 errors give 5 of 8
// and 62 percent, whatever later passes say. A percentage that is logged stays as it is.
TEST(LogActivities, EachModulesRecordsBecomeOneActivity) {
    // Log text is in CP437, so the name is converted once and used for the records and the
    // expected rows alike. Other expected texts with umlauts need _cp too, or their bytes would
    // differ from those read back.
    const std::string cloze = "Lückentext"_cp;
    // An activity ends at the time of its own last record, not at the start of the next one: a
    // drill with nothing but its start at 10:07:00 runs from 10:07:00 to 10:07:00. Whether a login
    // line lies between two starts of the same drill matters as well. With one, the first drill
    // was broken off and the second keeps its result; without one, the two overlap and neither
    // gets a result.
    const std::vector<Case> cases = {
        {"drill with its grade and its end",
         login("12-21-2026") + rec("10:00:00", "Einmaleins", "Beginn") + rec("10:05:10", "Einmaleins", " 76 von 81 richtig :  93% -> Sehr gut") +
             rec("10:05:10", "Einmaleins", "Beendet -  5 von  81 falsch"),
         {"12-21-2026|10:00:00-10:05:10|Einmaleins|Rechnen||76 von 81|93|Sehr gut|5|"}},
        {"more wrong first answers than tasks: a negative count stays as logged",
         rec("09:00:00", "Einmaleins", "Beginn") + rec("09:01:00", "Einmaleins", "Abbruch bei 12 von 81 Aufgaben") +
             rec("09:01:00", "Einmaleins", "-3 von 12 richtig :  0% -> ungenügend"_cp) +
             rec("09:01:00", "Einmaleins", "Beendet -  15 von  12 falsch"),
         {"|09:00:00-09:01:00|Einmaleins|Rechnen||-3 von 12|0|ungenügend|15|Abbruch bei 12 von 81 Aufgaben"_cp}},
        {"dictation stopped, with a pause inside; a drill after it closes it",
         rec("10:00:00", "Diktat Klasse3", "HERBST.DIK Beginn") + rec("10:04:00", "Diktat Klasse3", "Pause von 2: 5 min:sek beendet") +
             rec("10:06:00", "Diktat Klasse3", "Abbruch bei Teil 2 von 8 Teilen") + rec("10:07:00", "Plus 1-stellig", "Beginn"),
         {"|10:00:00-10:06:00|Diktat Klasse3|Diktat|HERBST.DIK|||||Abbruch bei Teil 2 von 8 Teilen; 1 Pause, 2:05",
          "|10:07:00-10:07:00|Plus 1-stellig|Rechnen||||||abgebrochen (Programm beendet)"}},
        {"continued dictation keeps its file name and where it went on",
         rec("11:00:00", "Weiterschreiben", "\\projekte\\KL2A\\Klasse2\\KATZE.DIK - Pos: 3") +
             rec("11:03:00", "Weiterschreiben", " 11 von 12 richtig :  91% -> gut"),
         {"|11:00:00-11:03:00|Weiterschreiben|Diktat|KATZE.DIK|11 von 12|91|gut|1|weiter nach Teil 3"}},
        {"cloze text: gaps right at the first pass, before any help; what the help left is a remark",
         rec("12:00:00", cloze, "ZOO.LUE Beginn ( 8 - Lücken )"_cp) + rec("12:02:00", cloze, "1. Durchlauf 3 Fehler") +
             rec("12:02:30", cloze, "1. Durchlauf 2 Fehler") + rec("12:03:00", cloze, "2. Durchlauf 1 Fehler") +
             rec("12:04:00", cloze, "Beendet mit 0 Fehlern"),
         {"|12:00:00-12:04:00|" + cloze + "|" + "Lückentexte"_cp + "|ZOO.LUE|5 von 8|62||3|nach Hilfe: 0 Fehler"}},
        {"cloze text ended at once: its one evaluation is the result; one error is \"1 Fehler\"",
         rec("12:00:00", cloze, "ZOO.LUE Beginn ( 8 - Lücken )"_cp) + rec("12:01:00", cloze, "Beendet mit 8 Fehlern") +
             rec("12:02:00", cloze, "ZOO.LUE Beginn ( 8 - Lücken )"_cp) + rec("12:03:00", cloze, "Beendet mit 1 Fehler"),
         {"|12:00:00-12:01:00|" + cloze + "|" + "Lückentexte"_cp + "|ZOO.LUE|0 von 8|0||8|",
          "|12:02:00-12:03:00|" + cloze + "|" + "Lückentexte"_cp + "|ZOO.LUE|7 von 8|87||1|"}},
        {"an older start record counting fewer than the errors: none right, not fewer",
         rec("12:00:00", cloze, "ZOO.LUE Beginn ( 2 - Lücken )"_cp) + rec("12:01:00", cloze, "2. Durchlauf 5 Fehler") +
             rec("12:02:00", cloze, "Beendet mit 0 Fehlern"),
         {"|12:00:00-12:02:00|" + cloze + "|" + "Lückentexte"_cp + "|ZOO.LUE|0 von 2|0||5|nach Hilfe: 0 Fehler"}},
        {"cloze text whose window was closed after the first pass: its result, and that it ended there",
         rec("12:00:00", cloze, "ZOO.LUE Beginn ( 8 - Lücken )"_cp) + rec("12:02:00", cloze, "1. Durchlauf 1 Fehler"),
         {"|12:00:00-12:02:00|" + cloze + "|" + "Lückentexte"_cp + "|ZOO.LUE|7 von 8|87||1|abgebrochen (Programm beendet)"}},
        {"short runs: a dictation's result without a grade, an older drill's from its closing record",
         rec("10:00:00", "Diktat Klasse2", "MAUS.DIK Beginn") + rec("10:03:00", "Diktat Klasse2", " 4 von 5 richtig :  80%") +
             rec("10:04:00", "Plus 1-stellig", "Beginn") + rec("10:05:00", "Plus 1-stellig", "Beendet -  1 von  4 falsch") +
             rec("10:06:00", "Minus 1-stellig", "Beginn") + rec("10:06:10", "Minus 1-stellig", "Beendet -  0 von  1 falsch"),
         {"|10:00:00-10:03:00|Diktat Klasse2|Diktat|MAUS.DIK|4 von 5|80||1|", "|10:04:00-10:05:00|Plus 1-stellig|Rechnen||3 von 4|75||1|",
          "|10:06:00-10:06:10|Minus 1-stellig|Rechnen|||||0|"}},
        {"a drill, a dictation and a continued one the program's end broke off",
         rec("10:00:00", "Einmaleins", "Beginn") + rec("10:01:00", "Einmaleins", "Pause von 1: 0 min:sek beendet") +
             login("12-22-2026") + rec("11:00:00", "Diktat Klasse2", "MAUS.DIK Beginn") +
             rec("11:10:00", "Weiterschreiben", "\\projekte\\KL2A\\Klasse2\\KATZE.DIK - Pos: 3"),
         {"|10:00:00-10:01:00|Einmaleins|Rechnen||||||abgebrochen (Programm beendet); 1 Pause, 1:00",
          "12-22-2026|11:00:00-11:00:00|Diktat Klasse2|Diktat|MAUS.DIK|||||abgebrochen (Programm beendet)",
          "12-22-2026|11:10:00-11:10:00|Weiterschreiben|Diktat|KATZE.DIK|||||weiter nach Teil 3; abgebrochen (Programm beendet)"}},
        {"error list drill: what is left in the list",
         rec("13:00:00", "Fehlerliste", "Beginn") + rec("13:04:00", "Fehlerliste", "Beendet mit 4 Fehler"),
         {"|13:00:00-13:04:00|Fehlerliste|Diktat||||||Fehlerliste danach: 4 Einträge"_cp}},
        {"error list drill: one entry left, in the singular",
         rec("13:00:00", "Fehlerliste", "Beginn") + rec("13:04:00", "Fehlerliste", "Beendet mit 1 Fehler"),
         {"|13:00:00-13:04:00|Fehlerliste|Diktat||||||Fehlerliste danach: 1 Eintrag"}},
        {"pause at the menu is a row of its own; a later login line dates what follows",
         rec("08:00:00", "Menü"_cp, "Pause von 10: 0 min:sek beendet") + login("01-07-2027") + rec("08:30:00", "Minus 2-stellig", "Beginn"),
         {"|08:00:00-08:00:00|Pause (" + "Menü"_cp + ")|||||||1 Pause, 10:00", "01-07-2027|08:30:00-08:30:00|Minus 2-stellig|Rechnen||||||abgebrochen (Programm beendet)"}},
        {"a bookmark past the text's end is noted, not taken for a continued dictation",
         rec("11:00:00", "Weiterschreiben", "KATZE.DIK - Pos: 12 zu weit") +
             rec("11:05:00", "Weiterschreiben", "\\projekte\\KL2A\\Klasse2\\HUND.DIK - Pos: 2"),
         {"|11:00:00-11:00:00|Weiterschreiben|Diktat||||||KATZE.DIK - Pos: 12 zu weit",
          "|11:05:00-11:05:00|Weiterschreiben|Diktat|HUND.DIK|||||weiter nach Teil 2; abgebrochen (Programm beendet)"}},
        {"continuing and the error list offered at the login belong to the day of the date line after them",
         login("12-21-2026") + rec("10:00:00", "Plus 1-stellig", "Beginn") +
             rec("10:20:00", "Weiterschreiben", "\\projekte\\KL2A\\Klasse2\\KATZE.DIK - Pos: 3") +
             rec("10:21:00", "Weiterschreiben", "Abbruch bei Teil 4 von 8 Teilen") + rec("10:22:00", "", "Pause von 3: 0 min:sek beendet") +
             rec("10:23:00", "Fehlerliste", "Beginn") + rec("10:25:00", "Fehlerliste", "Beendet mit 0 Fehler") + login("12-22-2026") +
             rec("10:30:00", "Einmaleins", "Beginn"),
         {"12-21-2026|10:00:00-10:00:00|Plus 1-stellig|Rechnen||||||abgebrochen (Programm beendet)",
          "12-22-2026|10:20:00-10:21:00|Weiterschreiben|Diktat|KATZE.DIK|||||weiter nach Teil 3; Abbruch bei Teil 4 von 8 Teilen",
          "12-22-2026|10:22:00-10:22:00|Pause|||||||1 Pause, 3:00",
          "12-22-2026|10:23:00-10:25:00|Fehlerliste|Diktat||||||Fehlerliste danach: 0 Einträge"_cp,
          "12-22-2026|10:30:00-10:30:00|Einmaleins|Rechnen||||||abgebrochen (Programm beendet)"}},
        {"the date line first, as the program writes it now: the offers after it are of its day, not the next one's",
         login("12-21-2026") + rec("10:20:00", "Weiterschreiben", "\\projekte\\KL2A\\Klasse2\\KATZE.DIK - Pos: 3") +
             rec("10:21:00", "Weiterschreiben", "Abbruch bei Teil 4 von 8 Teilen") + rec("10:23:00", "Fehlerliste", "Beginn") +
             rec("10:25:00", "Fehlerliste", "Beendet mit 0 Fehler") + login("12-22-2026") +
             rec("10:30:00", "Fehlerliste", "Beginn") + rec("10:31:00", "Fehlerliste", "Beendet mit 0 Fehler"),
         {"12-21-2026|10:20:00-10:21:00|Weiterschreiben|Diktat|KATZE.DIK|||||weiter nach Teil 3; Abbruch bei Teil 4 von 8 Teilen",
          "12-21-2026|10:23:00-10:25:00|Fehlerliste|Diktat||||||Fehlerliste danach: 0 Einträge"_cp,
          "12-22-2026|10:30:00-10:31:00|Fehlerliste|Diktat||||||Fehlerliste danach: 0 Einträge"_cp}},
        {"an unusable bookmark is noted and ends there",
         rec("11:00:00", "Weiterschreiben", "\\projekte\\KL2A\\Klasse2\\KATZE.DIK zu weit: 12") +
             rec("11:00:00", "Weiterschreiben", "\\projekte\\KL2A\\Klasse2\\HUND.DIK kaputt") + rec("11:05:00", "Einmaleins", "Beginn"),
         {"|11:00:00-11:00:00|Weiterschreiben|Diktat||||||\\projekte\\KL2A\\Klasse2\\KATZE.DIK zu weit: 12",
          "|11:00:00-11:00:00|Weiterschreiben|Diktat||||||\\projekte\\KL2A\\Klasse2\\HUND.DIK kaputt",
          "|11:05:00-11:05:00|Einmaleins|Rechnen||||||abgebrochen (Programm beendet)"}},
        {"an error list before a date line and a clock that goes back after it: the day before",
         login("12-21-2026") + rec("10:00:00", "Fehlerliste", "Beginn") + rec("10:05:00", "Fehlerliste", "Beendet mit 2 Fehler") +
             login("12-22-2026") + rec("08:00:00", "Einmaleins", "Beginn"),
         {"12-21-2026|10:00:00-10:05:00|Fehlerliste|Diktat||||||Fehlerliste danach: 2 Einträge"_cp,
          "12-22-2026|08:00:00-08:00:00|Einmaleins|Rechnen||||||abgebrochen (Programm beendet)"}},
        {"a date line closes a dictation that logs no end: a pause in the next day's chooser is not in it",
         login("12-21-2026") + rec("10:00:00", "Diktat Klasse2", "KATZE.DIK Beginn") + login("12-22-2026") +
             rec("09:00:00", "Diktat Klasse2", "Pause von 2: 0 min:sek beendet") + rec("09:01:00", "Diktat Klasse2", "HUND.DIK Beginn"),
         {"12-21-2026|10:00:00-10:00:00|Diktat Klasse2|Diktat|KATZE.DIK|||||abgebrochen (Programm beendet)",
          "12-22-2026|09:00:00-09:00:00|Pause (Diktat Klasse2)|||||||1 Pause, 2:00",
          "12-22-2026|09:01:00-09:01:00|Diktat Klasse2|Diktat|HUND.DIK|||||abgebrochen (Programm beendet)"}},
        {"the guest on two workstations: each record goes to the activity of its module",
         login("12-21-2026") + rec("10:00:00", "Einmaleins", "Beginn") + login("12-21-2026") +
             rec("10:01:00", cloze, "ZOO.LUE Beginn ( 8 - Lücken )"_cp) + rec("10:02:00", cloze, "1. Durchlauf 3 Fehler") +
             rec("10:05:10", "Einmaleins", " 76 von 81 richtig :  93% -> Sehr gut") + rec("10:05:20", cloze, "Beendet mit 1 Fehlern") +
             rec("10:05:30", "Einmaleins", "Beendet -  5 von  81 falsch"),
         {"12-21-2026|10:00:00-10:05:30|Einmaleins|Rechnen||76 von 81|93|Sehr gut|5|",
          "12-21-2026|10:01:00-10:05:20|" + cloze + "|" + "Lückentexte"_cp + "|ZOO.LUE|5 von 8|62||3|nach Hilfe: 1 Fehler"}},
        {"the same drill on two workstations at once: not separable, no result made up",
         rec("10:00:00", "Einmaleins", "Beginn") + rec("10:00:30", "Einmaleins", "Beginn") +
             rec("10:05:10", "Einmaleins", " 76 von 81 richtig :  93% -> Sehr gut") + rec("10:05:10", "Einmaleins", "Beendet -  5 von  81 falsch") +
             rec("10:06:10", "Einmaleins", " 81 von 81 richtig :  100% -> Sehr gut") + rec("10:06:10", "Einmaleins", "Beendet -  0 von  81 falsch") +
             rec("10:07:00", "Einmaleins", "Beginn") + rec("10:08:00", "Einmaleins", "Beendet -  0 von  81 falsch"),
         {"|10:00:00-10:05:10|Einmaleins|Rechnen||||||gleichzeitig an zwei Plätzen, nicht zu trennen"_cp,
          "|10:00:30-10:06:10|Einmaleins|Rechnen||||||gleichzeitig an zwei Plätzen, nicht zu trennen"_cp,
          "|10:07:00-10:08:00|Einmaleins|Rechnen||81 von 81|100||0|"}},
        {"a drill left without its end by a program that stopped: the same drill after the next login is whole",
         login("12-21-2026") + rec("10:00:00", "Einmaleins", "Beginn") + login("12-21-2026") + rec("10:10:00", "Einmaleins", "Beginn") +
             rec("10:15:00", "Einmaleins", "Beendet -  2 von  81 falsch"),
         {"12-21-2026|10:00:00-10:00:00|Einmaleins|Rechnen||||||abgebrochen (Programm beendet)",
          "12-21-2026|10:10:00-10:15:00|Einmaleins|Rechnen||79 von 81|97||2|"}},
        {"a result whose start was cut off still counts",
         rec("14:00:00", "Plus 2-stellig", " 30 von 34 richtig :  88% -> gut") + rec("14:00:00", "Plus 2-stellig", "Beendet -  4 von  34 falsch"),
         {"|14:00:00-14:00:00|Plus 2-stellig|Rechnen||30 von 34|88|gut|4|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PupilLog log = read_activities(c.log);
        // A record with an unexpected text is not a fault as long as its layout holds: the
        // bookmark ending in "kaputt" has to come back as a remark. The check does not stop the
        // case, so the rows are still compared and printed when it fails.
        EXPECT_TRUE(log.faults.empty());
        std::vector<std::string> got;
        for (const Activity& a : log.activities) got.push_back(summary(a));
        // Comparing the whole lists also catches a surplus row, a missing one or a wrong order,
        // which a row-by-row check up to the shorter length could miss.
        EXPECT_EQ(got, c.activities);
    }
}

// Damage must cost no more than the damaged line. The drill's start, result and end lie around and
// even inside the faulty lines, and they still have to form one complete activity.
TEST(LogActivities, BrokenLinesAreFaultsWithTheirNumbersAndTheRestIsRead) {
    const std::string begin = rec("10:00:00", "Einmaleins", "Beginn");
    const std::string graded = rec("10:05:00", "Einmaleins", " 81 von 81 richtig :  100% -> Sehr gut");
    // The first 20 bytes of a record without its line end, as if writing had stopped there.
    // Whatever is appended next continues the same line.
    const std::string torn = graded.substr(0, 20);
    const std::string log = login("12-21-2026") + begin + torn + graded + "kein Eintrag\r\n" +
                            std::string(75, 'x') + "\r\n" + rec("10:05:00", "Einmaleins", "Beendet -  0 von  81 falsch") + torn;
    const PupilLog read = read_activities(log);
    // This has to stop the test on failure, because the lines below index the four faults
    // directly.
    ASSERT_EQ(read.faults.size(), 4u);
    EXPECT_EQ(read.faults[0].line, 3) << "a torn record ran into the next line, which is read";
    EXPECT_EQ(read.faults[1].line, 4);
    EXPECT_EQ(read.faults[2].line, 5);
    EXPECT_EQ(read.faults[3].line, 7) << "the last line has no line end";
    ASSERT_EQ(read.activities.size(), 1u);
    EXPECT_EQ(summary(read.activities[0]), "12-21-2026|10:00:00-10:05:00|Einmaleins|Rechnen||81 von 81|100|Sehr gut|0|");
}

// A log read in pieces of any size, a line or its line end split between
// two, reads as the log read whole: the same activities, faults and lines.
TEST(LogActivities, ALogReadInPiecesReadsAsTheLogReadWhole) {
    const std::string begin = rec("10:00:00", "Einmaleins", "Beginn");
    const std::string graded = rec("10:05:00", "Einmaleins", " 81 von 81 richtig :  100% -> Sehr gut");
    // Gathers what is hard to split: a torn record run into a whole one, a short line, an empty
    // line, a doubled carriage return and a last line without an end. The 74 x and the first of
    // the two carriage returns make 75 bytes before the real line end, so a reader that drops both
    // would see another length than one that drops a single one.
    const std::string log = login("12-21-2026") + begin + graded.substr(0, 20) + graded + "kurz\r\n" + "\r\n" +
                            std::string(74, 'x') + "\r\r\n" + rec("10:05:00", "Einmaleins", "Beendet -  0 von  81 falsch") +
                            login("12-22-2026") + rec("11:00:00", "Lückentext"_cp, "ZOO.LUE Beginn ( 8 - Lücken )"_cp) +
                            rec("11:04:00", "Lückentext"_cp, "1. Durchlauf 2 Fehler") + rec("11:05:00", "Lückentext"_cp, "Beendet mit 1 Fehlern") +
                            rec("11:06:00", "Diktat Klasse2", "MAUS.DIK Beginn") + graded.substr(0, 30);
    // Faults are compared with their line numbers and wording, so a line counted twice or not at
    // all at a border between pieces shows up even when the activities agree.
    const auto read_of = [](const PupilLog& read) {
        std::vector<std::string> seen;
        for (const Activity& a : read.activities) seen.push_back(summary(a));
        for (const LogFault& f : read.faults) seen.push_back(std::to_string(f.line) + ": " + f.what);
        return seen;
    };
    const std::vector<std::string> whole = read_of(read_activities(log));
    // Without a lower bound, a reader that returned nothing would pass, since two empty lists are
    // equal for every piece size.
    ASSERT_GE(whole.size(), 8u);
    // Size 1 parts each carriage return from its line feed. With 76 the first piece ends between
    // the two bytes that close the login line, with 77 exactly behind that line, and with 78 one
    // byte into the next. 1000 hands over many lines at once.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{76}, std::size_t{77}, std::size_t{78},
                                    std::size_t{1000}}) {
        SCOPED_TRACE(piece);
        // A fresh result for each size keeps the activities of one round out of the next. It is
        // declared before the reading that is built on it and so outlives it.
        PupilLog read;
        LogReading reading(read, log.size());
        // Pieces must be fed in order and without gaps. The last one may be shorter, as substr
        // stops at the end of the log.
        for (std::size_t at = 0; at < log.size(); at += piece) reading.feed(std::string_view(log).substr(at, piece));
        // The log ends in the middle of a record, and a further piece could still have continued
        // that line. The result is therefore compared only after finish.
        reading.finish();
        EXPECT_EQ(read_of(read), whole);
    }
}

// The numbers of a record are read as the C library's sscanf reads them
// by the record's format: blanks anywhere a blank may stand (or none), a
// sign, numbers past a long's range, text after the last number ignored,
// a missing percent sign.
TEST(LogActivities, RecordNumbersAreReadAsSscanfReadsThem) {
    // A blank in an sscanf format matches any amount of white space, none included, so
    // "79von81richtig:97%" is read like the spaced form. "79 vom 81" fails at the "m" after one
    // number, and "richtig : x%" fails after two.
    const std::vector<std::string> results = {" 79 von 81 richtig :  97% -> Sehr gut", "79von81richtig:97%", "+79 von -81 richtig : -97 %",
                                              "79 von 81 richtig : 97", "99999999999999999999 von 81 richtig : 97%",
                                              "-99999999999999999999 von 3 richtig : 5% x", "79 von 81 richtig :97%% -> gut",
                                              "\t7 von\t8 richtig\t:\t87%", "79 vom 81 richtig : 97%", "7 von 8 richtig : x%"};
    for (const std::string& text : results) {
        SCOPED_TRACE(text);
        // used starts at 0 because sscanf writes it only if the match gets as far as %n.
        int x = -1, y = -1, z = -1, used = 0;
        // %n does not add to the returned count, so 3 alone does not prove that the percent sign
        // was there. "79 von 81 richtig : 97" returns 3 but leaves used at 0, and so counts as not
        // read.
        const bool read = std::sscanf(text.c_str(), "%d von %d richtig : %d%%%n", &x, &y, &z, &used) == 3 && used > 0;
        // The start record opens the drill that the tested text belongs to. There is thus one
        // activity to look at even when the text is not understood as a result.
        const PupilLog log = read_activities(rec("10:00:00", "Einmaleins", "Beginn") + rec("10:05:00", "Einmaleins", text));
        ASSERT_EQ(log.activities.size(), 1u);
        const Activity& a = log.activities[0];
        // A result is taken whole or not at all. For "7 von 8 richtig : x%" sscanf has already
        // stored 7 and 8, yet all three fields must still be -1.
        EXPECT_EQ((std::vector<int>{a.right, a.total, a.percent}), read ? (std::vector<int>{x, y, z}) : (std::vector<int>{-1, -1, -1}));
    }
    // The format has no blank before its colon, so "1 : 30" stops after the first number although
    // blanks are allowed elsewhere. "Pause von 2:" lacks the second number and is not read either.
    const std::vector<std::string> pauses = {"Pause von 1:30 min:sek beendet", "Pausevon1:30", "Pause von -1:+30 min", "Pause von 1 : 30",
                                             "Pause von 2:", "Pause  von  12:05 anders"};
    for (const std::string& text : pauses) {
        SCOPED_TRACE(text);
        int minutes = 0, seconds = 0;
        // Two numbers are enough here: text after them does not lower the count, so "12:05 anders"
        // is a pause, while a result also needs its percent sign.
        const bool read = std::sscanf(text.c_str(), "Pause von %d:%d min:sek beendet", &minutes, &seconds) == 2;
        const PupilLog log = read_activities(rec("10:00:00", "Einmaleins", "Beginn") + rec("10:05:00", "Einmaleins", text));
        ASSERT_EQ(log.activities.size(), 1u);
        EXPECT_EQ(log.activities[0].pauses, read ? 1 : 0);
        if (read) {
            // The signs are carried through the sum: "-1:+30" gives -60 + 30 = -30 seconds, and
            // "12:05" gives 725.
            EXPECT_EQ(log.activities[0].pause_seconds, 60L * minutes + seconds);
        }
    }
    // In "Beendet-2von81" the format's own hyphen uses up the one in the text, so the count is 2
    // and not -2.
    const std::vector<std::string> ends = {"Beendet -  2 von  81 falsch", "Beendet-2von81", "Beendet - +2 von 81", "Beendet - 2 vom 81 falsch",
                                           "Beendet mit 3 Fehlern", "Beendetmit3 Fehlern", "Beendet mit x Fehlern"};
    for (const std::string& text : ends) {
        SCOPED_TRACE(text);
        int x = -1, y = -1, errors = -1;
        // Both numbers are required. "Beendet - 2 vom 81 falsch" stores 2 in x but returns 1, and
        // the second format does not fit it, so errors stays -1.
        if (std::sscanf(text.c_str(), "Beendet - %d von %d falsch", &x, &y) == 2)
            errors = x;
        else if (std::sscanf(text.c_str(), "Beendet mit %d", &x) == 1)
            errors = x;
        // Both closing forms are tried inside a cloze text, although the cases above have the form
        // with the hyphen in drills only. The error count must therefore follow from the record's
        // text and not from the module that logged it.
        const PupilLog log = read_activities(rec("10:00:00", "Lückentext"_cp, "ZOO.LUE Beginn ( 8 - Lücken )"_cp) +
                                             rec("10:05:00", "Lückentext"_cp, text));
        ASSERT_EQ(log.activities.size(), 1u);
        // -1 stands for no count at all and differs from the 0 of a faultless run, so an
        // unreadable closing record must not pass for one.
        EXPECT_EQ(log.activities[0].errors, errors);
    }
}

}  // namespace
