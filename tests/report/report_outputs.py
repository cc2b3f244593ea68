"""The class report on a data folder whose logs the program wrote itself:
the terminal table, the CSV read back with Python's csv module, the HTML
page read back with its HTML parser, the broken lines of one log reported,
and every file of the data folder left as it was.

    report_outputs.py FIXTURE_MAKER TIMBO_REPORT
"""
import csv
import html.parser
import io
import fcntl
import os
import stat
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zipfile

MAKER, REPORT = sys.argv[1], sys.argv[2]
SOFFICE = shutil.which("soffice") or shutil.which("libreoffice")
ODS = {"office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
       "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0"}


def ods_sheets(path):
    """The sheets of an .ods file as LibreOffice wrote them: name -> rows of
    (value type, value, shown text) per cell, repeated cells spelled out."""
    with zipfile.ZipFile(path) as z:
        root = ET.fromstring(z.read("content.xml"))
    office, table = "{%s}" % ODS["office"], "{%s}" % ODS["table"]
    sheets = {}
    for sheet in root.iter(table + "table"):
        rows = []
        for row in sheet.iter(table + "table-row"):
            cells = []
            for cell in row.iter(table + "table-cell"):
                value = cell.get(office + "date-value") or cell.get(office + "time-value") or cell.get(office + "value")
                repeat = int(cell.get(table + "number-columns-repeated", "1"))
                cells += [(cell.get(office + "value-type"), value, "".join(cell.itertext()))] * min(repeat, 30)
            while cells and cells[-1] == (None, None, ""):
                cells.pop()
            if cells:
                rows.append(cells)
        sheets[sheet.get(table + "name")] = rows
    return sheets


def tree(folder):
    files = {}
    for base, dirs, names in os.walk(folder):
        for d in dirs:
            files[os.path.relpath(os.path.join(base, d), folder)] = "/"
        for n in names:
            path = os.path.join(base, n)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = f.read()
    return files


