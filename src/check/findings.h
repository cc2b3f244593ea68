// What the checker found in the teacher's files: one finding per line of
// output, in the form compilers use so that an editor can jump to it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace check {

enum class Severity { Error, Hint };

struct Finding {
    std::string file;  // the path as the teacher named it (UTF-8)
    int line = 1;
    Severity severity = Severity::Error;
    std::string text;  // UTF-8
};

class Findings {
public:
    void error(const std::string& file, int line, const std::string& text);
    void hint(const std::string& file, int line, const std::string& text);

    // The findings of each file by line, the files in the order checked.
    std::vector<Finding> sorted() const;
    int errors() const;
    int hints() const;
    // A file is checked now: its findings come after those of the files
    // checked before it, whenever they are found.
    void count_file(const std::string& file);
    int files() const { return files_; }

private:
    std::vector<Finding> all_;
    std::map<std::string, std::size_t> order_;  // file -> place in the output
    int files_ = 0;
};

// "FILE:LINE: Fehler: text" or "FILE:LINE: Hinweis: text".
std::string finding_line(const Finding& finding);

// The last line of the output: how many files, errors and hints.
std::string summary_line(const Findings& findings);

// A piece of a teacher's text (CP437) as it may stand in a message: UTF-8,
// a tab and the other control characters named, cut after max characters.
std::string quoted(const std::string& cp437_text, std::size_t max = 40);

}  // namespace check
