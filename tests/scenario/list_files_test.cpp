/*
 * Takes list files through reading and writing: lines of name and description go into the global
 * tables ListNames and ListDescriptions, and the file is written back with an entry added or
 * removed. LoadPath has to be set before the loader runs, and the loader before the tables are
 * filled. Adding works on the loaded text alone, whereas deleting works on the tables and so needs
 * a read first.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "pupils/list_files.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "support/scenario.h"

namespace {

class ListFiles : public ::testing::Test {
protected:
    test::Scenario scenario;

    void SetUp() override { platform::allow_root(scenario.program_folder()); }
    std::string path() const { return scenario.program_folder() + "\\schueler.dat"; }

    // The tables as the login sees them after reading the file.
    std::vector<std::pair<std::string, std::string>> read_back() {
        scenario.run([this] {
            LoadPath = path();
            LoadName = "Schueler";
            load_text_file();
            fill_list_from_pairs();
        });
        std::vector<std::pair<std::string, std::string>> entries;
        // Entries count from 1 and the first empty name ends the list, so an empty file gives an
        // empty vector.
        for (int i = 1; !ListNames[i].empty(); ++i) entries.emplace_back(ListNames[i], ListDescriptions[i]);
        return entries;
    }

    // The list with one entry added by the adding writer.
    void add(const std::string& name, const std::string& description) {
        scenario.run([&] {
            LoadPath = path();
            load_text_file();
            write_list_file(path(), list_text_with_entry_in_front(LoadedText, name, description));
        });
    }
};

TEST_F(ListFiles, BothLayoutsReadAlike) {
    // This layout is unsorted, mixes small and capital letters, starts with a # line and has no
    // line end after its last entry. The tables must still come out sorted and in capitals.
    scenario.write("schueler.dat", "# Klasse 3a\r\nanna | Anna Schulz | \r\nOtto | Otto Meier | \r\nGast  | Gastlogin |");
    const auto added = read_back();
    scenario.write("schueler.dat", "ANNA     | " + std::string("Anna Schulz") + std::string(44, ' ') + " | \r\n" +
                                       "GAST     | Gastlogin" + std::string(46, ' ') + " | \r\n" +
                                       "OTTO     | Otto Meier" + std::string(45, ' ') + " | \r\n");
    EXPECT_EQ(read_back(), added);
    EXPECT_EQ(added, (std::vector<std::pair<std::string, std::string>>{
                         {"ANNA", "Anna Schulz"}, {"GAST", "Gastlogin"}, {"OTTO", "Otto Meier"}}));
}

TEST_F(ListFiles, AddingPutsTheNewLineInFront) {
    scenario.write("schueler.dat", std::string("# alte Beschreibung\r\n") + kNewPupilList);
    // Each call puts its line on top: Bert goes above Gast, then anna above Bert. The names stay
    // as typed, since sorting and capitals come with reading.
    add("Bert", "Bert Klein");
    add("anna", "Anna Schulz");
    EXPECT_EQ(scenario.read("schueler.dat"), "anna | Anna Schulz | \r\nBert | Bert Klein | \r\nGast  | Gastlogin |")
        << "the description line of the old file is gone, the old entries keep their text";
}

TEST_F(ListFiles, DeletingRewritesTheSortedPaddedList) {
    scenario.write("schueler.dat", "otto | Otto | \r\nanna | Anna | \r\nGast  | Gastlogin |");
    read_back();
    // The index counts in the sorted tables, not in the file, where Gast stands last.
    remove_list_entry(2);  // ANNA, GAST, OTTO: the guest goes
    scenario.run([this] { write_list_file(path(), padded_list_text()); });
    const std::string file = scenario.read("schueler.dat");
    // A padded line has 71 bytes: 9 for the name, 2 for the bar and blank, 55 for the description,
    // 3 for the closing bar with its blanks, 2 for CR LF.
    ASSERT_EQ(file.size(), 2u * 71);
    EXPECT_EQ(file.substr(0, 71), "ANNA     | Anna" + std::string(51, ' ') + " | \r\n");
    EXPECT_EQ(file.substr(71), "OTTO     | Otto" + std::string(51, ' ') + " | \r\n");
}

TEST_F(ListFiles, AnEmptiedListTakesNewEntriesCleanly) {
    scenario.write("schueler.dat", kNewPupilList);
    read_back();
    remove_list_entry(1);
    scenario.run([this] { write_list_file(path(), padded_list_text()); });
    EXPECT_EQ(scenario.read("schueler.dat"), "") << "deleting the only entry leaves 0 bytes";
    EXPECT_TRUE(read_back().empty());
    add("Eva", "Eva Roth");
    EXPECT_EQ(scenario.read("schueler.dat"), "Eva | Eva Roth | \r\n")
        << "the loader's short-file message never becomes part of the list";
}

}  // namespace
