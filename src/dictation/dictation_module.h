// The dictation module: a dictation of the class folder, the error list
// drill, and continuing a dictation that was stopped.
#pragma once

void run_dictation_module();
void run_error_list();
void continue_dictation();
