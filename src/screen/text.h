// Small text helpers used everywhere texts are built, taken in or compared.
// All texts are CP437 bytes.
#pragma once

#include <string>

// Decimal digits of n, with one leading blank for zero and positive values
// and a minus sign for negative ones: 5 gives " 5", -3 gives "-3".
std::string number_text(long long n);

// A count with its noun in agreement: counted(1, "Teil", "Teile") gives
// "1 Teil", 2 gives "2 Teile", 0 "0 Teile"; with a word for none, that word
// stands for 0 ("keine Teile"). Every text that prints a count builds it so.
std::string counted(long long n, const std::string& one, const std::string& many, const std::string& none = "");

// Removes leading, then trailing blanks of a text of two or more characters,
// in place, and returns the result. Texts of 0 or 1 characters stay as they
// are, so a single blank stays a single blank.
std::string trim_blanks(std::string& text);
std::string trimmed(std::string text);  // the same on a copy

// Upper-casing with the program's one table (cp437::kUpperCase): a..z and
// every letter whose capital the code page has (ä ö ü é æ ...) become
// capitals; everything else, ß too, stays. The file look-up folds names
// with the same table, so two names equal here reach the same files.
std::string upper_case(std::string text);
unsigned char upper_case_char(unsigned char c);

// German letters of the Windows code page converted to CP437.
std::string ansi_to_dos(std::string text);

// The last n characters of text (all of it when shorter).
std::string right_part(const std::string& text, std::size_t n);

// text padded with blanks or cut to exactly width characters.
std::string fit_width(const std::string& text, std::size_t width);

// The number at the start of a text, as a teacher would read it: leading
// blanks skipped, an optional sign, digits and a decimal point; 0 when the
// text does not start with a number ("" gives 0, "60 s" gives 60).
double text_value(const std::string& text);
// The same as a whole number of seconds or the like: cut towards zero, and
// a number beyond a long's range (a setting of 30 digits) the largest or
// smallest long, never a conversion the processor cannot make.
long text_whole_value(const std::string& text);
