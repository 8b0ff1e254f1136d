#!/usr/bin/env python3
"""The three programs against each other on random trees and command lines.

    diff.py --orlix build/orlix [--com build/orlix.com] [--exe build/orlix32.exe]
            --work DIR [--seed N] [--count N] [--shaped N] [--keep]

Each case (generate.py) is run on every program given: build/orlix over
the virtual DOS, orlix.com in DOSBox (one DOSBox start per zone for all
cases) and orlix32.exe under wine (one wine session for all cases), through
the end-to-end tests' backends. The outputs must agree, each build's own
documented differences applied by the named rules of rules.py; a case a
rule takes a build out of is counted under that rule's name. A disagreement
prints the seed and case number (which make the case again), the zone, the
current directory, the command line, the tree and the streams that differ.
The exit status is 0 when every case agrees.

Besides the --count cases of any template, --shaped cases hold their
templates to what they read of an entry's status, in turn names alone, the
directory bit, the size and the time (generate.SHAPES): the virtual DOS
leaves unread what a listing does not show, and its output must be the same
bytes as that of the builds that read everything.
"""
from __future__ import annotations

import argparse
import os
import shutil
import sys
import time
from collections import Counter
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "e2e"))

import generate  # noqa: E402
import rules  # noqa: E402
from backend import Run  # noqa: E402
from backends.dosbox import DosboxBackend  # noqa: E402
from backends.vdos import VdosBackend  # noqa: E402
from backends.wine import WineBackend  # noqa: E402
from case import move_drives  # noqa: E402
from fixtures import make_tree  # noqa: E402


def build_drive(c: generate.GenCase, drive: Path) -> None:
    if drive.exists():
        shutil.rmtree(drive)
    drive.mkdir(parents=True)
    make_tree(drive, c.tree)


def make_runs(cases, drives: Path, fl: str = "C", al: str = "D") -> list[Run]:
    runs = []
    for c in cases:
        drive = drives / f"{c.number:05d}"
        build_drive(c, drive)
        runs.append(Run(drive=drive, cwd=c.cwd, args=[move_drives(a, fl, al) for a in c.args],
                        aux_files=c.aux_files, env={"TZ": c.tz}))
    return runs


def report(c: generate.GenCase, problems: list[str]) -> str:
    shape = "" if c.shape == "any" else f" shape {c.shape}"
    lines = [f"DISAGREE seed {c.seed} case {c.number}{shape}: TZ={c.tz} cwd C:{c.cwd}",
             "  command line: " + " ".join(repr(a) for a in c.args)]
    for name, data in c.aux_files.items():
        lines.append(f"  D:\\{name}: {data!r}")
    lines.append("  tree:")
    lines.append(generate.show_tree(c))
    lines += problems
    return "\n".join(lines)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--orlix", type=Path, required=True)
    parser.add_argument("--com", type=Path)
    parser.add_argument("--exe", type=Path)
    parser.add_argument("--work", type=Path, required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=100)
    parser.add_argument("--shaped", type=int, default=60,
                        help="cases whose templates read only some of an entry's status")
    parser.add_argument("--keep", action="store_true", help="keep the trees under WORK")
    opts = parser.parse_args()
    # Checks the arguments and stops (the documentation's test runs its
    # commands so).
    if os.environ.get("ORLIX_DRY_RUN"):
        print(f"diff.py: would run {opts.count} cases of seed {opts.seed} in {opts.work}")
        return 0

    # A sanitized orlix reports with a status of its own.
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        os.environ.setdefault(name, "exitcode=86")
    work = opts.work.resolve()
    work.mkdir(parents=True, exist_ok=True)
    cases = [generate.case(opts.seed, i) for i in range(opts.count)]
    shapes = generate.SHAPES[1:]
    cases += [generate.case(opts.seed, opts.count + i, shapes[i % len(shapes)])
              for i in range(opts.shaped)]
    backends = {"vdos": VdosBackend(opts.orlix, work / "vdos")}
    if opts.com:
        backends["dosbox"] = DosboxBackend(opts.com, work / "dosbox")
    if opts.exe:
        backends["wine"] = WineBackend(opts.exe, work / "wine")

    results = {}
    seconds = {}
    for name, backend in backends.items():
        start = time.monotonic()
        drives = work / f"drives-{name}"
        runs = make_runs(cases, drives, backend.fixture_letter, backend.aux_letter)
        results[name] = backend.run(runs)
        seconds[name] = time.monotonic() - start
        if not opts.keep:
            shutil.rmtree(drives, ignore_errors=True)

    ruled = Counter()
    failed = 0
    for i, c in enumerate(cases):
        problems = rules.compare(c, {n: r[i] for n, r in results.items()}, ruled)
        if problems:
            failed += 1
            print(report(c, problems))
    ref = results["vdos"]
    listed = sum(1 for r in ref if r.status == 0 and r.stdout.strip())
    errors = sum(1 for r in ref if r.status != 0)
    timing = ", ".join(f"{n} {s:.1f} s" for n, s in seconds.items())
    print(f"{len(cases)} random cases (seed {opts.seed}, {opts.shaped} of them shaped) on "
          f"{', '.join(backends)} ({timing}): "
          f"{len(cases) - failed} agree, {failed} disagree")
    print(f"  orlix listed something in {listed} cases and ended with an error in {errors}")
    for name, count in sorted(ruled.items()):
        print(f"  rule {name}: applied in {count} cases")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
