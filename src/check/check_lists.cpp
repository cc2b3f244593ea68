// The project list and the pupil lists: the entries as the login reads
// them, judged by the login's rule for names.
#include <map>
#include <string>

#include "check/checks.h"
#include "platform/cp437.h"
#include "pupils/selection_list.h"
#include "pupils/short_names.h"
#include "pupils/text_loader.h"

namespace check {

namespace {

// A description of 55 characters passes and one of 56 is reported. The message further down spells
// out 55 itself, so the two must change together.
constexpr std::size_t kLongestDescription = 55;  // the list window's description column

}  // namespace

// Returns the entries in file order, including unusable, repeated and surplus ones, each with its
// line and whether the name passes the login's rule. An empty list ends the check early, because
// the later steps take pairs.back().
std::vector<ListedName> check_list_file(const CheckedFile& file, ListKind kind, Findings& out) {
    const bool pupils = kind == ListKind::Pupils;
    std::vector<ListedName> listed;
    const std::vector<ListPair> pairs = read_list_pairs(file.delivered.text, file.delivered.field_count);
    if (pairs.empty()) {
        file.error(out, 1,
                   pupils ? "In der Liste steht kein Schüler: in diesem Projekt kann sich niemand anmelden. Ein Eintrag heißt zum Beispiel: Gast | Gastlogin |"
                          : "In der Liste steht kein Projekt: niemand kann sich anmelden. Ein Eintrag heißt zum Beispiel: KL2A | Klasse 2a |");
        return listed;
    }
    // Name and description take one field each, so 7 fields mean that one entry is incomplete. The
    // finding points at the last entry, wherever the bar is really missing.
    if (file.delivered.field_count % 2 != 0)
        file.error(out, file.line_of_first_sign(pairs.back().name_offset),
                   "Die Zahl der „|“ ist ungerade: zu einem Namen fehlt die Erklärung oder ein „|“. Jeder Eintrag: Name | Erklärung |");
    std::map<std::string, int> seen;
    bool guest = false;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const ListPair& pair = pairs[k];
        const int line = file.line_of_first_sign(pair.name_offset);
        const bool usable = is_short_name(pair.name);
        listed.push_back({pair.name, line, usable});
        // k counts from 0, so equality holds only at the 199th entry: one finding stands for all
        // the surplus ones.
        if (k == static_cast<std::size_t>(kMaxListEntries))
            file.error(out, line,
                       "Mehr als 198 Einträge: die Auswahlliste zeigt nur die ersten 198, dieser und alle weiteren fehlen.");
        if (!usable)
            file.error(out, line,
                       "Der Name " + quoted(pair.name) + " wird bei der Anmeldung übergangen. " +
                           cp437::to_utf8(short_name_rule()));
        const auto [earlier, fresh] = seen.emplace(pair.name, line);
        if (!fresh)
            file.error(out, line,
                       "Den Namen " + quoted(pair.name) + " gibt es schon in Zeile " + std::to_string(earlier->second) +
                           " (groß- oder kleingeschrieben ist dasselbe); beide teilen sich Ordner und Dateien.");
        if (pair.description.size() > kLongestDescription)
            file.error(out, line,
                       "Die Erklärung hat " + std::to_string(pair.description.size()) +
                           " Zeichen; die Auswahlliste zeigt höchstens 55.");
        // The comparison is exact, so the guest counts only if pair.name arrives in capitals.
        guest = guest || pair.name == "GAST";
    }
    if (pupils && !guest)
        file.hint(out, 1, "Der Gast fehlt: mit einem Eintrag Gast | Gastlogin | kann sich auch ein Kind ohne eigenen Namen anmelden.");
    return listed;
}

}  // namespace check
