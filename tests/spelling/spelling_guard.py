#!/usr/bin/env python3
"""Children copy what they read: no text the program or its tools show, and no
page a teacher reads, may carry a misspelling or an old spelling.

Scans every string literal of the sources (so a text added tomorrow is
covered without being listed here), the man pages, the guide, the README,
the desktop files and the sample texts, against a small list of known
misspellings and spellings of before the reform.

Usage: spelling_guard.py [source folder]
"""
import pathlib
import re
import sys

LETTER = r"A-Za-zÄÖÜäöüßéÉ"
START = rf"(?<![{LETTER}])"
END = rf"(?![{LETTER}])"

# (pattern, why it is wrong); patterns are regular expressions, case-sensitive
# so that folder and file names such as SCHUELER and schueler.dat pass.
FAULTS = [
    (START + r"(daß|Daß|muß|Muß|mußt|Mußt|müßt|läßt|laß|Laß|wußte|gewußt|Schluß|bißchen|Paß|Fluß|Kuß|Biß)" + END,
     "ss after a short vowel"),
    (START + r"Beleibige", "Beliebige"),
    (START + r"wiklich", "wirklich"),
    (START + r"(groß|klein) (schreiben|geschrieben|geschriebene[nsmr]?|zu schreiben)" + END, "groß-/kleinschreiben is one word"),
    (START + r"((das|beim|zum|ein) (erste|ersten|zweite|zweiten|nächste|nächsten|letzte|letzten)|"
             r"nächstes|jedes|letztes) mal" + END, "das erste Mal"),
    (START + r"zu ende" + END, "zu Ende"),
    (START + r"bis Zehn" + END, "bis zehn"),
    (r"(^|\d)er Reihe", "7er-Reihe (also where the number is put in front)"),
    (START + r"und Versuch" + END, "versuch (imperative)"),
    (START + r"(Schueler|Luecke|Lueckentext|fuer|Fuer|ueber|Ueber|zurueck|Zurueck|drueck|Drueck|waehl|Waehl|"
             r"moecht|koenn|Koenn|muess|Muess|pruef|Pruef|aender|Aender|loesch|Loesch|naechst|Naechst|"
             r"Eintraeg|Saetz|Faell|Gruen|gruen|schoen|Uebung|zaehl|Zaehl|Schluessel|gueltig|"
             r"Gueltig|oeffn|Oeffn|spaet|Spaet|frueh|Frueh)",
     "umlaut written out"),
    # The one setting value that may be typed without its umlaut: as a
    # whole text of the program, or in backticks on a page.
    (START + r"(?<!`)hoeren(?!`)", "umlaut written out"),
]

ALLOWED = {"hoeren"}


def faults_in(text):
    if text in ALLOWED:
        return []
    return [why for pattern, why in FAULTS if re.search(pattern, text)]


ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\"}


def string_literals(source):
    """The string literals of C++ source text, adjacent ones joined, comments skipped."""
    literals, pending, i, n = [], None, 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
        elif source.startswith("/*", i):
            i = source.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == "'":
            j = i + 1
            while j < n and source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
            pending = None
        elif source.startswith('R"', i) and (i == 0 or not source[i - 1].isalnum()):
            delim_end = source.find("(", i)
            delim = source[i + 2:delim_end]
            close = source.find(")" + delim + '"', delim_end)
            text = source[delim_end + 1:close]
            i = close + len(delim) + 2
            pending = text if pending is None else pending + text
        elif c == '"':
            j, parts = i + 1, []
            while j < n and source[j] != '"':
                if source[j] == "\\":
                    parts.append(ESCAPES.get(source[j + 1], source[j:j + 2]))
                    j += 2
                else:
                    parts.append(source[j])
                    j += 1
            text = "".join(parts)
            i = j + 1
            pending = text if pending is None else pending + text
            while i < n and source[i] in "_cp":  # the CP437 suffix
                i += 1
        elif c.isspace():
            i += 1
        else:
            if pending is not None:
                literals.append(pending)
                pending = None
            i += 1
    if pending is not None:
        literals.append(pending)
    return literals


def decoded(data):
    """Texts in the sample folders are CP437 or the Windows code page: read both ways."""
    return [data.decode("cp437"), data.decode("cp1252", errors="replace")]


SELF_TEST = [
    ("Ich hoffe, daß es", True),
    ("Ich hoffe, dass es", False),
    ("Am Satzanfang groß schreiben!", True),
    ("Am Satzanfang großschreiben!", False),
    ("das erste mal", True),
    ("das erste Mal", False),
    ("Schau dir die 7er Reihe", True),
    ("Schau dir die 7er-Reihe", False),
    ("er Reihe", True),
    ("Schuelername bereits vergeben!", True),
    ("Ordner SCHUELER, Liste schueler.dat", False),
    ("Lueckentext", True),
    ("Diktat nicht zu ende ", True),
    ("Beleibige Taste", True),
    ("Wir lassen das groß, schreiben aber", False),
    ("Versuch das mal", False),
    ("nur ein klein geschriebenes ja", True),
    ("zum ersten mal", True),
    ("hoeren", False),
    ("`hören` oder `hoeren`", False),
    ("Zum hoeren bereit", True),
]


def self_test():
    failures = [f"{text!r}: expected {'a fault' if bad else 'none'}"
                for text, bad in SELF_TEST if bool(faults_in(text)) != bad]
    sample = 'a = "Sch" "ueler"; // "daß" in a comment\nb = \'"\'; c = "x\\"daß\\"y"_cp + R"(mußt)";'
    if string_literals(sample) != ["Schueler", 'x"daß"y', "mußt"]:
        failures.append(f"literals of the sample: {string_literals(sample)!r}")
    return failures


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2])
    problems = self_test()
    for message in problems:
        print("spelling_guard self-test:", message)

    checked = 0
    for path in sorted(root.glob("src/**/*")):
        if path.suffix in (".cpp", ".h"):
            for literal in string_literals(path.read_text(encoding="utf-8")):
                checked += 1
                for why in faults_in(literal):
                    problems.append(f"{path.relative_to(root)}: \"{literal}\" ({why})")
    pages = [root / "README.md", *root.glob("docs/**/*.md"), *root.glob("man/*.1"), *root.glob("desktop/*.in")]
    for path in sorted(pages):
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            checked += 1
            for why in faults_in(line):
                problems.append(f"{path.relative_to(root)}:{number}: {line.strip()} ({why})")
    for path in sorted(p for p in root.glob("sample-data/**/*") if p.is_file()):
        for text in decoded(path.read_bytes()):
            for number, line in enumerate(text.splitlines(), 1):
                checked += 1
                for why in faults_in(line):
                    problems.append(f"{path.relative_to(root)}:{number}: {line.strip()} ({why})")

    for message in dict.fromkeys(problems):
        print(message)
    print(f"spelling_guard: {checked} texts checked, {len(set(problems))} faults")
    return 1 if problems or checked < 100 else 0


if __name__ == "__main__":
    sys.exit(main())
