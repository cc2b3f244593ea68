// The working state of a dictation run, shared by its steps: the text's
// parts, the part at hand and the errors of the run.
#pragma once

#include <string>

extern std::string DictationMode;    // "Diktat", or "Fehlerliste" for the error list drill
extern std::string DictationFolder;  // "\projekte\KL2A\Klasse2\": the text's folder below DataFolder
extern int PartCount;                // parts of the loaded text
extern int PartNumber;               // the part at hand, from 1
extern std::string CurrentPart;      // its text, trimmed; leading line feeds until shown
extern int PartHadError;             // 1: the part at hand counts as an error already
extern int PartsWithErrors;          // parts counted as errors in this run
extern int LastRecordedPart;         // part last put into the error list in this run; 0: none
extern std::string SavedErrorList;   // the error list as it was when the drill began
extern int ContinuedRun;             // 1: the run continues the text of the bookmark

inline constexpr const char* kDictationMode = "Diktat";
inline constexpr const char* kErrorListMode = "Fehlerliste";

void reset_dictation_state();
