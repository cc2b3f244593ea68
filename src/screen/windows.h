// Framed, shadowed pop-up windows, message boxes and plain frames.
//
// Every window saves the whole screen as an image before it is drawn;
// closing a window brings back the newest image, so windows close in the
// reverse order of opening.
#pragma once

#include <string>
#include <vector>

extern int WinTop, WinLeft, WinBottom, WinRight;  // the last window drawn
extern int WindowFrame;    // 1: single-line frame
extern int WindowShadow;   // 1: shadow right and below
extern int WindowsOpened;  // open_window calls since the start; only grows

// mode 0: save the screen, then draw the window; any other mode: restore
// the newest screen image and nothing else. top < 1 or left < 1 centres.
void draw_window(int mode, int top, int height, int left, int width, int fg, int bg);

void open_window(int top, int height, int left, int width);
void close_window();
void close_all_windows();

// Text relative to the last window drawn, in the window colours. Line 0 is
// the top frame row.
void window_print_at(int line, int col, const std::string& text);
void window_print_centered(int line, const std::string& text);

// A centred one-line message that waits for one key (left in LastKey as
// read: one character, or two for an extended key) and closes again.
void message_box(const std::string& text);
// The same with "Beliebige Taste drücken" on the hint line while it waits;
// the hint line is cleared afterwards.
void message_box_with_hint(const std::string& text);
void message_box_at(int top, const std::string& text);
// A centred message of several lines (at most 70 characters each) that
// waits for one key in the same way and closes again.
void message_window(const std::vector<std::string>& lines);

// Single-line frame with a blank interior in the current colours.
void draw_frame(int top, int left, int bottom, int right);

// n / d rounded to the nearest whole number, a half going to the even one.
int round_half_even(int n, int d);
