/* The floor of waking ten times a second: a C program that does nothing but
   poll() its terminal with a timeout of 100 ms, until a key. What the
   program pays at rest for its wake-ups alone, with no drawing and no clock. */
#include <poll.h>
#include <unistd.h>

int main(void) {
    static const char ready[] = "poll floor\r\n";
    if (write(STDOUT_FILENO, ready, sizeof ready - 1) < 0) return 1;
    for (;;) {
        struct pollfd in = {STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, 100) != 0) break;  /* a key, a hangup or an error */
    }
    return 0;
}
