// The selection list: one framed window for every choice of a name (a
// project, a pupil, a text file), with a name and a description column,
// 16 rows at a time, cursor keys, a jump by initial letter and ENTER.
//
// The two tables are shared: the caller empties them, fills them from slot
// 1 on in the order they are to be shown, and the first empty name ends the
// list. At most 198 entries fit; slot 199 stays empty.
#pragma once

#include <array>
#include <string>
#include <vector>

inline constexpr int kListSlots = 201;      // slots 0..200; slot 0 stays empty
inline constexpr int kMaxListEntries = 198;
inline constexpr int ListRows = 16;         // rows shown at a time

extern std::array<std::string, kListSlots> ListNames;
extern std::array<std::string, kListSlots> ListDescriptions;

extern int ListEnd;       // index of the first empty name: entries + 1
extern int ListTop;       // entry shown in the first row
extern int ListRow;       // row of the highlight, 1..16
extern int ListSelected;  // entry under the highlight
extern std::string SelectedName;         // "" after ESC (or ENTER on an empty list)
extern std::string SelectedDescription;

// Shows the window and returns once an entry was taken with ENTER or the
// window was left with ESC (then LastKey is ESC). A list of exactly one
// entry is taken at once, without a window and without a key; LastKey is
// cleared then, so that it never reads as ESC. Shown: the window even for
// one entry, where the choice is a decision (what to delete).
enum class SingleEntry { TakenAtOnce, Shown };
void choose_from_list(int name_width, int description_width, const std::string& title,
                      SingleEntry single = SingleEntry::TakenAtOnce);

// Lines 1 to 19 of the open list window for the entries from top on, the
// highlight on ListRow; sets ListSelected.
void draw_list(int top, int name_width, int description_width);

// Moves the highlight to the first entry whose initial is the letter in
// LastKey or after it; nothing when there is none.
void jump_to_letter();

// The tables from a loaded list file (LoadedText): names and descriptions
// alternately, names trimmed and upper-cased, the pairs sorted by name.
// Only the first kMaxListEntries entries of the file are taken.
void fill_list_from_pairs();

// One entry of a loaded list file: the name upper-cased, both trimmed, and
// where the name's field starts in the loaded text (after its "|").
struct ListPair {
    std::string name;
    std::string description;
    std::size_t name_offset = 0;
};

// The entries of a loaded text with field_count fields in the file's
// order, pairs with an empty name left out, up to the first most of them.
std::vector<ListPair> read_list_pairs(const std::string& loaded_text, int field_count,
                                      std::size_t most = static_cast<std::size_t>(-1));

// The order of the tables: by the byte values of the upper-cased names,
// equal names in their order.
void sort_list_pairs(std::vector<ListPair>& pairs);

// Sorts the entries in slots 1..count by the byte values of their
// upper-cased names; equal names keep their order, and every description
// stays with its name.
void sort_list_entries(int count);

// Every slot of both tables empty.
void clear_list_tables();

// Empty tables and the list state as at start-up.
void reset_selection_list();
