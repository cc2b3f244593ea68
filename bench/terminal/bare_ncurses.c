/* The reference for the terminal program's start: a bare C program that
   links only ncursesw, shows one line and waits for a key. */
#include <curses.h>
#include <locale.h>

int main(void) {
    setlocale(LC_ALL, "");
    initscr();
    mvaddstr(0, 0, "Beliebige Taste");
    refresh();
    getch();
    endwin();
    return 0;
}
