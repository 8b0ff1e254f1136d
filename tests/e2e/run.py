#!/usr/bin/env python3
"""Runs the end-to-end cases against one build and compares whole outputs.

    run.py --build vdos|dosbox|wine --program PATH --work DIR [-k NAME_SUBSTRING]

The cases are the tables CASES of tests/e2e/cases/*.py; every row of a table
is a Case. A build may bring an override file, cases/<build>_overrides.py
(cases/win32_overrides.py for wine), holding OVERRIDES, a map from case name
to Skip("reason") or to a dict of case fields to replace, optionally CASES of
its own, and optionally adjust(case) -> case, applied to every case that the
build runs after its override. Every case that the build runs gets its
fixture drive made afresh under DIR/drives, which is removed at the end; all
runs go to the backend in one batch. The drive letters C: and D: in a case's
arguments and expectations become the backend's own letters.

One line is printed per failing case, followed by a readable difference of
each stream that differs (every line shown with repr, so CR LF stays
visible), and at the end "N passed, N failed" with ", N skipped" where a
case was skipped. The exit status is 0 when every run case passed; a -k
text that no case's name holds runs nothing and fails.
"""
from __future__ import annotations

import argparse
import dataclasses
import difflib
import importlib
import importlib.util
import shutil
import sys
from collections import Counter
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import fixtures  # noqa: E402
from backend import Result, Run  # noqa: E402
from case import Case, Expectation, Skip, move_drives  # noqa: E402

# build name -> (backend module under backends/, class, override file)
BACKENDS = {
    "vdos": ("vdos", "VdosBackend", None),
    "dosbox": ("dosbox", "DosboxBackend", "dosbox_overrides"),
    "wine": ("wine", "WineBackend", "win32_overrides"),
}


def load_module(path: Path):
    """The Python file at path, loaded as a module of its own; it is known to
    sys.modules while it runs, as dataclasses in it need."""
    found = importlib.util.spec_from_file_location(f"e2e_{path.parent.name}_{path.stem}", path)
    module = importlib.util.module_from_spec(found)
    sys.modules[found.name] = module
    found.loader.exec_module(module)
    return module


def load_cases(folder: Path = HERE / "cases") -> list[Case]:
    """Every case table in folder, in file name order; override files are not
    tables. A row that is not a Case, or a case name used twice, stops the
    run: either would leave a case out unseen."""
    cases: list[Case] = []
    for path in sorted(folder.glob("*.py")):
        if path.name.startswith("_") or path.stem.endswith("_overrides"):
            continue
        rows = list(getattr(load_module(path), "CASES", []))
        foreign = [r for r in rows if not isinstance(r, Case)]
        if foreign:
            raise SystemExit(f"{path.name}: {len(foreign)} rows of CASES are not Case rows")
        cases.extend(rows)
    doubled = sorted(n for n, count in Counter(c.name for c in cases).items() if count > 1)
    if doubled:
        raise SystemExit(f"case names used twice: {', '.join(doubled)}")
    return cases


def apply_overrides(cases: list[Case], build: str, override_name: str | None):
    """The cases that build runs, each with its override applied, and the
    skipped ones with their reasons."""
    overrides: dict = {}
    extra: list[Case] = []
    adjust = None
    if override_name:
        path = HERE / "cases" / f"{override_name}.py"
        if path.exists():
            module = load_module(path)
            overrides = dict(getattr(module, "OVERRIDES", {}))
            extra = list(getattr(module, "CASES", []))
            adjust = getattr(module, "adjust", None)
    known = {c.name for c in cases}
    unknown = sorted(set(overrides) - known)
    if unknown:
        print(f"note: {override_name}: overrides of unknown cases: {', '.join(unknown)}",
              file=sys.stderr)

    run: list[Case] = []
    skipped: list[tuple[str, str]] = []
    for c in cases:
        o = overrides.get(c.name)
        if isinstance(o, Skip):
            skipped.append((c.name, o.reason))
            continue
        if o is not None:
            # An override says what the build shows, so the build runs it.
            c = dataclasses.replace(c, **o)
            if "builds" not in o:
                c = dataclasses.replace(c, builds=c.builds | {build})
        if build in c.builds:
            run.append(c)
    run += [c for c in extra if build in c.builds]
    return [adjust(c) for c in run] if adjust else run, skipped


def select(cases: list[Case], skipped: list[tuple[str, str]], pattern: str):
    """The cases and the skipped ones whose name holds pattern. A pattern
    that no name holds stops the run: a run of nothing would pass."""
    chosen = [c for c in cases if pattern in c.name]
    chosen_skipped = [s for s in skipped if pattern in s[0]]
    if not chosen and not chosen_skipped:
        raise SystemExit(f"no case's name holds {pattern!r}: nothing to run")
    return chosen, chosen_skipped


