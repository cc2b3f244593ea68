// The logo screen at start-up and the title window of "Info" and "Beenden".
#pragma once

void show_logo_screen();
void show_title_window();
