// The cloze text module: a cloze text of the class folder, filled in and
// evaluated in passes.
#pragma once

void run_cloze_module();
