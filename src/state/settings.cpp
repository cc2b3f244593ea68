#include "state/settings.h"

std::string ContinuePrompt;
std::string ErrorListPrompt;
std::string ServiceNumber;
std::string ColourScheme;
std::string PauseLimit;
std::string NetworkFolder;

bool shared_folder_mode() { return !NetworkFolder.empty(); }

void reset_config() {
    ContinuePrompt.clear();
    ErrorListPrompt.clear();
    ServiceNumber.clear();
    ColourScheme.clear();
    PauseLimit.clear();
    NetworkFolder.clear();
}