def make_backend(build: str, program: Path, work: Path):
    module_name, class_name, _ = BACKENDS[build]
    path = HERE / "backends" / f"{module_name}.py"
    if not path.exists():
        raise SystemExit(f"the {build} backend is not there ({path}); no cases run")
    try:
        module = importlib.import_module(f"backends.{module_name}")
    except ImportError as e:
        raise SystemExit(f"the {build} backend cannot be loaded: {e}")
    return getattr(module, class_name)(program, work)


class BackendFailed(Exception):
    """A backend that could not hand back a result for every run."""


def run_backend(backend, runs: list[Run]) -> list[Result]:
    """The backend's results of runs, one for each run in their order."""
    try:
        results = backend.run(runs) if runs else []
    except Exception as e:
        raise BackendFailed(f"{type(e).__name__}: {e}") from e
    if len(results) != len(runs):
        # Results cannot be paired with their cases: none may pass.
        raise BackendFailed(f"{len(results)} results for {len(runs)} runs")
    return results


def make_runs(cases: list[Case], drives: Path, fl: str, al: str) -> list[Run]:
    """One run of each case, on its fixture drive made afresh under drives."""
    if drives.exists():
        shutil.rmtree(drives)
    runs = []
    for i, c in enumerate(cases):
        drive = drives / f"{i:03d}"
        fixtures.build(c.fixture, drive)
        runs.append(Run(drive=drive, cwd=c.cwd, args=[move_drives(a, fl, al) for a in c.args],
                        aux_files=c.aux_files, env=c.env, output=c.output))
    return runs


def stream_diff(label: str, expected, actual: bytes) -> list[str]:
    """The lines that show how actual differs from expected."""
    shown, rule = expected, ""
    if isinstance(expected, Expectation):
        shown = expected.shown()
        if shown is None:
            return [f"  {label}: expected {expected!r}, got {actual!r}"]
        rule = f", matched as {type(expected).__name__}"
    want = shown.splitlines(keepends=True)
    got = actual.splitlines(keepends=True)
    out = [f"  {label} differs (- expected, + actual{rule}):"]
    for line in difflib.ndiff([repr(x) for x in want], [repr(x) for x in got]):
        if line[:1] in "-+ ":
            out.append("    " + line)
    return out


def matches(expected, actual: bytes) -> bool:
    return expected.matches(actual) if isinstance(expected, Expectation) else expected == actual


def compare(c: Case, r: Result, fl: str, al: str) -> list[str]:
    """The report of what r shows differently from case c; empty when it passes."""
    want_out = move_drives(c.stdout, fl, al)
    want_err = move_drives(c.stderr, fl, al)
    report = []
    if not matches(want_out, r.stdout):
        report += stream_diff("stdout", want_out, r.stdout)
    if not matches(want_err, r.stderr):
        report += stream_diff("stderr", want_err, r.stderr)
    if c.status != r.status:
        report.append(f"  status: expected {c.status}, got {r.status}")
    return report


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, choices=sorted(BACKENDS))
    parser.add_argument("--program", required=True, type=Path)
    parser.add_argument("--work", required=True, type=Path)
    parser.add_argument("-k", dest="pattern", default="",
                        help="run only the cases whose name holds this text")
    opts = parser.parse_args()

    cases, skipped = select(*apply_overrides(load_cases(), opts.build, BACKENDS[opts.build][2]),
                            opts.pattern)
    if not opts.program.exists():
        print(f"no program at {opts.program}")
        print(f"0 passed, {len(cases)} failed")
        return 1

    work = opts.work.resolve()
    backend = make_backend(opts.build, opts.program, work / "backend")
    fl, al = backend.fixture_letter, backend.aux_letter
    drives = work / "drives"
    try:
        results = run_backend(backend, make_runs(cases, drives, fl, al))
    except BackendFailed as e:  # a backend that cannot run fails every case
        print(f"the {opts.build} backend failed: {e}")
        print(f"0 passed, {len(cases)} failed")
        return 1
    finally:
        shutil.rmtree(drives, ignore_errors=True)

    failed = 0
    for c, r in zip(cases, results):
        report = compare(c, r, fl, al)
        if report:
            failed += 1
            print(f"FAIL {c.name}")
            print("\n".join(report))
    for name, reason in skipped:
        print(f"skip {name}: {reason}")
    summary = f"{len(cases) - failed} passed, {failed} failed"
    if skipped:
        summary += f", {len(skipped)} skipped"
    print(summary)
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
