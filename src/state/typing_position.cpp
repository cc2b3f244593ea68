/*
 * Defines the typing position's start values, row 3 and column 3, which reset_state sets again.
 */
#include "state/typing_position.h"

int TypingRow = 3;
int TypingColumn = 3;
