#!/usr/bin/env python3
"""The stack check of orlix32 under wine.

  wine_stack_check.py --program orlix32-stack.exe --launcher orlix32-launch.exe --work DIR

runs the stack-reporting build (tests/win32/stack_report.cpp) on the
deepest tree that 259-character paths allow, with a match at every level
and templates nested to the nesting bound and past it, and fails when a run
leaves less than MARGIN bytes of the stack untouched, or when a template
nested to the bound does not show its innermost text.

Exit status 77 (a skip for ctest) when wine is not installed.
"""
from __future__ import annotations

import argparse
import re
import shutil
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "e2e"))
sys.path.insert(0, str(HERE.parent / "e2e" / "backends"))
from backend import Run  # noqa: E402
from fixtures import stamp_tree  # noqa: E402
from stackprobe import judge, nested  # noqa: E402
from wine import WineBackend  # noqa: E402

# The stack the deepest run must leave untouched, beyond the lowest 64 KiB
# that the report leaves to the system: the system's own services take
# stack below the program's frames, and on Windows they are not wine's.
MARGIN = 256 * 1024
# Every run must descend at least this deep: the listing stops where a path
# of the search would outgrow its capacity, a few levels short of the
# deepest folder.
MIN_DEPTH = 120
# The Windows build's bound on nested calls, as the README states it.
NESTING_BOUND = 64

# 2001-02-03 04:05:06 UTC, the time of every fixture entry.
FIXTURE_TIME = 981173106


# The innermost text: a marker with the name, and a call whose argument holds
# the time, the full path and a wide field, one level further in. Nested one
# short of the bound, that call is the deepest one evaluated, and its
# argument is expanded at the bound; nested further, nothing of it is.
INNER = "@@#F !ctime( '%c %x %Z #P #-3000f' ) #-3000n\\n"
AT_BOUND = nested(NESTING_BOUND - 1, INNER).encode()
PAST_BOUND = nested(NESTING_BOUND + 3, INNER).encode()


def make_tree(drive: Path) -> None:
    """The deepest chain of one-letter folders, X:\\A\\...\\A, that 259
    characters hold, with F.TXT at every level where its path fits."""
    depth = (259 - 2) // 2
    drive.joinpath(*(["A"] * depth)).mkdir(parents=True)
    for level in range(1, depth + 1):
        if 2 + 2 * level + len("\\F.TXT") <= 259:
            (drive.joinpath(*(["A"] * level)) / "F.TXT").write_bytes(b"x")
    stamp_tree(drive, FIXTURE_TIME)


def check(args) -> int:
    drive = args.work / "stack-c"
    if drive.exists():
        shutil.rmtree(drive)
    make_tree(drive)
    backend = WineBackend(program=args.program, launcher=args.launcher, work=args.work / "runs")
    c, d = backend.fixture_letter, backend.aux_letter
    tpl = {"AT.TPL": AT_BOUND, "PAST.TPL": PAST_BOUND}
    at = ["/F@", f"{d}:\\AT.TPL"]
    past = ["/F@", f"{d}:\\PAST.TPL"]
    # Each run with whether its lines show the innermost text.
    runs = [
        (Run(drive=drive, cwd="\\", args=["/f", f"{c}:\\A\\*.TXT"]), False),
        (Run(drive=drive, cwd="\\", args=["/f", *at, f"{c}:\\A\\*.TXT"], aux_files=tpl), True),
        (Run(drive=drive, cwd="\\", args=["/f", *past, f"{c}:\\A\\*.TXT"], aux_files=tpl), False),
        (Run(drive=drive, cwd="\\", args=["/r", "/f", *at, f"{c}:\\A\\*.*"], aux_files=tpl), True),
        (Run(drive=drive, cwd="\\", args=["/r", *at, f"{c}:\\A"], aux_files=tpl), True),
    ]
    failed = 0
    for (run, shows_inner), result in zip(runs, backend.run([r for r, _ in runs])):
        err = result.stderr.decode("latin-1")
        m = re.search(r"stack untouched: (\d+) of (\d+) bytes\r\n$", err)
        if not m:
            failed += 1
            print(f"FAIL {run.args}: no stack report; status {result.status}, stderr {err!r}")
            continue
        untouched, size = int(m.group(1)), int(m.group(2))
        if not judge(run, result, untouched, size, MARGIN, MIN_DEPTH, shows_inner):
            failed += 1
    return 1 if failed else 0


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", type=Path, required=True)
    parser.add_argument("--launcher", type=Path, required=True)
    parser.add_argument("--work", type=Path, required=True)
    args = parser.parse_args()
    if shutil.which("wine") is None:
        print("wine is not installed: skipped")
        return 77
    args.work.mkdir(parents=True, exist_ok=True)
    return check(args)


if __name__ == "__main__":
    sys.exit(main())
