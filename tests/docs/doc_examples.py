"""What the guide and the README show is what the programs do:

- every indented block that starts with a "$ " command line is run on the
  data folder it describes (the sample data with the faults the text
  names, or the small class the program's own pupils wrote), and its
  output is compared line by line;
- every text the guide quotes („...“) is found among the strings of the
  program (or the sample data it ships), unless it is one of the few
  quotes below that name something else.

    doc_examples.py SOURCE_DIR TIMBO_CHECK TIMBO_REPORT REPORT_FIXTURE
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE, CHECK, REPORT, FIXTURE = (pathlib.Path(a).resolve() for a in sys.argv[1:5])
DOCS = [SOURCE / "README.md", SOURCE / "docs" / "lehrer.md"]


def examples(path):
    """(command, expected output lines) of each block that starts with "$ "."""
    lines = path.read_text(encoding="utf-8").split("\n")
    found = []
    for i, line in enumerate(lines):
        if not line.startswith("    $ "):
            continue
        output = []
        for follow in lines[i + 1:]:
            if follow and not follow.startswith("    "):
                break
            output.append(follow[4:])
        while output and not output[-1]:
            output.pop()
        found.append((line[6:], output))
    return found


def edit(folder, relative, change):
    path = folder / relative
    before = path.read_bytes()
    after = change(before)
    assert after != before, f"the fault in {relative} was not typed in"
    path.write_bytes(after)


def sample_copy(temp):
    folder = pathlib.Path(temp) / "TIMBO"
    shutil.copytree(SOURCE / "sample-data", folder)
    return folder


# The sample data come without a service number; the teacher of the
# examples has set one, as the guide asks before anything else.
def own_service_number(folder):
    edit(folder, "timbo.cfg", lambda b: re.sub(rb"(?m)^(3 [^|]*\|)[^|]*\|", rb"\1 4711   |", b))


# The faults the README names: a pupil "Marie-Luise", a dictation line made
# too long, the right answer of a choice gap unmarked, "2 Minuten" as the pause.
def readme_check_faults(folder):
    def longer(b):
        lines = b.split(b"\r\n")
        lines[2] += "Danach geht sie in den Garten und spielt draußen im Gras.|".encode("cp1252")
        return b"\r\n".join(lines)
    edit(folder, "projekte/KL2A/KLASSE2/KATZE.DIK", longer)
    edit(folder, "projekte/KL2A/schueler.dat", lambda b: b"Marie-Luise | Marie-Luise Brandt | \r\n" + b)
    edit(folder, "projekte/KL2A/KLASSE2/MARKT.LUE", lambda b: b.replace(b"@02|blau|@gelb|", b"@02|blau|gelb|"))
    edit(folder, "timbo.cfg", lambda b: b.replace(b"| 120    |", b"| 2 Minuten |"))


# The faults the guide names: the colours "Blau", a second pupil "lea" in
# KL4B, the "|" after "Er ist rund und leicht." forgotten in BALL.DIK, the
# answer line ~03|tranken| deleted from WETTER.LUE.
def guide_check_faults(folder):
    edit(folder, "timbo.cfg", lambda b: b.replace(b"| normal |", b"| Blau   |"))
    edit(folder, "projekte/KL4B/schueler.dat", lambda b: b.replace(b"Noah |", b"lea | Lea Neu | \r\nNoah |", 1))
    edit(folder, "projekte/KL4B/KLASSE2/BALL.DIK", lambda b: b.replace(b"Er ist rund und leicht.|", b"Er ist rund und leicht."))
    edit(folder, "projekte/KL4B/KLASSE3/WETTER.LUE", lambda b: b.replace(b"~03|tranken|\r\n", b""))


def run_check(folder):
    return subprocess.run([str(CHECK), "."], cwd=folder, capture_output=True, text=True)


def run_report_on_guide_class(temp):
    folder = pathlib.Path(temp) / "TIMBO"
    subprocess.run([str(FIXTURE), "--guide", str(folder)], check=True, capture_output=True)
    return subprocess.run([str(REPORT), str(folder), "KL2A"], capture_output=True, text=True)


# Each example by its document and command: how its data folder is made and
# the program run. An example without an entry here fails the test.
RUNS = {
    ("README.md", "timbo-check ."): lambda temp: run_check(with_faults(temp, readme_check_faults)),
    ("lehrer.md", "cd ~/TIMBO && timbo-check ."): lambda temp: run_check(with_faults(temp, guide_check_faults)),
    ("lehrer.md", "timbo-report ~/TIMBO KL2A"): run_report_on_guide_class,
}


def with_faults(temp, faults):
    folder = sample_copy(temp)
    own_service_number(folder)
    faults(folder)
    return folder


# Quotes of the guide that are no text of the program: the desktop's and an
# editor's menus, the example names and typing of a teacher, and the
# checker's quoting of a teacher's text.
NOT_THE_PROGRAMS = {
    "Bildung", "Zubehör", "Texteditor", "Blau", "LEA", "lea", "Lea Weiß", "Klasse 3b, Frau Roth",
    "Er ist rund und leicht.[Zeilenumbruch]Ich werfe ihn ho…",
}


def program_strings():
    """The string literals of the program's sources (UTF-8) and the texts of
    the sample data (CP1252 as shipped)."""
    literals = []
    for path in (SOURCE / "src").rglob("*"):
        if path.suffix in (".cpp", ".h"):
            text = path.read_text(encoding="utf-8")
            literals += re.findall(r'"((?:[^"\\\n]|\\.)*)"', text)
    for path in (SOURCE / "sample-data").rglob("*"):
        if path.is_file():
            literals.append(path.read_bytes().decode("cp1252", "replace").replace("\r\n", " "))
    return literals


class DocExamples(unittest.TestCase):
    def test_every_command_shown_with_its_output_gives_that_output(self):
        shown = 0
        for doc in DOCS:
            for command, expected in examples(doc):
                shown += 1
                with self.subTest(doc=doc.name, command=command):
                    run = RUNS.get((doc.name, command))
                    self.assertIsNotNone(run, "an example whose data folder this test does not know: add it to RUNS")
                    with tempfile.TemporaryDirectory() as temp:
                        result = run(temp)
                    got = (result.stdout + result.stderr).rstrip("\n").split("\n")
                    self.assertEqual(got, expected)
        self.assertEqual(shown, len(RUNS), "every example of RUNS is still in the documents")

    def test_texts_the_guide_quotes_are_the_programs(self):
        strings = program_strings()
        guide = (SOURCE / "docs" / "lehrer.md").read_text(encoding="utf-8")
        quotes = {" ".join(q.split()) for q in re.findall(r"„([^“]+)“", guide)}
        self.assertGreater(len(quotes), 20)
        missing = []
        for quote in sorted(quotes - NOT_THE_PROGRAMS):
            # A time or a number in the quote stands for what the program fills in.
            pieces = [p for p in re.split(r"hh:mm:ss|\d+", quote) if p.strip()]
            if not all(any(piece in s for s in strings) for piece in pieces):
                missing.append(quote)
        self.assertEqual(missing, [], "quoted in the guide, but no text of the program")
        self.assertEqual(sorted(NOT_THE_PROGRAMS - quotes), [], "quotes no longer in the guide")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
