// Everything the program-wide state holds (settings, colours, folders, the
// login, the line editor, the typing position), back to a fresh start.
#pragma once

void reset_state();
