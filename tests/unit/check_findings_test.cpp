/*
 * Compares the reports on dictations, cloze texts, pupil and project lists and settings with the
 * text a user would read. Small cases pass bytes in memory through kind_of and check_text; the
 * others build a data folder on the disk and walk it with check_folder, or hand a single path to
 * check_file. Either way the results gather in a Findings object, whose sorted() list finding_line
 * turns into text, so an expected report fixes wording, line number and order together. The walks
 * also use roots held by the platform layer, so each check_folder here is followed by clear_roots.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "check/checked_file.h"
#include "check/findings.h"
#include "check/walk.h"
#include "platform/files.h"
#include "platform/private_folder.h"

namespace {

// Every finding of one file, one line each, as timbo-check prints them.
std::string findings_of(const std::string& name, const std::string& bytes) {
    // The name alone picks the kind of check through kind_of, so OHNE.DIK is read as a dictation
    // and timbo.cfg as settings. It is also what stands in front of each reported line.
    check::Findings findings;
    check::check_text(name, bytes, check::kind_of(name), findings);
    std::string text;
    // sorted() settles the order, so an expected text with several findings lists them in that
    // order and not in the order the checks ran.
    for (const check::Finding& f : findings.sorted()) text += check::finding_line(f) + "\n";
    return text;
}

std::string repeated(const std::string& piece, int n) {
    std::string text;
    for (int k = 0; k < n; ++k) text += piece;
    return text;
}

// Lines of a list with entries P001.. after the guest.
std::string long_pupil_list(int entries) {
    std::string text = "Gast | Gastlogin |\r\n";
    for (int k = 1; k < entries; ++k) {
        // Adding 1000 and dropping the first digit pads to three places: k = 7 gives 1007 and then
        // 007. The names stay distinct up to k = 999; at 1000 the digits would start again with
        // 000. P and three digits keep within the eight characters a name may have.
        const std::string number = std::to_string(1000 + k).substr(1);
        text += "P" + number + " | Kind " + number + " |\r\n";
    }
    return text;
}

// A configuration as delivered, with the values of positions 1 to 8.
std::string config(const std::vector<std::string>& values) {
    const char* names[] = {"1 Weitermachen", "2 Fehlerliste", "3 Servicenummer", "4 Farben",
                           "5 Pause",        "6 Netzwerk",    "7 Diktat vorlesen", "8 Sprechtempo"};
    std::string text = "# Einstellungen\r\n";
    for (std::size_t k = 0; k < values.size(); ++k) text += std::string(names[k]) + " | " + values[k] + " |\r\n";
    return text;
}
// The baseline for the settings cases: unchanged it gives no finding, so what is reported comes
// from the value a case replaces. The empty sixth value means no shared folder, so a walk stays
// with the projects of the folder it was given; the empty eighth leaves the speed to the class.
const std::vector<std::string> kGoodConfig = {"ja", "ja", "4711", "normal", "120", "", "nein", ""};
std::vector<std::string> good_config_with(std::size_t position, const std::string& value) {
    std::vector<std::string> values = kGoodConfig;
    values[position - 1] = value;
    return values;
}

struct Case {
    const char* what;
    std::string name;
    // A std::string, because some rows hold null bytes. Those are built with an explicit length,
    // 14 for the renamed executable, where a plain literal would end at its first null byte. Hex
    // escapes fix the encoding of high bytes, and a literal is split where the next letter is
    // itself a hex digit, as in "\xdf" "e", or the escape would swallow it.
    std::string bytes;
    std::string expected;  // every finding, one line each; "" for none
};

// One small faulty file per finding, with its line and message; a file
// just within a limit beside the one that breaks it.
TEST(CheckFindings, EachFaultAtItsLine) {
    // The message is cut in two around the sign it names. The row with UTF-8 quotes needs it
    // twice, for the opening and the closing quote on the same line.
    const std::string sign = "Das Zeichen „";
    const std::string not_in_program = "“ gibt es im Zeichensatz des Programms nicht; es erscheint als „?“. Bitte ersetzen (zum Beispiel „ “ durch \", – durch -).";
    // A screen line runs from column 3 to 77, 75 columns. Parts of 40 and 34 letters with one
    // column between them fill it (40 + 1 + 34); one letter more reaches column 78. A cloze line
    // counts the answer in place of @01, so 34 letters after 40 and a blank pass, while 35 make
    // 76. In the encoding rows 0x94 is ö in CP437 and 0xFC is ü in the Windows code page, so a
    // file with both is mixed; 0xE9 is not converted and therefore shows as the CP437 sign Θ.
    const Case cases[] = {
        // Dictations.
        {"no bar", "OHNE.DIK", "#Ohne Teile\r\nDer Hund bellt.\r\n",
         "OHNE.DIK:2: Fehler: Kein „|“ im Text: das Diktat hat keine Teile. Jeder Teil endet mit „|“, zum Beispiel: Der Hund bellt.|Die Katze miaut.|\n"},
        {"five bytes", "KURZ.DIK", "Hund|",
         "KURZ.DIK:1: Fehler: Die Datei hat höchstens 5 Bytes: das Programm lädt sie nicht und zeigt statt des Diktats eine Meldung.\n"},
        {"description of 50", "BESCHR.DIK", "#" + std::string(50, 'b') + "\r\nEins.|\r\n", ""},
        {"description of 51", "BESCHR.LUE", "#" + std::string(51, 'b') + "\r\nDer @01.\r\n@01|@a|\r\n",
         "BESCHR.LUE:1: Hinweis: Die Beschreibung hat 51 Zeichen; die Auswahl zeigt nur die ersten 50.\n"},
        {"part of 74", "LANG.DIK", "#Lang\r\nKurz.|\r\n" + std::string(74, 'a') + "|\r\n", ""},
        {"part of 75", "LANG.DIK", "#Lang\r\nKurz.|\r\n" + std::string(75, 'a') + "|\r\n",
         "LANG.DIK:3: Fehler: Der Teil „" + std::string(30, 'a') + "…“ hat 75 Zeichen; das Eingabefeld fasst höchstens 74. Bitte mit „|“ teilen.\n"},
        {"line up to column 77", "BREIT.DIK", std::string(40, 'a') + "|" + std::string(34, 'b') + "|\r\n", ""},
        {"line up to column 78", "BREIT.DIK", std::string(40, 'a') + "|" + std::string(35, 'b') + "|\r\n",
         "BREIT.DIK:1: Fehler: Die Bildschirmzeile wird mit dem Teil „" + std::string(30, 'b') +
             "…“ zu breit: sie würde bis Spalte 78 reichen, Platz ist von Spalte 3 bis 77. Das Programm setzt den Teil in die nächste Zeile; ein Zeilenumbruch nach dem „|“ davor zeigt das im Text.\n"},
        {"empty part", "LEER.DIK", "Eins.|\r\nZwei.||Drei.|\r\n",
         "LEER.DIK:2: Fehler: Leerer Teil: zwischen zwei „|“ steht nichts. Das Programm überspringt ihn; ist ein Text vergessen worden?\n"},
        {"line break before the bar", "UMBRUCH.DIK", "Eins.|Zwei.\r\n|Drei.|\r\n",
         "UMBRUCH.DIK:1: Fehler: Der Zeilenumbruch steht vor dem „|“: so kann der Teil „Zwei.“ nie richtig getippt werden. Das „|“ gehört ans Ende der Zeile, vor den Umbruch.\n"},
        {"100 parts, six screens", "VIEL.DIK", repeated("a|\r\n", 100),
         "VIEL.DIK:55: Hinweis: Das Diktat füllt den Schreibbereich (Zeile 3 bis 20) 6-mal; der Bildschirm wird dabei 5-mal geleert. Ein kürzerer Text ist für die Kinder übersichtlicher.\n"
         "VIEL.DIK:100: Hinweis: Das Diktat hat 100 Teile, mehr als 99: das ist sehr lang; besser auf zwei Dateien verteilen.\n"},
        {"two screens", "ZWEI.DIK", repeated("a|\r\n", 54), ""},
        {"tab", "TAB.DIK", "Eins.|\r\nDer\tHund.|\r\n",
         "TAB.DIK:2: Fehler: Ein Tabulator steht im Text; das Programm zeigt ihn als Sonderzeichen, eintippen kann ihn niemand. Bitte durch Leerzeichen ersetzen.\n"},
        {"UTF-8 quotes", "ZITAT.DIK", "Schön.|\nEr sagt: „Hallo!“|\n",
         "ZITAT.DIK:2: Fehler: " + sign + "„" + not_in_program + "\nZITAT.DIK:2: Fehler: " + sign + "“" + not_in_program + "\n"},
        {"UTF-8 umlauts", "UTF.DIK", "Schön grün.|\n", ""},
        {"CP437 and Windows letters", "MIX.DIK", "Sch\x94n.|\r\nGr\xfcn.|\r\n",
         "MIX.DIK:2: Hinweis: Die Datei mischt Umlaute im DOS-Zeichensatz (CP437) und im Windows-Zeichensatz; die Windows-Umlaute werden umgewandelt, Zeichen wie ─ ▄ ▀ aus CP437 werden dabei zu Umlauten. Bitte in einem Zeichensatz speichern.\n"},
        {"UTF-8 and Windows letters", "HALB.DIK", "Sch\xc3\xb6n.|\r\nGr\xfcn.|\r\n",
         "HALB.DIK:1: Hinweis: Die Datei ist teils UTF-8, teils in einem anderen Zeichensatz gespeichert; sie wird im Windows-Zeichensatz gelesen, die UTF-8-Umlaute erscheinen dann falsch. Bitte in einem Zeichensatz speichern.\n"
         "HALB.DIK:1: Fehler: Im Teil „Sch├╢n.“ steht „├“: dieses Zeichen nimmt das Eingabefeld nicht an, so kann der Teil nie richtig getippt werden. Bitte ersetzen (zum Beispiel „°“ durch „Grad“).\n"},
        {"no letters to tell", "WAS.DIK", "Eins.|\r\nEins \x96 zwei.|\r\n",
         "WAS.DIK:2: Hinweis: Der Zeichensatz der Datei ist nicht zu erkennen (keine Umlaute, aber Sonderzeichen); sie wird im DOS-Zeichensatz (CP437) gezeigt. Bitte prüfen, ob die Sonderzeichen stimmen.\n"},
        {"Windows letters", "WIN.DIK", "Sch\xf6n gr\xfcn.|\r\n", ""},
        {"blanks at the start of a line", "EINZUG.DIK", "Eins.|\r\n  Zwei.|\r\n",
         "EINZUG.DIK:2: Fehler: Die Zeile beginnt mit Leerzeichen vor „Zwei.“: so kann der Teil nie richtig getippt werden. Bitte die Leerzeichen am Zeilenanfang entfernen.\n"},
        {"text after the last bar", "REST.DIK", "Eins.|\r\nZwei.\r\n",
         "REST.DIK:2: Fehler: Nach dem letzten „|“ steht noch „Zwei.“: das Programm liest es nicht, das Diktat endet vorher. Jeder Teil endet mit „|“.\n"},
        {"a sign the entry field does not take", "GRAD.DIK", "Warm.|\nEs ist 5 °C kalt.|\n",
         "GRAD.DIK:2: Fehler: Im Teil „Es ist 5 °C kalt.“ steht „°“: dieses Zeichen nimmt das Eingabefeld nicht an, so kann der Teil nie richtig getippt werden. Bitte ersetzen (zum Beispiel „°“ durch „Grad“).\n"},
        {"Windows letters and an accent", "CAFE.DIK", "Sch\xf6n.|\r\nIm Caf\xe9.|\r\n",
         "CAFE.DIK:2: Hinweis: Die Datei ist im Windows-Zeichensatz gespeichert; umgewandelt werden nur die Umlaute und ß. Ein anderes Sonderzeichen erscheint hier als „Θ“. Bitte ersetzen oder die Datei als UTF-8 speichern.\n"
         "CAFE.DIK:2: Fehler: Im Teil „Im CafΘ.“ steht „Θ“: dieses Zeichen nimmt das Eingabefeld nicht an, so kann der Teil nie richtig getippt werden. Bitte ersetzen (zum Beispiel „°“ durch „Grad“).\n"},
        {"Windows description, UTF-8 text", "ZWEIERLEI.DIK", "#Gr\xf6\xdf" "e\r\nGrün.|\r\nEr sagt: „Hallo!“|\r\n",
         "ZWEIERLEI.DIK:3: Fehler: " + sign + "„" + not_in_program + "\nZWEIERLEI.DIK:3: Fehler: " + sign + "“" + not_in_program + "\n"},
        {"byte order mark before the description", "BOM.DIK", "\xEF\xBB\xBF#Grün\r\nSchön.|\r\n", ""},
        {"byte order mark, then a fault on line 3", "BOM2.DIK", "\xEF\xBB\xBF#Grün\r\nSchön.|\r\n|\r\n",
         "BOM2.DIK:3: Fehler: Leerer Teil: zwischen zwei „|“ steht nichts. Das Programm überspringt ihn; ist ein Text vergessen worden?\n"},
        {"an executable renamed", "PROG.DIK", std::string("MZ\x90\0\x03\0|\0\0|x|\r\n", 14),
         "PROG.DIK:1: Fehler: Die Datei ist keine Textdatei (ein Nullbyte oder mehr als ein Zehntel Steuerzeichen): das Programm weist sie zurück.\n"},
        // Cloze texts.
        {"no text", "PROG.LUE", std::string("MZ\x90\0\x03\0\0\0Text\r\n", 14),
         "PROG.LUE:1: Fehler: Die Datei ist keine Textdatei (ein Nullbyte oder mehr als ein Zehntel Steuerzeichen): das Programm weist sie zurück.\n"},
        {"number 51", "NUMMER.LUE", "Titel\r\nDer @51 bellt.\r\n@51|@Hund|\r\n",
         "NUMMER.LUE:3: Fehler: Lückennummer 51 - erlaubt sind 0 bis 50. Das Programm weist den ganzen Lückentext zurück.\n"},
        {"gap without definition", "OHNE.LUE", "#Tiere\r\nTitel\r\nDer @01 bellt, die ~02 miaut.\r\n@01|@Hund|Katze|\r\n",
         "OHNE.LUE:3: Fehler: Die Lücke ~02 hat keine Antwortzeile ~02|…|: so kann sie nie richtig sein. (Jedes @ und ~ im Text beginnt eine Lücke.)\n"},
        {"no right answer", "RICHTIG.LUE", "Titel\r\nDer @01 bellt.\r\n@01|Hund|Katze|\r\n",
         "RICHTIG.LUE:3: Fehler: @01 hat keine richtige Antwort: die richtige wird mit @ markiert, zum Beispiel @01|Katze|@Hund|Maus|\n"},
        {"the right mark alone", "RICHTIG.LUE", "Titel\r\nDer @01 bellt.\r\n@01|@|Hund|\r\n",
         "RICHTIG.LUE:3: Fehler: @01 hat keine richtige Antwort: die richtige wird mit @ markiert, zum Beispiel @01|Katze|@Hund|Maus|\n"},
        {"blank after the mark", "LEER.LUE", "Titel\r\nDer @01 bellt.\r\n@01|@ Hund|Katze|\r\n",
         "LEER.LUE:3: Fehler: Die richtige Antwort „@ Hund“ hat ein Leerzeichen nach dem @: so wird sie nie als richtig gewertet. Bitte das Leerzeichen entfernen.\n"},
        {"an answer after the last bar", "REST.LUE", "Titel\r\nDer @01.\r\n@01|@Hund|Katze\r\n",
         "REST.LUE:3: Fehler: Nach dem letzten „|“ steht noch „Katze“: das Programm liest es nicht. Jede Antwort endet mit „|“.\n"},
        {"free answer with its mark", "TILDE.LUE", "Titel\r\nDer ~01.\r\n~01|~Hund|\r\n",
         "TILDE.LUE:3: Fehler: Die Antwort „~Hund“ beginnt mit ~: das Lückenfeld ist dann ein Zeichen zu kurz, wer sie tippt, bekommt sie nie als richtig gewertet. Das ~ gehört nur vor die Nummer: ~01|Hund|\n"},
        {"no free answer can be typed", "GRAD.LUE", "Titel\r\nEs ist ~01.\r\n~01|5 °C|\r\n",
         "GRAD.LUE:3: Fehler: Die Antwort „5 °C“ enthält „°“, das das Eingabefeld nicht annimmt: so kann sie niemand eintippen. Die Lücke ~01 wird nie richtig.\n"},
        {"one free answer cannot be typed", "GRAD.LUE", "Titel\r\nEs ist ~01.\r\n~01|5 °C|5 Grad|\r\n",
         "GRAD.LUE:3: Hinweis: Die Antwort „5 °C“ enthält „°“, das das Eingabefeld nicht annimmt: so kann sie niemand eintippen.\n"},
        {"an empty free answer", "LEER.LUE", "Titel\r\nDie ~01 miaut.\r\n~01|Katze||\r\n",
         "LEER.LUE:3: Fehler: ~01 hat eine leere Antwort (||): wer nur ein Leerzeichen tippt, hat die Lücke richtig. Bitte die leere Antwort entfernen.\n"},
        {"an empty choice", "LEER.LUE", "Titel\r\nDer @01 bellt.\r\n@01|@Hund||Katze|\r\n",
         "LEER.LUE:3: Hinweis: @01 hat eine leere Auswahl (||): sie steht als leerer Platz in der Antwortleiste.\n"},
        {"unused definition", "UNUSED.LUE", "Titel\r\nDer @01 bellt.\r\n@01|@Hund|Katze|\r\n~07|miaut|\r\n",
         "UNUSED.LUE:4: Hinweis: Die Antwortzeile ~07 wird von keiner Lücke im Text benutzt.\n"},
        {"ten fields", "ZEHN.LUE", "Titel\r\nZahl @01.\r\n@01|@1|2|3|4|5|6|7|8|9|10|\r\n", ""},
        {"eleven fields", "ELF.LUE", "Titel\r\nZahl @01.\r\n@01|@1|2|3|4|5|6|7|8|9|10|11|\r\n",
         "ELF.LUE:3: Hinweis: @01 hat mehr als zehn Antworten; das Programm liest nur die ersten zehn.\n"},
        {"defined twice", "ZWEIMAL.LUE", "Titel\r\nDer @01.\r\n@01|@a|\r\n@01|@b|\r\n",
         "ZWEIMAL.LUE:4: Hinweis: @01 hat schon in Zeile 3 eine Antwortzeile; die Antworten dieser Zeile ersetzen die dortigen.\n"},
        {"laid out to column 77", "BREIT.LUE", "Titel\r\n" + std::string(40, 'x') + " @01\r\n@01|@" + std::string(34, 'y') + "|\r\n", ""},
        {"laid out to column 78", "BREIT.LUE", "Titel\r\n" + std::string(40, 'x') + " @01\r\n@01|@" + std::string(35, 'y') + "|\r\n",
         "BREIT.LUE:2: Fehler: Zeile mit Lücken ist 76 Spalten breit - erlaubt sind 75. Das Programm weist den ganzen Lückentext zurück.\n"},
        {"text line of 75", "ZEILE.LUE", "Titel @01\r\n" + std::string(75, 'x') + "\r\n@01|@a|\r\n", ""},
        {"text line of 76", "ZEILE.LUE", "Titel @01\r\n" + std::string(76, 'x') + "\r\n@01|@a|\r\n",
         "ZEILE.LUE:2: Fehler: Die Textzeile hat 76 Zeichen; das Programm zeigt nur die ersten 75. Bitte umbrechen.\n"},
        {"text line of 80", "ZEILE.LUE", "Titel @01\r\n" + std::string(80, 'x') + "\r\n@01|@a|\r\n",
         "ZEILE.LUE:2: Fehler: Die Textzeile hat 80 Zeichen; das Programm zeigt nur die ersten 75. Bitte umbrechen.\n"},
        {"100 lines", "HUNDERT.LUE", "Der @01.\r\n" + repeated("Zeile\r\n", 98) + "Zeile\r\n@01|@a|",
         "HUNDERT.LUE:100: Fehler: Mehr als 99 Textzeilen - erlaubt sind höchstens 99. Das Programm weist den ganzen Lückentext zurück.\n"},
        {"100 gaps", "LUECKEN.LUE", "Titel\r\n" + repeated(repeated("@01 ", 10) + "\r\n", 10) + "@01|@a|\r\n",
         "LUECKEN.LUE:11: Fehler: Mehr als 99 Lücken - erlaubt sind höchstens 99. Das Programm weist den ganzen Lückentext zurück.\n"},
        {"answer of 71", "ANTWORT.LUE", "Titel\r\nDer @01.\r\n@01|@" + std::string(71, 'a') + "|\r\n",
         "ANTWORT.LUE:3: Fehler: Antwort mit 71 Zeichen - erlaubt sind höchstens 70. Das Programm weist den ganzen Lückentext zurück.\n"},
        {"first line like a definition", "ERSTE.LUE", "@01|Hund|\r\n@01|@Hund|Katze|\r\n",
         "ERSTE.LUE:1: Hinweis: Die erste Zeile sieht aus wie eine Antwortzeile, wird aber als Text gezeigt. Als erste Zeile eine Überschrift oder eine Leerzeile schreiben.\n"},
        {"no gap", "NICHTS.LUE", "#Leer\r\nTitel\r\nNur Text.\r\n", "NICHTS.LUE:2: Hinweis: Der Lückentext hat keine einzige Lücke.\n"},
        // Lists.
        {"no short name", "schueler.dat", "Gast | Gastlogin |\r\nBen K | Ben |\r\n",
         "schueler.dat:2: Fehler: Der Name „BEN K“ wird bei der Anmeldung übergangen. Name ungültig: 1-8 Zeichen, ohne Leerzeichen und \"*+,./:;<=>?[\\]|\n"},
        {"same name in other case", "schueler.dat", "Gast | Gastlogin |\r\nAnna | A |\r\nANNA | B |\r\n",
         "schueler.dat:3: Fehler: Den Namen „ANNA“ gibt es schon in Zeile 2 (groß- oder kleingeschrieben ist dasselbe); beide teilen sich Ordner und Dateien.\n"},
        {"description of 55", "schueler.dat", "Gast | Gastlogin |\r\nAnna | " + std::string(55, 'd') + " |\r\n", ""},
        {"description of 56", "schueler.dat", "Gast | Gastlogin |\r\nAnna | " + std::string(56, 'd') + " |\r\n",
         "schueler.dat:2: Fehler: Die Erklärung hat 56 Zeichen; die Auswahlliste zeigt höchstens 55.\n"},
        {"no guest", "schueler.dat", "Anna | Anna Berger |\r\n",
         "schueler.dat:1: Hinweis: Der Gast fehlt: mit einem Eintrag Gast | Gastlogin | kann sich auch ein Kind ohne eigenen Namen anmelden.\n"},
        {"198 entries", "schueler.dat", long_pupil_list(198), ""},
        {"199 entries", "schueler.dat", long_pupil_list(199),
         "schueler.dat:199: Fehler: Mehr als 198 Einträge: die Auswahlliste zeigt nur die ersten 198, dieser und alle weiteren fehlen.\n"},
        {"odd number of bars", "schueler.dat", "Gast | Gastlogin |\r\nAnna |\r\n",
         "schueler.dat:2: Fehler: Die Zahl der „|“ ist ungerade: zu einem Namen fehlt die Erklärung oder ein „|“. Jeder Eintrag: Name | Erklärung |\n"},
        {"empty project list", "projekte.dat", "\r\n\r\n",
         "projekte.dat:1: Fehler: In der Liste steht kein Projekt: niemand kann sich anmelden. Ein Eintrag heißt zum Beispiel: KL2A | Klasse 2a |\n"},
        // The configuration.
        {"the eight settings", "timbo.cfg", config(kGoodConfig), ""},
        {"seven settings", "timbo.cfg", config({"ja", "ja", "4711", "normal", "120", "", "ja"}),
         "timbo.cfg:8: Hinweis: Nur 7 von 8 Einstellungen (Name | Wert |); was fehlt, gilt als leer (kein Vorlesen, Sprechtempo nach der Klasse).\n"},
        {"five settings", "timbo.cfg", config({"ja", "ja", "4711", "normal", "120"}),
         "timbo.cfg:6: Fehler: Nur 5 von 8 Einstellungen (Name | Wert |): ab Einstellung 6 (Netzwerkordner) bleibt alles leer.\n"},
        {"a name out of its place", "timbo.cfg",
         config(kGoodConfig) .replace(config(kGoodConfig).find("7 Diktat"), 1, "8"),
         "timbo.cfg:8: Fehler: Die Einstellung „8 DIKTAT VORLESEN“ steht nach dem Sortieren der Namen als Einstellung 7 (Diktat vorlesen): eine Zeile davor fehlt oder steht doppelt. Das Programm nimmt die Werte nach der Reihenfolge der Namen.\n"},
        {"reading aloud as heard, in the Windows code page", "timbo.cfg", config(good_config_with(7, "h\xF6ren")), ""},
        {"reading aloud, an unknown value", "timbo.cfg", config(good_config_with(7, "Ja")),
         "timbo.cfg:8: Hinweis: Diktat vorlesen (Einstellung 7): „Ja“ kennt das Programm nicht, es liest nicht vor. Möglich sind nein, ja und hören, kleingeschrieben.\n"},
        {"speed at the fastest", "timbo.cfg", config(good_config_with(8, "450")), ""},
        {"speed a single blank: by class", "timbo.cfg", config(good_config_with(8, " ")), ""},
        {"speed too fast", "timbo.cfg", config(good_config_with(8, "451")),
         "timbo.cfg:9: Hinweis: Sprechtempo (Einstellung 8): „451“ geht nicht, das Programm nimmt 450. Möglich ist leer (Tempo der Klasse: 2: 110, 3: 130, 4: 150 Wörter je Minute) oder eine Zahl von 80 bis 450.\n"},
        {"speed not a number", "timbo.cfg", config(good_config_with(8, "-")),
         "timbo.cfg:9: Hinweis: Sprechtempo (Einstellung 8): „-“ ist keine Zahl, das Programm spricht im Tempo der Klasse. Möglich ist leer (Tempo der Klasse: 2: 110, 3: 130, 4: 150 Wörter je Minute) oder eine Zahl von 80 bis 450.\n"},
        {"Ja with a capital", "timbo.cfg", config(good_config_with(1, "Ja")),
         "timbo.cfg:2: Hinweis: Weitermachen anbieten: „Ja“ gilt nicht als ja, nur ein kleingeschriebenes ja schaltet es ein.\n"},
        {"no service number: a pupils' workstation", "timbo.cfg", config(good_config_with(3, "")),
         "timbo.cfg:4: Hinweis: Keine Servicenummer (Einstellung 3): hier lässt sich der Servicemodus nicht einschalten. Für die "
         "Rechner der Kinder ist das richtig so; wo Sie Projekte und Kinder anlegen, tragen Sie 1 bis 9 Ziffern ein.\n"},
        {"the guide's example number", "timbo.cfg", config(good_config_with(3, "2718")),
         "timbo.cfg:4: Fehler: Die Servicenummer 2718 steht als Beispiel im Handbuch: wer es liest, kann den Servicemodus "
         "einschalten. Bitte eine eigene Zahl eintragen.\n"},
        {"a service number that is no number", "timbo.cfg", config(good_config_with(3, "27a8")),
         "timbo.cfg:4: Fehler: Keine gültige Servicenummer (Einstellung 3, 1 bis 9 Ziffern): ohne sie lässt sich der Servicemodus nicht einschalten.\n"},
        {"unknown colours", "timbo.cfg", config(good_config_with(4, "Grau")),
         "timbo.cfg:5: Fehler: Das Farbschema „Grau“ gibt es nicht; das Programm nimmt die normalen Farben. Möglich sind normal, grau und grauinvers (kleingeschrieben).\n"},
        {"grey", "timbo.cfg", config(good_config_with(4, "grauinvers")), ""},
        {"pause no number", "timbo.cfg", config(good_config_with(5, "zwei Minuten")),
         "timbo.cfg:6: Fehler: Pause „zwei Minuten“ ist keine Zahl: sie zählt als 0, jede Wartezeit über eine Sekunde wird als Pause notiert.\n"},
        {"pause with two points", "timbo.cfg", config(good_config_with(5, "2.30.00")),
         "timbo.cfg:6: Hinweis: Pause „2.30.00“: nur die Zahl am Anfang zählt (2 Sekunden).\n"},
        {"pause with a unit", "timbo.cfg", config(good_config_with(5, "60 s")),
         "timbo.cfg:6: Hinweis: Pause „60 s“: nur die Zahl am Anfang zählt (60 Sekunden).\n"},
        {"pause of one second with a unit", "timbo.cfg", config(good_config_with(5, "1 s")),
         "timbo.cfg:6: Hinweis: Pause „1 s“: nur die Zahl am Anfang zählt (1 Sekunde).\n"},
        {"shared folder missing", "timbo.cfg", config(good_config_with(6, "/timbo-check-nowhere/daten")),
         "timbo.cfg:7: Fehler: Den Netzwerkordner „/timbo-check-nowhere/daten“ gibt es auf diesem Rechner nicht: das Programm findet dort keine Daten.\n"},
        {"shared folder the file layer refuses", "timbo.cfg", config(good_config_with(6, std::string("/tmp/a\0b", 8))),
         "timbo.cfg:7: Fehler: Ein Steuerzeichen (Code 0) steht im Text; das Programm zeigt es als Sonderzeichen, eintippen kann es niemand. Bitte durch Leerzeichen ersetzen.\n"
         "timbo.cfg:7: Fehler: Den Netzwerkordner „/tmp/a[Steuerzeichen 0]b“ gibt es auf diesem Rechner nicht: das Programm findet dort keine Daten.\n"},
    };
    // EXPECT lets the remaining rows run after a mismatch. The whole report is compared, so a row
    // also fails on an additional finding, and a change of wording has to be carried into the
    // table.
    for (const Case& c : cases) EXPECT_EQ(findings_of(c.name, c.bytes), c.expected) << c.what;
}

// A local folder whose settings name a shared folder (relative to it, where
// the program starts; the tests run elsewhere): the shared folder's tree is
// checked, with a project list that names a project without its folder, a
// project without a class folder, and a folder it does not name.
TEST(CheckFindings, DataFolderTree) {
    const platform::PrivateFolder folder;
    namespace fs = std::filesystem;
    const fs::path data = folder.path();
    // Parent folders are made first, because an ofstream does not create them. The temporary
    // stream is closed at the end of its statement, so the bytes are written out before the walk
    // starts.
    auto write = [&](const fs::path& relative, const std::string& bytes) {
        fs::create_directories((data / relative).parent_path());
        std::ofstream(data / relative, std::ios::binary) << bytes;
    };
    // A shared folder named relative to the data folder, where the program
    // starts; the tests run elsewhere.
    // A control character in the settings, and one in the shared project
    // list: the walk checks them as it checks every file.
    std::vector<std::string> local = good_config_with(6, "netz");
    local[7] = "-\x01";
    write("timbo.cfg", config(local));
    // The local folder's own projects are not where the program looks.
    write("projekte/projekte.dat", "LOKAL | nur hier |");
    // The settings say netz while the disk has Netz, so the walk has to find the folder regardless
    // of case. The path is made canonical because expected lines begin with it, whatever links
    // lead to the temporary folder.
    const fs::path net = fs::canonical(data) / "Netz";
    auto write_shared = [&](const fs::path& relative, const std::string& bytes) { write("Netz" / relative, bytes); };
    // The shared folder's own settings name it too.
    write_shared("timbo.cfg", config(good_config_with(6, net.string())));
    // Each entry brings its own fault: KL2A has a control character in its description and lacks
    // KLASSE4, KL3B has no folder at all, and the third has no SCHUELER. The literal is split
    // after \x8e, the CP437 code of Ä, because the 3 behind it would be taken as part of the
    // escape.
    write_shared("Projekte/projekte.dat", "KL2A | Klasse 2a\x02 |\r\nKL3B | Klasse 3b |\r\nKL\x8e" "3 | Klasse mit Umlaut |\r\n");
    // A project whose name has an umlaut (CP437 in the list, UTF-8 on the
    // disk), without its pupil folder.
    write_shared("Projekte/KLÄ3/schueler.dat", "Gast | Gastlogin |");
    for (const char* sub : {"KLASSE2", "KLASSE3", "KLASSE4"}) fs::create_directories(net / "Projekte/KLÄ3" / sub);
    // The list says KL2A and the disk kl2a, with further names in mixed case. No finding is
    // expected for that, and the reports use the spelling on the disk.
    write_shared("Projekte/kl2a/Schueler.dat", "Gast | Gastlogin |");
    fs::create_directories(net / "Projekte/kl2a/schueler");
    write_shared("Projekte/kl2a/Klasse2/BELLO.dik", "Bello bellt.\r\n");
    // The name has 15 characters, 11 letters and an extension of 4, and the selection shows 12, so
    // WEIHNACHTEN. is what remains. The content gives no finding.
    write_shared("Projekte/kl2a/Klasse2/WEIHNACHTEN.LUE", "Titel\r\nDer @01.\r\n@01|@Baum|\r\n");
    fs::create_directories(net / "Projekte/kl2a/KLASSE3");
    fs::create_directories(net / "Projekte/ALT");
    check::Findings findings;
    // The walk starts at the local folder and follows its settings to the shared one. "daten" is
    // shown in place of the real path of the local folder; files of the shared tree are reported
    // under their full path.
    check::check_folder(data.string(), "daten", findings);
    std::string text;
    for (const check::Finding& f : findings.sorted()) text += check::finding_line(f) + "\n";
    const std::string shared = net.string();
    // Order is part of the expectation: the local settings, the shared project list by line, the
    // texts of kl2a and, at the end, ALT, which the list does not name. The shared settings give
    // no finding and so do not appear.
    EXPECT_EQ(text,
              "daten/timbo.cfg:7: Hinweis: Die Daten liegen im Netzwerkordner „netz“: geprüft werden die Projekte dort, in " + shared + ".\n"
              "daten/timbo.cfg:9: Fehler: Ein Steuerzeichen (Code 1) steht im Text; das Programm zeigt es als Sonderzeichen, eintippen kann es niemand. Bitte durch Leerzeichen ersetzen.\n"
                  "daten/timbo.cfg:9: Hinweis: Sprechtempo (Einstellung 8): „-[Steuerzeichen 1]“ ist keine Zahl, das Programm spricht im Tempo der Klasse. Möglich ist leer (Tempo der Klasse: 2: 110, 3: 130, 4: 150 Wörter je Minute) oder eine Zahl von 80 bis 450.\n" +
              shared + "/Projekte/projekte.dat:1: Fehler: Ein Steuerzeichen (Code 2) steht im Text; das Programm zeigt es als Sonderzeichen, eintippen kann es niemand. Bitte durch Leerzeichen ersetzen.\n" +
              shared + "/Projekte/projekte.dat:1: Fehler: Im Projekt „KL2A“ fehlt der Ordner KLASSE4: wer im Menü „4.Klasse“ wählt, bekommt eine Fehlermeldung.\n" +
              shared + "/Projekte/projekte.dat:2: Fehler: Zum Projekt „KL3B“ fehlt der Ordner " + shared + "/Projekte/KL3B.\n" +
              shared + "/Projekte/projekte.dat:3: Fehler: Im Projekt „KLÄ3“ fehlt der Ordner SCHUELER für die Dateien der Kinder.\n" +
              shared + "/Projekte/kl2a/Klasse2/BELLO.dik:1: Fehler: Kein „|“ im Text: das Diktat hat keine Teile. Jeder Teil endet mit „|“, zum Beispiel: Der Hund bellt.|Die Katze miaut.|\n" +
              shared + "/Projekte/kl2a/Klasse2/WEIHNACHTEN.LUE:1: Hinweis: Der Dateiname hat 15 Zeichen; die Auswahl zeigt nur die ersten 12: „WEIHNACHTEN.“.\n" +
              shared + "/Projekte/ALT:1: Hinweis: Der Projektordner steht nicht in projekte.dat; bei der Anmeldung fehlt er.\n");
    // Seven are two timbo.cfg, the shared projekte.dat, two schueler.dat, BELLO.dik and
    // WEIHNACHTEN.LUE. The local projekte.dat would make it eight, so the count shows that the
    // walk left it alone.
    EXPECT_EQ(findings.files(), 7) << "both settings files, the shared tree's lists and texts";
    platform::clear_roots();
}

// A data folder with one project KL2A, its guest, its class folders and an
// empty pupil folder: nothing for the checker to find.
void write_one_project(const std::filesystem::path& data) {
    namespace fs = std::filesystem;
    std::ofstream(data / "timbo.cfg", std::ios::binary) << config(kGoodConfig);
    // Creates projekte and KL2A on the way, so it has to come before the two lists are written
    // into them.
    fs::create_directories(data / "projekte/KL2A/SCHUELER");
    std::ofstream(data / "projekte/projekte.dat", std::ios::binary) << "KL2A | Klasse 2a |";
    // Without the guest the walk would add a hint, and without one of the class folders below an
    // error; tests that expect an empty report depend on both.
    std::ofstream(data / "projekte/KL2A/schueler.dat", std::ios::binary) << "Gast | Gastlogin |";
    for (const char* sub : {"KLASSE2", "KLASSE3", "KLASSE4"}) fs::create_directories(data / "projekte/KL2A" / sub);
}

// What the checker prints for a data folder shown as "daten".
std::string findings_in(const std::filesystem::path& data) {
    check::Findings findings;
    check::check_folder(data.string(), "daten", findings);
    // Cleared here, so that a caller which walks several times starts each walk without the roots
    // of the one before.
    platform::clear_roots();
    std::string text;
    for (const check::Finding& f : findings.sorted()) text += check::finding_line(f) + "\n";
    return text;
}

// A class folder with as many dictations as the file list shows, and one more.
TEST(CheckFindings, TextsTheFileListShows) {
    const platform::PrivateFolder folder;
    namespace fs = std::filesystem;
    const fs::path data = folder.path();
    write_one_project(data);
    // Files stay between calls: the second call writes T1 to T198 again and adds T199, so the
    // counts have to rise from call to call. Each text is one part in 8 bytes, above the 5 at
    // which a dictation is reported as too short, and gives no finding of its own.
    auto findings_with = [&](int texts) {
        for (int k = 1; k <= texts; ++k)
            std::ofstream(data / ("projekte/KL2A/KLASSE2/T" + std::to_string(k) + ".DIK"), std::ios::binary) << "Eins.|\r\n";
        return findings_in(data);
    };
    EXPECT_EQ(findings_with(198), "");
    EXPECT_EQ(findings_with(199), "daten/projekte/KL2A/KLASSE2:1: Hinweis: Der Ordner hat 199 Texte der Art *.DIK; die Auswahl zeigt nur die ersten 198.\n");
}

// What stands where a file or folder is expected and is none: a folder,
// a pipe, a link out of the data folder, a device named directly. Each is
// named as what it is; nothing is read from a pipe or a device, nothing
// waits, and the other files are still checked.
TEST(CheckFindings, EntriesThatAreNoFilesAreNamed) {
    const platform::PrivateFolder folder;
    namespace fs = std::filesystem;
    const fs::path data = folder.path();
    std::ofstream(data / "timbo.cfg", std::ios::binary) << config(kGoodConfig);
    fs::create_directories(data / "projekte/KL2A/SCHUELER");
    fs::create_directories(data / "projekte/KL3B/SCHUELER");
    std::ofstream(data / "projekte/projekte.dat", std::ios::binary) << "KL2A | Klasse 2a |\r\nKL3B | Klasse 3b |\r\nRAUS | x |\r\n";
    // A folder takes the place of the pupil list. Only that is reported; no hint about a missing
    // guest is expected with it.
    fs::create_directories(data / "projekte/KL2A/schueler.dat");
    // /dev/zero never ends, so reading this link to its end would hang the test. The walk reports
    // a link leading out of the data folder, not a device.
    fs::create_symlink("/dev/zero", data / "projekte/KL3B/schueler.dat");
    // The target is the system's temporary folder, which does not lie inside data. One finding for
    // the link is expected and none for missing class folders behind it.
    fs::create_symlink(fs::temp_directory_path(), data / "projekte/RAUS");
    // RAUS is left out, since its link would make these folders appear outside the test's own
    // data.
    for (const char* project : {"KL2A", "KL3B"})
        for (const char* sub : {"KLASSE2", "KLASSE3", "KLASSE4"}) fs::create_directories(data / "projekte" / project / sub);
    const fs::path texts = data / "projekte/KL2A/KLASSE2";
    std::ofstream(texts / "GUT.DIK", std::ios::binary) << "Eins.|\r\n";
    // Opening a pipe for reading normally waits until someone opens it for writing, which nobody
    // does here, so its type has to be known before it is opened. The later check_file call needs
    // the pipe too, hence ASSERT.
    ASSERT_EQ(::mkfifo((texts / "PIPE.LUE").c_str(), 0666), 0);
    fs::create_directories(texts / "ORDNER.DIK");
    fs::create_symlink("/etc/hostname", texts / "RAUS.DIK");
    // The bytes E0 82 AC spell U+00AC in three bytes where UTF-8 allows only the form with two, so
    // the name is not valid UTF-8. The content is in order, and the finding is about the name
    // alone.
    std::ofstream(texts / "\xE0\x82\xAC.dik", std::ios::binary) << "Eins.|\r\n";  // an overlong UTF-8 form

    check::Findings findings;
    check::check_folder(data.string(), "daten", findings);
    platform::clear_roots();
    std::string text;
    for (const check::Finding& f : findings.sorted()) text += check::finding_line(f) + "\n";
    const std::string link_out =
        ":1: Fehler: Die Verknüpfung führt aus dem Datenordner hinaus, ins Leere oder im Kreis: das Programm benutzt sie nicht.\n";
    EXPECT_EQ(text,
              "daten/projekte/KL2A/schueler.dat:1: Fehler: Das ist ein Ordner, keine Datei: das Programm kann ihn nicht lesen.\n"
              "daten/projekte/KL2A/KLASSE2/ORDNER.DIK:1: Fehler: Das ist ein Ordner, keine Datei: das Programm kann ihn nicht lesen.\n"
              "daten/projekte/KL2A/KLASSE2/PIPE.LUE:1: Fehler: Das ist eine Pipe (FIFO), keine Datei: das Programm liest sie nicht.\n"
              "daten/projekte/KL2A/KLASSE2/RAUS.DIK" + link_out +
              "daten/projekte/KL2A/KLASSE2/\xE0\x82\xAC.dik:1: Fehler: Der Name hat Zeichen, die das Programm nicht schreiben kann; die Auswahl zeigt die Datei nicht.\n"
              "daten/projekte/KL3B/schueler.dat" + link_out +
              "daten/projekte/RAUS" + link_out);

    // Named on its own, a link to a device is read no more than a pipe.
    fs::create_symlink("/dev/zero", data / "NULL.DIK");
    // A fresh object, so that the count below covers just these two calls. Here the link is named
    // by what it leads to, a device; within the walk a link to the same target is reported as
    // leading out of the data folder.
    check::Findings direct;
    check::check_file((data / "NULL.DIK").string(), "NULL.DIK", check::FileKind::Dictation, direct);
    check::check_file((texts / "PIPE.LUE").string(), "PIPE.LUE", check::FileKind::Cloze, direct);
    ASSERT_EQ(direct.sorted().size(), 2u);
    EXPECT_EQ(direct.sorted()[0].text, "Das ist ein Gerät, keine Datei: das Programm liest es nicht.");
    EXPECT_EQ(direct.sorted()[1].text, "Das ist eine Pipe (FIFO), keine Datei: das Programm liest sie nicht.");
}

// A file far beyond what the program can show is not read, and the
// limit is named; one at the limit is checked.
TEST(CheckFindings, AFileBeyondTheLimitIsNotRead) {
    const platform::PrivateFolder folder;
    const std::string path = folder.path() + "/schueler.dat";
    // Brings the list to exactly the wanted size with blanks behind the guest's 18 characters, so
    // that only the size can give a finding. A size below 18 would wrap in the subtraction. trunc
    // lets each call start from an empty file.
    const auto findings_with = [&](long long size) {
        const std::string guest = "Gast | Gastlogin |";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << guest + std::string(static_cast<std::size_t>(size) - guest.size(), ' ');
        check::Findings findings;
        check::check_file(path, "schueler.dat", check::FileKind::Pupils, findings);
        std::string text;
        for (const check::Finding& f : findings.sorted()) text += check::finding_line(f) + "\n";
        return text;
    };
    EXPECT_EQ(findings_with(check::kLargestCheckedFile), "");
    // The limit is inclusive: 1048576 bytes are still checked, 1048577 are not. The expected text
    // spells the numbers out, so it has to change together with kLargestCheckedFile.
    EXPECT_EQ(findings_with(check::kLargestCheckedFile + 1),
              "schueler.dat:1: Fehler: Die Datei hat 1048577 Bytes; timbo-check prüft Dateien bis 1048576 Bytes (1 MB). "
              "So viel zeigt das Programm nie: eine Liste höchstens 198 Einträge, ein Text einige Seiten.\n");
}

// Files are read as the program reads them: a text that is a link out of
// the folder checked is not read, whether a data folder or any other folder
// is walked.
TEST(CheckFindings, ALinkOutOfTheFolderIsNotRead) {
    const platform::PrivateFolder folder;
    namespace fs = std::filesystem;
    // One level below the private folder, so that the linked file can lie beside the data folder
    // and still within the test's own place.
    const fs::path data = fs::path(folder.path()) / "daten";
    const fs::path outside = fs::path(folder.path()) / "fremd.dik";
    // Has no bar, so reading it through the link would show up as a further finding about a
    // dictation without parts.
    std::ofstream(outside, std::ios::binary) << "Kein Teil hier\r\n";
    fs::create_directories(data / "projekte/KL2A/SCHUELER");
    std::ofstream(data / "timbo.cfg", std::ios::binary) << config(kGoodConfig);
    std::ofstream(data / "projekte/projekte.dat", std::ios::binary) << "KL2A | Klasse 2a |";
    std::ofstream(data / "projekte/KL2A/schueler.dat", std::ios::binary) << "Gast | Gastlogin |";
    for (const char* sub : {"KLASSE2", "KLASSE3", "KLASSE4"}) fs::create_directories(data / "projekte/KL2A" / sub);
    fs::create_symlink(outside, data / "projekte/KL2A/KLASSE2/LINK.DIK");
    // Once from the data folder, which has settings and lists, and once from a class folder alone,
    // which has neither. The finding is worded differently in the two walks.
    for (const std::string& walked : {std::string("daten"), std::string("daten/projekte/KL2A/KLASSE2")}) {
        check::Findings findings;
        const fs::path start = walked == "daten" ? data : data / "projekte/KL2A/KLASSE2";
        check::check_folder(start.string(), walked, findings);
        platform::clear_roots();
        std::string text;
        for (const check::Finding& f : findings.sorted()) text += check::finding_line(f) + "\n";
        EXPECT_EQ(text, walked == "daten"
                            ? "daten/projekte/KL2A/KLASSE2/LINK.DIK:1: Fehler: Die Verknüpfung führt aus dem Datenordner hinaus, ins "
                              "Leere oder im Kreis: das Programm benutzt sie nicht.\n"
                            : walked + "/LINK.DIK:1: Fehler: Die Datei lässt sich nicht lesen (eine Verknüpfung führt aus dem Ordner "
                                       "hinaus, ins Leere oder im Kreis).\n");
        // Three are timbo.cfg, projekte.dat and schueler.dat. The class folder holds nothing but
        // the link, so there the count is 0.
        EXPECT_EQ(findings.files(), walked == "daten" ? 3 : 0) << "the outside file is not among those read";
    }
}

// The sample data are what a new teacher starts from: not one finding but
// the service number, which they leave for the teacher to set.
TEST(CheckFindings, SampleDataAreClean) {
    check::Findings findings;
    // TIMBO_SAMPLE_DATA has to be defined as the path of the sample folder when this is compiled;
    // the reports show "sample-data" in its place.
    check::check_folder(TIMBO_SAMPLE_DATA, "sample-data", findings);
    std::string text;
    for (const check::Finding& f : findings.sorted()) text += check::finding_line(f) + "\n";
    EXPECT_EQ(text.rfind("sample-data/timbo.cfg:4: ", 0), 0u) << text;
    EXPECT_NE(text.find("Servicenummer"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    // Has to follow when a file the checker reads is added to the sample data or taken away.
    EXPECT_EQ(findings.files(), 29);
    platform::clear_roots();
}

// A school's share: the pupils write through the group of their SCHUELER
// folder. A folder or file that group may not write gets a hint; a folder
// whose group is its owner's own (a data folder at home) gets none.
TEST(CheckFindings, PupilFolderNotWritableByItsGroup) {
    const platform::PrivateFolder folder;
    namespace fs = std::filesystem;
    const fs::path data = folder.path();
    write_one_project(data);
    const fs::path pupils = data / "projekte/KL2A/SCHUELER";
    std::ofstream(pupils / "ANNA.log", std::ios::binary) << "";
    std::ofstream(pupils / "GAST.log", std::ios::binary) << "";
    const auto findings = [&] {
        return findings_in(data);
    };
    // chown comes first, since a change of owner or group can clear set-ID bits that the mode is
    // meant to set. Giving a file to root takes root's rights, so the test has to run with them. A
    // failed ASSERT leaves only the lambda, and the test goes on after it.
    const auto owned = [&](const fs::path& p, gid_t gid, mode_t mode) {
        ASSERT_EQ(::chown(p.c_str(), 0, gid), 0);
        ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    };
    // The expected messages call this group nogroup, so the system's group database has to give
    // 65534 that name.
    const gid_t pupils_group = 65534;  // nogroup: not root's own group
    // Group 0 is root's own group and root is the owner, so the missing write bit for the group in
    // 0755 and 0644 must not be reported.
    owned(pupils, 0, 0755);
    owned(pupils / "ANNA.log", 0, 0644);
    EXPECT_EQ(findings(), "") << "the owner's own group: a data folder at home";

    // 0750 lets the group read and enter but not write, which gives the finding at the folder.
    // ANNA.log has the folder's group and 0660, so it gives none.
    owned(pupils, pupils_group, 0750);
    owned(pupils / "ANNA.log", pupils_group, 0660);
    owned(pupils / "GAST.log", 0, 0664);  // group-writable, but for the wrong group
    // What counts is the group of SCHUELER: GAST.log is writable for its own group 0 but not for
    // nogroup, so its hint names both chgrp and chmod.
    EXPECT_EQ(findings(),
              "daten/projekte/KL2A/SCHUELER:1: Hinweis: Die Gruppe „nogroup“ des Ordners darf darin nicht schreiben: Kinder dieser "
              "Gruppe werden nicht angemeldet (chmod 2770 daten/projekte/KL2A/SCHUELER).\n"
              "daten/projekte/KL2A/SCHUELER/GAST.log:1: Hinweis: Die Gruppe „nogroup“ des Ordners SCHUELER darf die Datei nicht "
              "schreiben: das Kind kann dann nicht speichern (chgrp nogroup und chmod 0660).\n");

    // The leading 2 is the set-group-ID bit, through which new files in the folder take over its
    // group. ANNA.log keeps its group and mode from the step before, so only GAST.log has to
    // follow.
    owned(pupils, pupils_group, 02770);
    owned(pupils / "GAST.log", pupils_group, 0660);
    EXPECT_EQ(findings(), "") << "laid out as the guide says";
}

}  // namespace
