#!/usr/bin/env python3
"""The manual pages as man shows them at 80 columns: no German word broken
by English hyphenation patterns (a line ending in a hyphen the source does
not have, a U+2010 inside a word), one name for the exit status section in
every page, and that section names every status the program returns.

Usage: man_pages.py [source folder]
"""
import os
import pathlib
import re
import subprocess
import sys

HYPHEN = "\u2010"
LETTER = "A-Za-zÄÖÜäöüß"
EXIT_SECTION = "RÜCKGABEWERT"
# The statuses each program returns (its main), each to be documented.
STATUSES = {"timbo.1": ["0", "1", "2"], "timbo-check.1": ["0", "1", "2"], "timbo-report.1": ["0", "1", "2"],
            "timbo-window.1": ["0", "1", "2"]}  # the launcher ends with timbo's status


def rendered(page, width=80):
    env = dict(os.environ, MANWIDTH=str(width), LC_ALL="C.UTF-8", MAN_KEEP_FORMATTING="")
    env.pop("MANPAGER", None)
    env.pop("PAGER", None)
    run = subprocess.run(["man", "-l", str(page)], env=env, capture_output=True, text=True, check=True)
    return run.stdout


def source_words(page):
    """Every hyphenated word the source itself writes, in the form man shows it."""
    text = page.read_text(encoding="utf-8").replace("\\-", "-").replace("\\%", "")
    return set(re.findall(rf"[{LETTER}0-9./~]+-[{LETTER}0-9./~-]*", text))


def broken_words(page, text):
    """Lines that end in a hyphen the source does not write there."""
    faults = []
    words = source_words(page)
    lines = text.splitlines()
    for number, line in enumerate(lines):
        stripped = line.rstrip()
        if stripped.endswith(HYPHEN):
            faults.append(f"line {number + 1} ends in a hyphen man added: {stripped!r}")
        elif stripped.endswith("-") and number + 1 < len(lines):
            head = stripped.split()[-1]
            tail = lines[number + 1].split()[0] if lines[number + 1].split() else ""
            if head != "-" and not any(w.startswith(head + tail) for w in words):
                faults.append(f"line {number + 1} breaks {head + tail!r} at a hyphen the source does not have")
        for word in re.findall(rf"[{LETTER}]+{HYPHEN}[{LETTER}]+", line):
            faults.append(f"line {number + 1}: U+2010 inside {word!r}")
    return faults


def self_test():
    """The checks find a word broken by hyphenation and pass a hyphen of the source."""
    class Page:
        def read_text(self, encoding):
            return "Byte\\-Order\\-Mark\n"
    faults = broken_words(Page(), "die Arbeit\u2010\nsoberfläche\n")
    faults += broken_words(Page(), "ein li\u2010est\n")
    passing = broken_words(Page(), "mit Byte-\nOrder-Mark\n")
    problems = []
    if len(faults) != 2:
        problems.append(f"self-test: two broken words expected, found {faults}")
    if passing:
        problems.append(f"self-test: a hyphen of the source was taken for a fault: {passing}")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2])
    problems = self_test()
    pages = sorted((root / "man").glob("*.1"))
    missing = sorted(set(STATUSES) - {p.name for p in pages})
    if missing:
        problems.append(f"pages missing: {missing}")
    for page in pages:
        text = rendered(page)
        if len(text.splitlines()) < 20:
            problems.append(f"{page.name}: man showed only {len(text.splitlines())} lines")
        problems += [f"{page.name}: {f}" for f in broken_words(page, text)]
        sections = re.findall(r"^([A-ZÄÖÜ][A-ZÄÖÜ -]+)$", text, re.M)
        if EXIT_SECTION not in sections or "EXIT-STATUS" in sections:
            problems.append(f"{page.name}: the exit status section is not {EXIT_SECTION}: {sections}")
            continue
        # The section runs to the next heading (a line that is not indented).
        after = text.split("\n" + EXIT_SECTION + "\n", 1)[1]
        section = re.split(r"^\S", after, maxsplit=1, flags=re.M)[0]
        for status in STATUSES.get(page.name, ["0"]):  # a new page documents at least success
            if not re.search(rf"^\s+{status}\s", section, re.M):
                problems.append(f"{page.name}: status {status} is not documented in {EXIT_SECTION}")
    for p in problems:
        print(p)
    print(f"man_pages: {len(pages)} pages, {len(problems)} faults")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
