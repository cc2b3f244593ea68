// Pieces shared by the file services (files.h): the mapping of host errors
// to error numbers, the test hook for injected failures, and the conversion
// between the program's CP437 names and the host's UTF-8 names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::file_detail {

// Error number of the error trap for a host errno.
int error_number_of(int host_errno);

// Throws FileError for a failed host call: the mapped number, and a detail
// naming the call, the host path and the host's explanation.
[[noreturn]] void fail(int host_errno, std::string_view call, const std::string& host_path);

// Throws FileError 75 for a program path that may not be used.
[[noreturn]] void refuse(const std::string& program_path, std::string_view why);

// Every host operation that the test hook may fail calls this first; it
// throws (once) when a failure was injected.
void injection_point(std::string_view call, const std::string& host_path);

// CP437 name -> host (UTF-8) name: bytes below 128 stay as they are, the
// others become the UTF-8 form of their CP437 character.
std::string host_name_of(std::string_view program_name);

// Host name -> CP437 name, the inverse of host_name_of; nothing when the
// host name holds a character that CP437 lacks (or is not valid UTF-8).
std::optional<std::string> program_name_of(std::string_view host_name);

// One CP437 byte with its case folded: ASCII letters and the CP437 letters
// that have both cases in the code page (ä/Ä, ö/Ö, ü/Ü, é/É, ç/Ç, å/Å, æ/Æ,
// ñ/Ñ) compare equal.
unsigned char fold_case(unsigned char c);
bool equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace platform::file_detail
