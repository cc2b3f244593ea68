/*
 * Keeps the folders as shared strings, empty until set, and turns a configured shared folder into
 * a DataFolder value.
 */
#include "state/folders.h"

#include "platform/files.h"

std::string StartFolder;
std::string DataFolder;
std::string ClassFolder;
std::string SoughtFolder;

std::string data_folder_for(const std::string& network_folder) {
    std::string folder = network_folder;
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    // Emptiness is tested again because a lone "\" has just become "".
    if (!folder.empty() && folder.front() == '/') folder = platform::program_path_of(folder);
    return folder;
}
