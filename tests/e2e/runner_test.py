#!/usr/bin/env python3
"""Tests of the end-to-end runner itself: that no case can pass unseen.

A backend that hands back another number of results than it got runs must
fail the batch (results cannot be paired with their cases); a table row that
is not a Case, or a name used twice, must stop the run, and so must a -k
text that no case's name holds; the DOSBox build's order-free comparison
must still tell a wrong listing from a right one; the drive letters of the
expectations must move to a backend's own and nothing else with them.
"""
from __future__ import annotations

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import run  # noqa: E402
from backend import Result, Run  # noqa: E402
from case import Expectation, case, move_drives  # noqa: E402

EntriesInAnyOrder = run.load_module(HERE / "cases" / "dosbox_overrides.py").EntriesInAnyOrder

ONE = Result(b"", b"", 0)


class FixedBackend:
    """Hands back results, or raises error, whatever the runs."""

    def __init__(self, results: list[Result] | None = None, error: Exception | None = None):
        self.results = results
        self.error = error

    def run(self, runs: list[Run]) -> list[Result]:
        if self.error is not None:
            raise self.error
        return self.results


RUNS = [Run(drive=Path("."), cwd="\\", args=[]) for _ in range(2)]

BACKENDS = [
    # (what, backend, whether it fails the batch)
    ("a result for every run", FixedBackend([ONE, ONE]), False),
    ("fewer results than runs", FixedBackend([ONE]), True),
    ("no results", FixedBackend([]), True),
    ("more results than runs", FixedBackend([ONE, ONE, ONE]), True),
    ("an exception", FixedBackend(error=RuntimeError("DOSBox ran longer")), True),
]

TABLE_HEAD = "from case import case\n"
ROW_A = 'case("a", "empty", "\\\\", [], "")'
ROW_B = 'case("b", "empty", "\\\\", [], "")'

TABLES = [
    # (what, {file name: text}, the names of the cases loaded; None: the run stops)
    ("Case rows", {"t.py": TABLE_HEAD + f"CASES = [{ROW_A}, {ROW_B}]\n"}, ["a", "b"]),
    ("tables in file name order",
     {"u.py": TABLE_HEAD + f"CASES = [{ROW_A}]\n", "t.py": TABLE_HEAD + f"CASES = [{ROW_B}]\n"},
     ["b", "a"]),
    ("a row that is not a Case", {"t.py": TABLE_HEAD + f"CASES = [{ROW_A}, ('b',)]\n"}, None),
    ("a name used twice in one table", {"t.py": TABLE_HEAD + f"CASES = [{ROW_A}, {ROW_A}]\n"},
     None),
    ("a name used twice in two tables",
     {"t.py": TABLE_HEAD + f"CASES = [{ROW_A}]\n", "u.py": TABLE_HEAD + f"CASES = [{ROW_A}]\n"},
     None),
    ("an override file is no table",
     {"t.py": TABLE_HEAD + f"CASES = [{ROW_A}]\n", "x_overrides.py": "CASES = [('b',)]\n"},
     ["a"]),
]

LISTING = (b"\r\n\tListing Of C:\\A\r\n\r\nB\r\nF.TXT\r\n"
           b"\r\n\tListing Of C:\\A\\B\r\n\r\nG.TXT\r\n\r\n\tEnd of Listing for C:\\A\\B\r\n\r\n"
           b"\r\n\tEnd of Listing for C:\\A\r\n\r\n")

NESTED_END = b"\tEnd of Listing for C:\\A\\B\r\n\r\n"

ORDERS = [
    # (what, actual output, whether it matches LISTING in any entry order)
    ("the same output", LISTING, True),
    ("entry lines swapped", LISTING.replace(b"B\r\nF.TXT\r\n", b"F.TXT\r\nB\r\n"), True),
    ("an entry line moved past a nested listing",
     LISTING.replace(b"F.TXT\r\n", b"").replace(NESTED_END, NESTED_END + b"F.TXT\r\n"),
     True),
    ("an entry line lost", LISTING.replace(b"F.TXT\r\n", b""), False),
    ("an entry line doubled", LISTING.replace(b"F.TXT\r\n", b"F.TXT\r\nF.TXT\r\n"), False),
    ("an entry line moved into the nested listing",
     LISTING.replace(b"F.TXT\r\n", b"").replace(b"G.TXT\r\n", b"G.TXT\r\nF.TXT\r\n"), False),
    ("LF line ends", LISTING.replace(b"\r\n", b"\n"), False),
]

SELECTIONS = [
    # (what, -k text, the names of the cases run and skipped; None: the run stops)
    ("no text: every case", "", (["alpha", "beta"], ["gamma"])),
    ("a part of one name", "lph", (["alpha"], [])),
    ("a part of several names", "a", (["alpha", "beta"], ["gamma"])),
    ("a skipped case alone", "gamma", ([], ["gamma"])),
    ("a text that no name holds", "delta", None),
    ("a whole name and more", "alpha2", None),
]
SELECTABLE = [case("alpha", "empty", "\\", [], ""), case("beta", "empty", "\\", [], "")]
SELECTABLE_SKIPPED = [("gamma", "not in this build")]

