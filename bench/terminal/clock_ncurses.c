/* The reference for the terminal program at rest: a C program on ncursesw
   that shows the time and draws it again once a second, until a key. */
#include <curses.h>
#include <locale.h>
#include <time.h>

int main(void) {
    setlocale(LC_ALL, "");
    initscr();
    noecho();
    timeout(1000);
    for (;;) {
        char text[16];
        const time_t now = time(NULL);
        strftime(text, sizeof text, "%H:%M:%S", localtime(&now));
        mvaddstr(0, 64, text);
        mvaddstr(24, 0, "ESC aktiviert");
        refresh();
        if (getch() != ERR) break;
    }
    endwin();
    return 0;
}