class Page(html.parser.HTMLParser):
    """The page's tables (rows of cell texts), headings and charts (their
    caption and the bars' percent and height)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables, self.headings, self.charts, self.tags = [], [], [], []
        self.outside = []  # attributes that would load something from elsewhere
        self._cell = self._heading = self._caption = None
        self._bar = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.tags.append(tag)
        for name in ("src", "href"):
            if name in attrs:
                self.outside.append((tag, attrs[name]))
        if tag == "table":
            self.tables.append({"heading": self.headings[-1] if self.headings else "", "rows": []})
        elif tag == "tr":
            self.tables[-1]["rows"].append([])
        elif tag in ("td", "th"):
            self._cell = ""
        elif tag in ("h1", "h2"):
            self._heading = ""
        elif tag == "figcaption":
            self._caption = ""
        elif tag == "svg":
            self.charts.append({"pupil": self.headings[-1], "caption": self.last_caption, "bars": []})
        elif tag == "rect":
            self.charts[-1]["bars"].append((int(attrs["data-percent"]), int(attrs["height"]), int(attrs["y"])))

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self._cell is not None:
            self.tables[-1]["rows"][-1].append(self._cell.strip())
            self._cell = None
        elif tag in ("h1", "h2") and self._heading is not None:
            self.headings.append(" ".join(self._heading.split()))
            self._heading = None
        elif tag == "figcaption":
            self.last_caption = self._caption
            self._caption = None

    def handle_data(self, data):
        for name in ("_cell", "_heading", "_caption"):
            if getattr(self, name) is not None:
                setattr(self, name, getattr(self, name) + data)


class ClassReport(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory()
        cls.data = os.path.join(cls.temp.name, "daten")
        subprocess.run([MAKER, cls.data], check=True, capture_output=True)
        cls.before = tree(cls.data)

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def report(self, *args):
        return subprocess.run([REPORT, *args], capture_output=True)

    def tearDown(self):
        self.assertEqual(tree(self.data), self.before, "the report changed the data folder")

    def test_table_is_aligned_and_names_every_pupil(self):
        run = self.report(self.data)
        self.assertEqual(run.returncode, 0, run.stderr)
        text = run.stdout.decode("utf-8")
        for heading in ('Projekt KL2A - Klasse 2a, Frau "Roth"', "ANNA - Anna Schulz", 'OEZ - Özdemir, Can "Cani"',
                        "LEA - Lea Weiß", "ALT (nicht mehr in der Schülerliste)", "MAX - Max Müller"):
            self.assertIn(heading + "\n", text)
        self.assertIn("LEA - Lea Weiß\n  keine Einträge\n", text)
        # In every table each column starts where its header does.
        lines = text.split("\n")
        tables = 0
        for i, line in enumerate(lines):
            if not line.startswith("  Datum"):
                continue
            tables += 1
            starts = [line.index(name) for name in ("Beginn", "Ende", "Übung", "Ergebnis", "Prozent", "Note")]
            for row in lines[i + 1:]:
                if not row.startswith("  ") or row.strip() == "":
                    break
                for at in starts:
                    self.assertEqual(row[at - 2:at], "  ", f"column at {at} not aligned in {row!r}")
                # Times and the activity are in every row, each where its header is.
                self.assertRegex(row[starts[0]:], r"^\d\d:\d\d:\d\d  ")
                self.assertRegex(row[starts[1]:], r"^\d\d:\d\d:\d\d  ")
                self.assertRegex(row[starts[2]:], r"^[^ ]")
        self.assertEqual(tables, 5, "ANNA, BEN, OEZ, ALT and MAX have activities")
        # The cloze text counts its first evaluation, before the right answers were shown.
        self.assertRegex(text, r"22\.12\.2026  10:15:02  10:15:02  Lückentext +TIERE\.LUE +1 von 2 +50 % +1 +nach Hilfe: 0 Fehler\n")
        self.assertRegex(text, r"Weiterschreiben +MAUS\.DIK +3 von 3 +100 % +0 +weiter nach Teil 2; Abbruch bei Teil 3 von 5 Teilen\n")

    def test_broken_lines_are_reported_and_the_rest_is_used(self):
        run = self.report(self.data, "kl3b")
        self.assertEqual(run.returncode, 0)
        problems = run.stderr.decode("utf-8").splitlines()
        log = os.path.join("projekte", "KL3B", "SCHUELER", "MAX.log")
        self.assertEqual(len(problems), 3, problems)
        # A name that is no file name is left out, as the login leaves it out.
        self.assertIn(os.path.join(self.data, "projekte", "KL3B", "schueler.dat") + ': der Eintrag "X/Y" ist kein Kurzname',
                      problems[0])
        self.assertTrue(all((log + ":2: ") in p for p in problems[1:]), problems)
        self.assertIn("abgerissener Eintrag", problems[1])
        self.assertIn("unbekannte Zeile", problems[2])
        self.assertRegex(run.stdout.decode("utf-8"), r"Einmaleins +80 von 81 +98 % +Sehr gut +1")
        self.assertNotIn("KL2A", run.stdout.decode("utf-8"))

    def test_csv_reads_back_as_columns(self):
        run = self.report("--csv", self.data)
        self.assertEqual(run.returncode, 0)
        raw = run.stdout
        self.assertTrue(raw.startswith(b"\xef\xbb\xbf"), "a byte-order mark for spreadsheets")
        self.assertTrue(raw.endswith(b"\r\n"))
        self.assertNotIn(b"\n", raw.replace(b"\r\n", b""), "every line ends in CR LF")
        rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline="")))
        header = rows[0]
        self.assertEqual(header[:9], ["Projekt", "Schüler", "Erklärung", "Datum", "Beginn", "Ende", "Fach", "Übung", "Text"])
        self.assertTrue(all(len(r) == len(header) for r in rows), "every row has every column")
        records = [dict(zip(header, r)) for r in rows[1:]]
        anna = [(r["Datum"], r["Fach"], r["Übung"], r["Text"], r["Richtig"], r["Gesamt"], r["Prozent"], r["Note"], r["Fehler"])
                for r in records if r["Schüler"] == "ANNA"]
        self.assertEqual(anna, [
            ("21.12.2026", "Rechnen", "Einmaleins", "", "80", "81", "98", "Sehr gut", "1"),
            ("22.12.2026", "Diktat", "Diktat Klasse2", "ZEHN.DIK", "9", "10", "90", "gut", "1"),
            ("22.12.2026", "Rechnen", "Einmaleins", "", "79", "81", "97", "Sehr gut", "2"),
            ("22.12.2026", "Lückentexte", "Lückentext", "TIERE.LUE", "1", "2", "50", "", "1"),
        ])
        # Runs under ten items have their result without a grade; a run the
        # program's end broke off says so; a continued dictation where it went on.
        ben = [(r["Übung"], r["Text"], r["Richtig"], r["Gesamt"], r["Prozent"], r["Note"], r["Fehler"], r["Abbruch"], r["Bemerkungen"])
               for r in records if r["Schüler"] == "BEN"]
        self.assertEqual(ben, [
            ("Diktat Klasse2", "MAUS.DIK", "5", "5", "100", "", "0", "", ""),
            ("Plus 1-stellig", "", "7", "8", "87", "", "1", "", ""),
            ("Einmaleins", "", "", "", "", "", "", "abgebrochen (Programm beendet)", ""),
            ("Weiterschreiben", "MAUS.DIK", "3", "3", "100", "", "0", "Abbruch bei Teil 3 von 5 Teilen", "weiter nach Teil 2"),
        ])
        self.assertEqual({r["Bemerkungen"] for r in records if r["Schüler"] == "ALT"}, {"nicht mehr in der Schülerliste"})
        oez = [r for r in records if r["Schüler"] == "OEZ"]
        self.assertEqual(len(oez), 1)
        self.assertEqual(oez[0]["Erklärung"], 'Özdemir, Can "Cani"')
        self.assertEqual(oez[0]["Abbruch"], "Abbruch bei Teil 3 von 10 Teilen")
        self.assertEqual((oez[0]["Pausen"], oez[0]["Pausenzeit"]), ("1", "6:42"))
        self.assertEqual((oez[0]["Richtig"], oez[0]["Gesamt"], oez[0]["Note"]), ("3", "3", ""),
                         "a dictation stopped after 3 parts has its result, without a grade")
        self.assertEqual(sorted({r["Schüler"] for r in records}), ["ALT", "ANNA", "BEN", "MAX", "OEZ"])

    @unittest.skipUnless(os.geteuid() == 0 and shutil.which("setpriv") and shutil.which("prlimit"), "needs root, setpriv and prlimit")
    def test_a_report_without_threads_to_be_had_is_the_same(self):
        # A user allowed no further process (nor thread) gets the report
        # the pupils prepared one by one, not an abort.
        with tempfile.TemporaryDirectory() as folder:
            data = os.path.join(folder, "daten")
            shutil.copytree(self.data, data)
            for root, dirs, files in os.walk(folder):
                for name in dirs + files:
                    os.chmod(os.path.join(root, name), 0o755)
            os.chmod(folder, 0o755)
            alone = subprocess.run(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "prlimit", "--nproc=1", REPORT,
                                    data], capture_output=True)
            usual = self.report(data)
        self.assertEqual((alone.returncode, alone.stdout, alone.stderr), (usual.returncode, usual.stdout, usual.stderr))

    def test_html_has_a_table_and_charts_per_pupil(self):
        page_file = os.path.join(self.temp.name, "klasse.html")
        run = self.report("--html", page_file, self.data)
        self.assertEqual(run.returncode, 0)
        with open(page_file, encoding="utf-8") as f:
            source = f.read()
        page = Page()
        page.feed(source)
        page.close()
        self.assertNotIn("script", page.tags)
        self.assertEqual(page.outside, [], "nothing is loaded from elsewhere")
        self.assertIn("@media print", source)
        self.assertIn("Projekt KL3B Klasse 3b <Förder> & mehr", page.headings, "text is escaped, not markup")
        self.assertIn('OEZ Özdemir, Can "Cani"', page.headings)
        self.assertEqual([t["heading"] for t in page.tables],
                         ["ANNA Anna Schulz", "BEN Ben Kurz", 'OEZ Özdemir, Can "Cani"', "ALT (nicht mehr in der Schülerliste)",
                          "MAX Max Müller"])
        anna = page.tables[0]["rows"]
        self.assertEqual(anna[0][:4], ["Datum", "Beginn", "Ende", "Übung"])
        self.assertEqual(len(anna), 5)
        self.assertEqual(anna[4][3:7], ["Lückentext", "TIERE.LUE", "1 von 2", "50 %"])
        charts = {(c["pupil"], c["caption"]): c["bars"] for c in page.charts}
        self.assertEqual(sorted(charts), sorted([
            ("ANNA Anna Schulz", "Diktat"), ("ANNA Anna Schulz", "Lückentexte"), ("ANNA Anna Schulz", "Rechnen"),
            ("BEN Ben Kurz", "Diktat"), ("BEN Ben Kurz", "Rechnen"), ('OEZ Özdemir, Can "Cani"', "Diktat"),
            ("ALT (nicht mehr in der Schülerliste)", "Rechnen"), ("MAX Max Müller", "Rechnen")]))
        piped = self.report("--html", "-", self.data)
        self.assertEqual((piped.returncode, piped.stdout.decode("utf-8")), (0, source), "- writes the same page to standard output")
        self.assertFalse(os.path.exists("-"), "and no file named -")
        # A pipe at the page's name is not replaced by the page (as root a
        # rename would replace even /dev/null).
        pipe = os.path.join(self.temp.name, "seite.html")
        os.mkfifo(pipe)
        run = self.report("--html", pipe, self.data)
        self.assertEqual(run.returncode, 1)
        self.assertIn("keine gewöhnliche Datei", run.stderr.decode("utf-8"))
        self.assertTrue(stat.S_ISFIFO(os.lstat(pipe).st_mode), "the pipe is still there")
        link = os.path.join(self.temp.name, "verweis.html")
        os.symlink(pipe, link)
        run = self.report("--html", link, self.data)
        self.assertEqual(run.returncode, 1)
        self.assertTrue(os.path.islink(link), "nor a link to a pipe")
        page = os.path.join(self.temp.name, "seite-echt.html")
        with open(page, "w") as f:
            f.write("alt")
        os.symlink(page, os.path.join(self.temp.name, "zur-seite.html"))
        run = self.report("--html", os.path.join(self.temp.name, "zur-seite.html"), self.data)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertTrue(os.path.islink(os.path.join(self.temp.name, "zur-seite.html")), "a link to a page stays a link")
        with open(page, encoding="utf-8") as f:
            self.assertEqual(f.read(), source, "and the page it names is written")
        rechnen = charts[("ANNA Anna Schulz", "Rechnen")]
        self.assertEqual([b[0] for b in rechnen], [98, 97], "in the order they were done")
        for percent, height, y in rechnen + charts[("ANNA Anna Schulz", "Diktat")]:
            self.assertEqual(height, percent, "a bar is as high as its percent")
            self.assertEqual(y + height, rechnen[0][1] + rechnen[0][2], "every bar stands on the same line")

    @unittest.skipUnless(SOFFICE, "LibreOffice (Debian libreoffice-calc) is not installed: the workbook is not read back")
    def test_xlsx_opens_in_a_spreadsheet_with_typed_cells(self):
        book = os.path.join(self.temp.name, "klasse.xlsx")
        run = self.report("--xlsx", book, self.data)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual([n for n in os.listdir(self.temp.name) if ".tmp-" in n], [], "no temporary file left")
        with zipfile.ZipFile(book) as z:
            chart = z.read("xl/charts/chart1.xml").decode()
            sheet = z.read("xl/worksheets/sheet2.xml").decode()
        self.assertEqual(chart.count("<c:ser>"), 3, "a series per subject")
        self.assertRegex(sheet, r'<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/>')
        self.assertIn('<autoFilter ref="A1:R11"/>', sheet, "a filter over the header and the ten rows of KL2A")

        # Converted by LibreOffice, as a double-click opens it.
        out = os.path.join(self.temp.name, "calc")
        convert = subprocess.run([SOFFICE, f"-env:UserInstallation=file://{out}/profile", "--headless", "--convert-to", "ods",
                                  "--outdir", out, book], capture_output=True, timeout=120)
        self.assertEqual(convert.returncode, 0, convert.stderr)
        sheets = ods_sheets(os.path.join(out, "klasse.ods"))
        self.assertEqual(list(sheets), ["Übersicht", "KL2A", "KL3B"])

        text = lambda v: ("string", None, v)
        number = lambda v: ("float", str(v), str(round(v)))
        date = lambda iso: ("date", iso, ".".join(reversed(iso.split("-"))))
        def time(h, m, s):
            return ("time", "PT%02dH%02dM%02dS" % (h, m, s), "%02d:%02d:%02d" % (h, m, s))
        def duration(m, s):
            return ("time", "PT00H%02dM%02dS" % (m, s), "%d:%02d" % (m, s))

        overview = sheets["Übersicht"]
        self.assertEqual([c[2] for c in overview[0]], ["Projekt", "Schüler", "Erklärung", "Übungen", "Rechnen (Prozent)",
                                                        "Diktat (Prozent)", "Lückentexte (Prozent)", "Zuletzt am", "Zuletzt geübt"])
        # The means of the page's bars: Rechnen 98 and 97, Diktat 90, Lückentexte 50.
        self.assertEqual(overview[1], [text("KL2A"), text("ANNA"), text("Anna Schulz"), number(4), ("float", "97.5", "98"),
                                       number(90), number(50), date("2026-12-22"), text("Lückentext TIERE.LUE")])
        self.assertEqual(overview[2][:7], [text("KL2A"), text("BEN"), text("Ben Kurz"), number(4), number(87), number(100),
                                           (None, None, "")])
        self.assertIn(text('Özdemir, Can "Cani"'), [row[2] for row in overview])

        kl2a = sheets["KL2A"]
        self.assertEqual([c[2] for c in kl2a[0]], ["Schüler", "Erklärung", "Datum", "Beginn", "Ende", "Arbeitszeit", "Fach",
                                                    "Übung", "Text", "Richtig", "Gesamt", "Prozent", "Note", "Fehler", "Abbruch",
                                                    "Pausen", "Pausenzeit", "Bemerkungen"])
        self.assertEqual(kl2a[1], [text("ANNA"), text("Anna Schulz"), date("2026-12-21"), time(10, 15, 0), time(10, 16, 41),
                                   duration(1, 41), text("Rechnen"), text("Einmaleins"), (None, None, ""), number(80),
                                   number(81), number(98), text("Sehr gut"), number(1), (None, None, ""), number(0)])
        oez = next(row for row in kl2a if row[0] == text("OEZ"))
        # 6 minutes 42 seconds of pause, not 6 hours 42 minutes.
        self.assertEqual(oez[15:18], [number(1), duration(6, 42)])
        alt = next(row for row in kl2a if row[0] == text("ALT"))
        self.assertEqual(alt[2], (None, None, ""), "no date before the first login line")
        self.assertEqual(alt[-1], text("nicht mehr in der Schülerliste"))

    def test_a_configured_shared_folder_is_where_the_data_are(self):
        local = os.path.join(self.temp.name, "arbeitsplatz")
        os.makedirs(os.path.join(local, "projekte"), exist_ok=True)
        with open(os.path.join(local, "projekte", "projekte.dat"), "wb") as f:
            f.write(b"LOKAL | nur hier | \r\n")
        settings = ["1 Weitermachen | ja |", "2 Fehlerliste | ja |", "3 Servicenummer | 1234 |", "4 Farben | normal |",
                    "5 Pause | 120 |", f"6 Netzwerkordner | {self.data} |", "7 x | - |", "8 x | - |"]
        with open(os.path.join(local, "timbo.cfg"), "wb") as f:
            f.write(("#Einstellungen\r\n" + "\r\n".join(settings) + "\r\n").encode())
        run = self.report(local)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("ANNA - Anna Schulz", run.stdout.decode("utf-8"))
        self.assertNotIn("LOKAL", run.stdout.decode("utf-8"))
        self.assertIn("gemeinsamen Ordner " + self.data, run.stderr.decode("utf-8"))
        self.assertNotIn("1234", run.stdout.decode("utf-8") + run.stderr.decode("utf-8"), "the service number stays unsaid")

    def test_a_log_locked_by_a_workstation_is_read_without_waiting_or_locking(self):
        log = os.path.join(self.data, "projekte", "KL2A", "SCHUELER", "ANNA.log")
        with open(log, "rb+") as held:
            fcntl.lockf(held, fcntl.LOCK_EX)  # a workstation appending to it
            run = subprocess.run([REPORT, self.data, "KL2A"], capture_output=True, timeout=10)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("Einmaleins", run.stdout.decode("utf-8"))

    def test_entries_that_cannot_be_used_are_named_and_the_rest_reported(self):
        # Names that are no short names, a project that is a link out of
        # the data folder, a configuration of random bytes.
        data = os.path.join(self.temp.name, "feindlich")
        shutil.copytree(self.data, data, symlinks=True)
        try:
            with open(os.path.join(data, "projekte", "projekte.dat"), "ab") as f:
                f.write(b"A/B | Schraegstrich |\r\nSEHRLANGERNAME | zu lang |\r\nRAUS | fuehrt hinaus |\r\n")
            os.symlink(self.temp.name, os.path.join(data, "projekte", "RAUS"))
            with open(os.path.join(data, "timbo.cfg"), "wb") as f:
                f.write(bytes(range(256)) * 4)
            # Logs that are no files: a pipe (nobody writes to it, a read
            # would wait for ever) and a device without end.
            pupils = os.path.join(data, "projekte", "KL2A", "SCHUELER")
            os.remove(os.path.join(pupils, "ANNA.log"))
            os.mkfifo(os.path.join(pupils, "ANNA.log"))
            os.symlink("/dev/zero", os.path.join(pupils, "ZERO.log"))
            run = subprocess.run([REPORT, data], capture_output=True, timeout=20)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertIn("ANNA - Anna Schulz", run.stdout.decode("utf-8"))
            self.assertIn("MAX - Max Müller", run.stdout.decode("utf-8"))
            problems = run.stderr.decode("utf-8")
            listed = os.path.join(data, "projekte", "projekte.dat")
            self.assertIn(listed + ': der Eintrag "A/B" ist kein Kurzname', problems)
            self.assertIn(listed + ': der Eintrag "SEHRLANGERNAME" ist kein Kurzname', problems)
            self.assertIn(os.path.join(data, "projekte", "RAUS") + "/: nicht lesbar", problems)
            self.assertIn(os.path.join(pupils, "ANNA.log") + ": nicht lesbar", problems)
            self.assertIn("LEA - Lea Weiß", run.stdout.decode("utf-8"), "the other logs of the class are read")
        finally:
            shutil.rmtree(data)

    def test_wrong_calls_and_missing_data(self):
        cases = [
            ([], 2), (["--csv"], 2), (["--html"], 2), (["--csv", "--html", "x", self.data], 2), (["--bunt", self.data], 2),
            ([self.data, "KL2A", "mehr"], 2), (["--help"], 0),
            ([os.path.join(self.temp.name, "gibtsnicht")], 1), ([self.temp.name], 1), ([self.data, "KL9Z"], 1),
            (["--html", os.path.join(self.temp.name, "gibtsnicht", "seite.html"), self.data], 1),
            (["--xlsx"], 2), (["--xlsx", "a.xlsx", "--html", "b.html", self.data], 2),
            (["--xlsx", os.path.join(self.temp.name, "gibtsnicht", "klasse.xlsx"), self.data], 1),
        ]
        for args, code in cases:
            with self.subTest(args=args):
                run = self.report(*args)
                self.assertEqual(run.returncode, code, run.stderr)
                if code:
                    self.assertTrue(run.stderr.startswith(b"timbo-report: "), run.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.temp.name, "x")))
        run = self.report("--html", os.path.join(self.temp.name, "gibtsnicht", "seite.html"), self.data)
        self.assertIn("seite.html nicht schreiben: den Ordner gibt es nicht", run.stderr.decode("utf-8"))
        with open("/dev/full", "wb") as full:
            run = subprocess.run([REPORT, "--csv", self.data], stdout=full, stderr=subprocess.DEVNULL)
        self.assertEqual(run.returncode, 1, "a table that could not be written is no success")

    def test_a_file_that_cannot_be_used_is_named_in_german(self):
        # A project list that is a link out of the data folder: the file
        # layer refuses it; the teacher reads which file and why, in German.
        data = os.path.join(self.temp.name, "verlinkt")
        subprocess.run([MAKER, data], check=True, capture_output=True)
        projects = os.path.join(data, "projekte", "projekte.dat")
        os.remove(projects)
        os.symlink("/etc/hostname", projects)
        run = self.report(data)
        message = run.stderr.decode("utf-8")
        self.assertEqual(run.returncode, 1, message)
        self.assertEqual(message, "timbo-report: " + projects + ": nicht lesbar: eine Verknüpfung führt aus dem "
                         "Datenordner hinaus\n")


class SampleClozeTexts(unittest.TestCase):
    """Two sample cloze texts, each with one gap wrong at the first
    evaluation and mended after help (the fixture's --samples): the result
    counts the gaps of the text, not its answer lines."""

    def test_right_is_the_gaps_less_the_first_evaluations_errors(self):
        with tempfile.TemporaryDirectory() as temp:
            data = os.path.join(temp, "daten")
            subprocess.run([MAKER, "--samples", data], check=True, capture_output=True)
            run = subprocess.run([REPORT, "--csv", data], capture_output=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        rows = list(csv.DictReader(io.StringIO(run.stdout.decode("utf-8-sig"), newline="")))
        got = [(r["Text"], r["Richtig"], r["Gesamt"], r["Prozent"], r["Fehler"], r["Bemerkungen"]) for r in rows]
        # WIESE.LUE has 9 gaps in 2 answer lines, SOMMER.LUE 10 gaps in 4.
        self.assertEqual(got, [("WIESE.LUE", "8", "9", "88", "1", "nach Hilfe: 0 Fehler"),
                               ("SOMMER.LUE", "9", "10", "90", "1", "nach Hilfe: 0 Fehler")])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
