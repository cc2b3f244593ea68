// The program's optional parts (the window, the speech) are modules opened
// at run time, so that the terminal program loads none of their libraries.
// One way to find them for all.
#pragma once

#include <string>

namespace platform {

// The symbol named in the module file, opened once per call: nullptr when
// the file is not there or does not load (why says it, for a maintainer;
// not_found tells a missing file from one that would not load). The file
// is looked for below the program's own folder where it is installed
// (TIMBO_MODULE_DIR, relative to the program's folder), then beside the
// program (a build folder).
const void* find_module_symbol(const char* file_name, const char* symbol, std::string& why, bool& not_found);

}  // namespace platform