# The wine backend's letters: the fixture drive on F:, the template files on G:.
MOVES = [
    # (what, text, the text with C: and D: moved to F: and G:)
    ("a fixture path", "C:\\WORK\\A.TXT", "F:\\WORK\\A.TXT"),
    ("a template file path", "D:\\T.TPL", "G:\\T.TPL"),
    ("lower case stays lower", "c:sub d:x", "f:sub g:x"),
    ("a bare drive", "C:", "F:"),
    ("after a space, a tab, a quote and a bar", "Of C:\\\tC:\\'C:|D:", "Of F:\\\tF:\\'F:|G:"),
    ("two drives in a row", "C:D:", "F:G:"),
    ("another drive letter", "E:\\ Q:", "E:\\ Q:"),
    ("a time conversion", "%d:%m", "%d:%m"),
    ("a field", "#d:#D:", "#d:#D:"),
    ("a function's name", "!c:", "!c:"),
    ("the end of a name", "ABC: 1D: SUB.C: X_D: A-C: $D: ~C:",
     "ABC: 1D: SUB.C: X_D: A-C: $D: ~C:"),
    ("no colon", "C\\D", "C\\D"),
]


class RunnerTest(unittest.TestCase):
    def test_backend_results_pair_with_runs(self):
        for what, backend, fails in BACKENDS:
            with self.subTest(what):
                if fails:
                    with self.assertRaises(run.BackendFailed):
                        run.run_backend(backend, RUNS)
                else:
                    self.assertEqual(run.run_backend(backend, RUNS), [ONE, ONE])

    def test_case_tables(self):
        for what, files, names in TABLES:
            with self.subTest(what), tempfile.TemporaryDirectory() as name:
                folder = Path(name)
                for file_name, text in files.items():
                    (folder / file_name).write_text(text)
                if names is None:
                    with self.assertRaises(SystemExit):
                        run.load_cases(folder)
                else:
                    self.assertEqual([c.name for c in run.load_cases(folder)], names)

    def test_entries_in_any_order(self):
        expected = EntriesInAnyOrder(LISTING)
        for what, actual, match in ORDERS:
            with self.subTest(what):
                self.assertEqual(expected.matches(actual), match)

    def test_selection_by_name(self):
        for what, pattern, chosen in SELECTIONS:
            with self.subTest(what):
                if chosen is None:
                    with self.assertRaises(SystemExit):
                        run.select(SELECTABLE, SELECTABLE_SKIPPED, pattern)
                else:
                    cases, skipped = run.select(SELECTABLE, SELECTABLE_SKIPPED, pattern)
                    self.assertEqual(([c.name for c in cases], [s[0] for s in skipped]), chosen)

    def test_a_filter_that_selects_nothing_fails_the_run(self):
        """The whole runner, on a text that no case's name holds: it fails
        before any program is started."""
        with tempfile.TemporaryDirectory() as name:
            done = subprocess.run(
                [sys.executable, str(HERE / "run.py"), "--build", "vdos",
                 "--program", "/usr/bin/true", "--work", name, "-k", "no case has this name"],
                capture_output=True, text=True, timeout=120)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr,
                         "no case's name holds 'no case has this name': nothing to run\n")

    def test_drive_letters_move(self):
        for what, text, moved in MOVES:
            with self.subTest(what):
                self.assertEqual(move_drives(text, "F", "G"), moved)
                self.assertEqual(move_drives(text.encode("latin-1"), "F", "G"),
                                 moved.encode("latin-1"))
                # The letters of the case tables themselves: nothing moves.
                self.assertEqual(move_drives(text, "C", "D"), text)

    def test_drive_letters_of_other_streams(self):
        """Bytes outside ASCII stay as they are; an expected stream matched
        by a rule is handed back unchanged."""
        self.assertEqual(move_drives(b"\xffC:\\\xe9\r\n", "F", "G"), b"\xffF:\\\xe9\r\n")
        rule = Expectation()
        self.assertIs(move_drives(rule, "F", "G"), rule)

    def test_vdos_environment_of_a_case(self):
        """The virtual DOS backend gives a case's variables last and removes
        those given as None; /usr/bin/env stands in for the program."""
        from backends.vdos import VdosBackend
        with tempfile.TemporaryDirectory() as name:
            drive = Path(name) / "drive"
            drive.mkdir()
            backend = VdosBackend(Path("/usr/bin/env"), Path(name) / "work")
            runs = [Run(drive=drive, cwd="\\", args=[],
                        env={"ORLIX_DRIVE_C": None, "ORLIX_DRIVE_Z": "SUB", "TZ": "EST5EDT"})]
            [result] = backend.run(runs)
        shown = dict(line.split("=", 1) for line in result.stdout.decode().splitlines()
                     if "=" in line)
        self.assertNotIn("ORLIX_DRIVE_C", shown)
        self.assertIn("ORLIX_DRIVE_D", shown)
        self.assertEqual(shown["ORLIX_DRIVE_Z"], "SUB")
        self.assertEqual(shown["TZ"], "EST5EDT")


if __name__ == "__main__":
    unittest.main()
