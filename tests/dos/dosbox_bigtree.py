#!/usr/bin/env python3
"""orlix.com in DOSBox on large trees, listed completely.

  dosbox_bigtree.py --com orlix.com --vdos orlix --launcher launch.com --work DIR

Builds three trees and lists each with orlix.com in DOSBox and with the
virtual DOS's orlix, comparing the whole standard output as the DOSBox cases
do (entry lines in any order within their listing, since DOSBox yields a
folder's directories first), and checking that every name of the tree is
there:

- 10 folders of 300 files, with the default template (sizes and dates);
- 30 folders of 1,000 files, every full path in the bare form, and the
  full paths that a search for *.TXT with the subdirectory search finds;
- one folder of 5,000 files, every full path in the bare form.

Each tree stands two levels below the root (C:\\T\\U): DOSBox shows "."
and ".." in a drive's root, where the virtual DOS does not, and gives the
".." of a folder in the root the time of the host's folder, where the
virtual DOS gives a root's.

Exit status 77 (a skip for ctest) when DOSBox is not installed.
"""
from __future__ import annotations

import argparse
import shutil
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "e2e"))
sys.path.insert(0, str(HERE.parent / "e2e" / "backends"))
sys.path.insert(0, str(HERE.parent / "e2e" / "cases"))
import dosbox  # noqa: E402
from backend import Run  # noqa: E402
from dosbox import DosboxBackend  # noqa: E402
from dosbox_overrides import EntriesInAnyOrder  # noqa: E402
from fixtures import stamp_tree  # noqa: E402
from vdos import VdosBackend  # noqa: E402

# 2001-02-03 04:05:06 UTC, the time of every entry.
FIXTURE_TIME = 981173106
# The template of the bare runs: each entry's full path on a line.
PATHS = "#P\\n"
# Where each tree stands.
TOP = "C:\\T\\U"


def make_tree(root: Path, folders: int, files: int) -> list[str]:
    """TOP with `folders` folders of `files` files each (files straight in
    TOP when folders is 0); the DOS paths of every folder and file below."""
    if root.exists():
        shutil.rmtree(root)
    top = root / "T" / "U"
    top.mkdir(parents=True)
    paths: list[str] = []
    dirs = [(top, TOP)] if folders == 0 else []
    for d in range(folders):
        sub = top / f"D{d:03d}"
        sub.mkdir()
        paths.append(f"{TOP}\\D{d:03d}")
        dirs.append((sub, f"{TOP}\\D{d:03d}"))
    for host, dos in dirs:
        for f in range(files):
            name = f"F{f:05d}.TXT"
            (host / name).write_bytes(b"x" * (f % 7))
            paths.append(f"{dos}\\{name}")
    stamp_tree(root, FIXTURE_TIME)
    return paths


def listed_names(stdout: bytes) -> set[str]:
    """The paths a bare run of PATHS lists, without "." and ".."."""
    lines = stdout.decode("latin-1").split("\r\n")
    return {x for x in lines if x and not x.endswith("\\.") and not x.endswith("\\..")}


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--com", type=Path, required=True)
    parser.add_argument("--vdos", type=Path, required=True)
    parser.add_argument("--launcher", type=Path, required=True)
    parser.add_argument("--work", type=Path, required=True)
    args = parser.parse_args()
    if shutil.which("dosbox") is None:
        print("dosbox is not installed: skipped")
        return 77
    args.work.mkdir(parents=True, exist_ok=True)
    # Each run lists thousands of entries; DOSBox takes a few seconds each.
    dosbox.SECONDS_PER_RUN = 60

    small = args.work / "tree-10x300"
    wide = args.work / "tree-30x1000"
    flat = args.work / "tree-5000"
    trees = {small: make_tree(small, 10, 300), wide: make_tree(wide, 30, 1000),
             flat: make_tree(flat, 0, 5000)}
    runs = [
        Run(drive=small, cwd="\\", args=["/r", TOP]),
        Run(drive=wide, cwd="\\", args=["/r", "/b", "/F", PATHS, TOP]),
        Run(drive=wide, cwd="\\", args=["/b", "/f", "/F", PATHS, TOP + "\\*.TXT"]),
        Run(drive=flat, cwd="\\", args=["/b", "/F", PATHS, TOP]),
    ]
    # Every name the bare runs must list: the whole tree, or its files.
    complete = [None, set(trees[wide]), {p for p in trees[wide] if p.endswith(".TXT")},
                set(trees[flat])]

    started = time.monotonic()
    got = DosboxBackend(program=args.com, launcher=args.launcher,
                        work=args.work / "dosbox").run(runs)
    dosbox_seconds = time.monotonic() - started
    want = VdosBackend(program=args.vdos, work=args.work / "vdos").run(runs)

    failed = 0
    for run, g, w, names in zip(runs, got, want, complete):
        label = " ".join(run.args) + f" on {run.drive.name}"
        problems = []
        if g.status != 0 or g.stderr != b"":
            problems.append(f"status {g.status}, stderr {g.stderr[:200]!r}")
        if w.status != 0 or w.stderr != b"":
            problems.append(f"virtual DOS: status {w.status}, stderr {w.stderr[:200]!r}")
        lines, expected = g.stdout.count(b"\n"), w.stdout.count(b"\n")
        if not EntriesInAnyOrder(w.stdout).matches(g.stdout):
            problems.append(f"{lines} lines where the virtual DOS gives {expected}, "
                            "or not the same lines")
        if names is not None and listed_names(g.stdout) != names:
            missing = sorted(names - listed_names(g.stdout))
            problems.append(f"{len(missing)} names missing, first {missing[:3]}")
        if problems:
            failed += 1
            print(f"FAIL {label}: " + "; ".join(problems))
        else:
            print(f"ok {label}: {lines} lines")
    print(f"DOSBox took {dosbox_seconds:.1f} s for {len(runs)} runs")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
