/*
 * Holds the state that the steps of a dictation run share; reset_dictation_state clears it
 * together with the part speech.
 */
#include "dictation/dictation_state.h"

#include "dictation/part_speech.h"

std::string DictationMode;
std::string DictationFolder;
int PartCount = 0;
int PartNumber = 0;
std::string CurrentPart;
int PartHadError = 0;
int PartsWithErrors = 0;
int LastRecordedPart = 0;
std::string SavedErrorList;
int ContinuedRun = 0;

void reset_dictation_state() {
    DictationMode.clear();
    DictationFolder.clear();
    PartCount = PartNumber = 0;
    CurrentPart.clear();
    // Parts count from 1, so 0 here lets record_error take part 1.
    PartHadError = PartsWithErrors = LastRecordedPart = 0;
    SavedErrorList.clear();
    ContinuedRun = 0;
    reset_part_speech();
}
