#!/usr/bin/env python3
"""The terminal program beside bare ncursesw programs written in C, each on a
pseudo terminal of 80 x 25 of its own, one run after the other:

  start  the time from the start to the first text on the terminal ("Lade
         TIMBO ..."), and the peak memory (the largest resident set) then, median of RUNS,
         beside a C program that only shows one line (initscr, refresh,
         getch, endwin);
  idle   the processor time at rest ("ESC aktiviert Menü", logged in on a
         copy of the sample data) over SECONDS, and the bytes sent to the
         terminal meanwhile, beside a C program that draws a clock once a
         second; and, as a floor, a C program that does nothing but wake
         ten times a second (poll on the terminal, 100 ms).

Usage: python3 bench/terminal/terminal_lean.py [start|idle|both] [--timbo BINARY ...]
       [--runs N] [--seconds S]
Several --timbo binaries (a build from before a change, say) are measured in
the same run. Needs a C compiler and ncursesw's pkg-config file.
"""
import argparse, fcntl, os, pty, select, shutil, signal, statistics, struct, subprocess, sys, tempfile, termios, time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def compile_reference(name, work, curses=True):
    out = os.path.join(work, name)
    libs = subprocess.run(["pkg-config", "--libs", "ncursesw"], capture_output=True, text=True, check=True).stdout.split() if curses else []
    subprocess.run(["cc", "-O2", os.path.join(HERE, name + ".c"), "-o", out] + libs, check=True)
    return out


class PtyRun:
    """One program on a pseudo terminal; the output is read as it comes."""

    def __init__(self, argv, cwd, env):
        self.started = time.monotonic()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                os.chdir(cwd)
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.output = b""

    def read_until(self, text, timeout=20.0):
        """Seconds from the start until text was on the terminal."""
        end = time.monotonic() + timeout
        while text not in self.output:
            left = end - time.monotonic()
            if left <= 0:
                raise RuntimeError("%r never appeared: %r" % (text, self.output[-300:]))
            self.pump(left)
        return time.monotonic() - self.started

    def pump(self, seconds):
        ready, _, _ = select.select([self.fd], [], [], max(0.0, seconds))
        if ready:
            try:
                self.output += os.read(self.fd, 65536)
            except OSError:
                pass

    def drain(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.pump(end - time.monotonic())

    def peak_kib(self):
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def processor_seconds(self):
        # The scheduler's count in nanoseconds: the ticks of /proc/PID/stat
        # are too coarse for a program at rest.
        with open("/proc/%d/schedstat" % self.pid) as f:
            return int(f.read().split()[0]) / 1e9

    def end(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.drain(0.05)
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def environment(work):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(TERM="xterm-256color", LC_ALL="C.UTF-8", LANG="C.UTF-8", TMPDIR=os.path.join(work, "tmp"))
    os.makedirs(env["TMPDIR"], exist_ok=True)
    return env


def data_folder(work, name):
    folder = os.path.join(work, name)
    if not os.path.isdir(folder):
        shutil.copytree(os.path.join(ROOT, "sample-data"), folder)
    return folder


def start(programs, runs, work):
    print("== start: first text on the terminal and peak memory until then, median of %d" % runs)
    env = environment(work)
    results = {}
    for name, argv in programs:
        times, peaks = [], []
        for i in range(runs):
            run = PtyRun(argv, data_folder(work, "start-%s-%d" % (os.path.basename(name), i)), env)
            times.append(run.read_until(b"Beliebige Taste" if name == "reference" else b"Lade TIMBO"))
            run.drain(0.02)
            peaks.append(run.peak_kib())
            run.end()
        results[name] = (statistics.median(times) * 1000, statistics.median(peaks) / 1024)
    ref_ms, ref_mib = results["reference"]
    for name, (ms, mib) in results.items():
        print("%-40s %7.2f ms to the first text (%.2f x)   %6.2f MiB peak (%.2f x)"
              % (name, ms, ms / ref_ms, mib, mib / ref_mib))


def idle(programs, seconds, work):
    print("== idle: processor time and bytes to the terminal over %g s at rest" % seconds)
    env = environment(work)
    results = {}
    for name, argv in programs:
        run = PtyRun(argv, data_folder(work, "idle-" + os.path.basename(name)), env)
        if name == "reference":
            run.read_until(b"ESC aktiviert")
        elif name == "floor":
            run.read_until(b"poll floor")
        else:
            # The logo, the project, the pupil, the greeting: then at rest.
            run.read_until("Beliebige Taste".encode())
            for _ in range(4):
                run.drain(0.8)
                os.write(run.fd, b"\r")
            run.read_until("ESC aktiviert".encode())
        run.drain(1.5)
        cpu0, bytes0 = run.processor_seconds(), len(run.output)
        run.drain(seconds)
        cpu1, bytes1 = run.processor_seconds(), len(run.output)
        run.end()
        results[name] = (cpu1 - cpu0, bytes1 - bytes0)
    ref_cpu = results["reference"][0]
    for name, (cpu, sent) in results.items():
        ratio = "%.2f x" % (cpu / ref_cpu) if ref_cpu > 0 else "reference 0"
        label = "floor (10 wake-ups a second)" if name == "floor" else name
        print("%-40s %7.4f s processor = %6.3f %% of a core (%s)   %6d bytes sent"
              % (label, cpu, 100 * cpu / seconds, ratio, sent))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("what", nargs="?", default="both", choices=["start", "idle", "both"])
    parser.add_argument("--timbo", action="append", help="a timbo binary (default build/timbo)")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--seconds", type=float, default=20)
    args = parser.parse_args()
    binaries = [os.path.abspath(b) for b in (args.timbo or [os.path.join(ROOT, "build", "timbo")])]
    with tempfile.TemporaryDirectory(prefix="timbo-lean.") as work:
        if args.what in ("start", "both"):
            bare = compile_reference("bare_ncurses", work)
            start([("reference", [bare])] + [(b, [b, "--terminal"]) for b in binaries], args.runs, work)
        if args.what in ("idle", "both"):
            clock = compile_reference("clock_ncurses", work)
            floor = compile_reference("poll_floor", work, curses=False)
            idle([("reference", [clock]), ("floor", [floor])] + [(b, [b, "--terminal"]) for b in binaries],
                 args.seconds, work)


if __name__ == "__main__":
    main()
