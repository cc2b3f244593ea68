#!/usr/bin/env python3
"""Key latency of the real program on a pseudo terminal.

Starts the program at 80 x 25 on a copy of the sample data, logs in and then
presses keys the way a pupil does, each one a little after the clock has
ticked (so that the clock's own redraw does not count as an answer). For each
key it measures the time from writing the key to the first byte the program
sends back, and counts the bytes of the answer (all it sends within 0.25 s).

    python3 bench/key_latency.py build/timbo sample-data [rounds]

Keys measured: a letter and Enter in idle (the hint line and timers are
redrawn), ESC on its own (opening and closing the menu bar; it cannot be
told from the start of a cursor key before the ESC delay has passed), the
cursor keys in the menu bar and a pull-down, and a letter typed into the
answer field of the multiplication-table drill.
"""

import os
import pty
import random
import select
import shutil
import signal
import statistics
import struct
import sys
import tempfile
import termios
import fcntl
import time


class Program:
    def __init__(self, binary, data):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.chdir(data)
            env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
            os.execve(binary, [binary], env)
        self.seen = b""

    def read_for(self, seconds):
        """Everything the program sends within the time, as (time, bytes)."""
        chunks = []
        end = time.perf_counter() + seconds
        while True:
            left = end - time.perf_counter()
            if left <= 0:
                return chunks
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    data = os.read(self.fd, 65536)
                except OSError:
                    return chunks
                if not data:
                    return chunks
                chunks.append((time.perf_counter(), data))
                self.seen = (self.seen + data)[-20000:]

    def wait_text(self, text, limit=10.0):
        end = time.perf_counter() + limit
        self.seen = b""
        while time.perf_counter() < end:
            self.read_for(0.05)
            if text.encode() in self.seen:
                return
        raise SystemExit(f"no '{text}' on the screen after {limit} s")

    def send(self, keys):
        os.write(self.fd, keys)

    def after_tick(self, ticks=1):
        """Returns 0.3 s after the clock has ticked (the program drew)."""
        for _ in range(ticks):
            self.read_for(0.05)  # what is still coming
            end = time.perf_counter() + 1.5
            while time.perf_counter() < end:
                if self.read_for(0.02):
                    break
        # At a random point of the program's own cycle of polls.
        self.read_for(0.3 + random.uniform(0.0, 0.1))

    def press(self, keys, marker=None, window=0.25):
        """Sends the keys; seconds to the first answering byte, and bytes.

        With a marker, the answer is the first chunk that holds it (for the
        drill, where the blinking cursor is drawn by itself as well)."""
        start = time.perf_counter()
        self.send(keys)
        chunks = self.read_for(window)
        answers = [c for c in chunks if marker is None or marker in c[1]]
        if not answers:
            return None
        first = answers[0][0] - start
        return first, sum(len(d) for _, d in chunks)

    def end(self):
        os.kill(self.pid, signal.SIGTERM)
        self.read_for(0.5)
        os.waitpid(self.pid, 0)


def report(name, samples):
    samples = [s for s in samples if s is not None]
    if not samples:
        print(f"{name:28s} no answer")
        return
    ms = sorted(s[0] * 1000 for s in samples)
    byte_counts = [s[1] for s in samples]
    print(f"{name:28s} n={len(ms):2d}  median {statistics.median(ms):6.1f} ms  worst {ms[-1]:6.1f} ms"
          f"  best {ms[0]:5.1f} ms  bytes {statistics.median(byte_counts):5.0f}")


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    sample = sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    data = tempfile.mkdtemp(prefix="timbo-latency-")
    shutil.copytree(sample, data, dirs_exist_ok=True)
    p = Program(binary, data)
    try:
        p.wait_text("Beliebige Taste")
        p.read_for(0.5)
        p.send(b"\r")  # logo
        p.wait_text("Projekte.Dat")
        p.send(b"\r")  # project
        p.wait_text("ler.Dat")
        p.send(b"\r")  # pupil
        p.read_for(1.0)
        if b"Na dann mal los" in p.seen:
            p.send(b"\r")
        p.wait_text("aktiviert Men")
        p.read_for(0.5)

        results = {}
        # In idle a key redraws the hint line and resets the wait timer;
        # three ticks apart the timer surely shows another time afterwards.
        for name, key in (("letter in idle", b"x"), ("Enter in idle", b"\r")):
            results[name] = []
            for _ in range(rounds):
                p.after_tick(3)
                results[name].append(p.press(key))

        # ESC on its own: idle to the menu bar and back.
        results["ESC (open/close menu bar)"] = []
        for _ in range(rounds):
            p.after_tick()
            results["ESC (open/close menu bar)"].append(p.press(b"\x1b"))
            p.after_tick()
            results["ESC (open/close menu bar)"].append(p.press(b"\x1b"))

        # Cursor keys: right and left in the menu bar, down and up in the
        # pull-down of "Rechnen".
        p.send(b"\x1b")
        p.wait_text("ESC beendet")
        results["Right/Left in the menu bar"] = []
        for _ in range(rounds):
            for key in (b"\x1b[C", b"\x1b[D"):
                p.after_tick()
                results["Right/Left in the menu bar"].append(p.press(key))
        p.send(b"R")
        p.wait_text("Einmaleins")
        p.read_for(0.3)
        results["Down/Up in a pull-down"] = []
        for _ in range(rounds):
            for key in (b"\x1b[B", b"\x1b[A"):
                p.after_tick()
                results["Down/Up in a pull-down"].append(p.press(key))

        # A letter typed into the answer field of the drill.
        p.send(b"K")
        p.wait_text("beendet Eingabe")
        p.read_for(0.3)
        results["letter in the drill"] = []
        for _ in range(rounds):
            p.after_tick()
            results["letter in the drill"].append(p.press(b"a", marker=b"a"))
            p.after_tick()
            p.press(b"\x7f")

        for name, samples in results.items():
            report(name, samples)
    finally:
        p.end()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
