// Everything the cloze module keeps between calls, back to a fresh start.
#pragma once

void reset_cloze_state();
