// What the real backends keep for the user across runs, outside the data
// folder: one small file per name and computer in the user's state folder
// ($XDG_STATE_HOME/timbo, else ~/.local/state/timbo).
#pragma once

#include <string>

namespace platform {

// "" when nothing is kept (or the file cannot be read).
std::string host_kept_text(const std::string& name);
// Written whole or not at all. Where it cannot be written (no home folder,
// no room) it is kept for this run, which is the least it must last.
void host_keep_text(const std::string& name, const std::string& text);

}  // namespace platform
