#!/usr/bin/env python3
"""Checks of the DOS programs in DOSBox, below and beside the case runner.

  dosbox_checks.py kernel --probe kprobe.com --launcher launch.com --work DIR
      runs the kernel probe on a small fixture and compares its whole output:
      the command tail, the environment, the program's path, the current
      drive and directory, the find records (the high size half set to 0),
      reading a file and the error codes.

  dosbox_checks.py stack --program orlix-stack.com --elf orlix_stack_com.elf
                         --launcher launch.com --work DIR
      runs the stack-reporting build on the deepest tree that 80-character
      paths allow, with a match at every level and templates nested to the
      nesting bound and past it, and fails when a run leaves less than
      MARGIN bytes of the stack untouched. The stack's size, which is what
      the data segment leaves, is read from the program's ELF image.

Exit status 77 (a skip for ctest) when DOSBox is not installed.
"""
from __future__ import annotations

import argparse
import re
import shutil
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "e2e"))
sys.path.insert(0, str(HERE.parent / "e2e" / "backends"))
from backend import Run  # noqa: E402
from fixtures import stamp_tree  # noqa: E402
from stackprobe import judge, nested  # noqa: E402
from dosbox import DosboxBackend  # noqa: E402

# The stack the deepest run must leave untouched: on a DOS machine the
# hardware interrupts and resident programs push onto the program's stack
# too, and the tests do not reach every path (a longer zone rule, another
# error report).
MARGIN = 1024
# Every run must descend at least this deep: the folders whose Dir (the
# backslash-separated part before the name) fits its 65 characters.
MIN_DEPTH = 30
# The DOS build's bound on nested calls, as the README states it.
NESTING_BOUND = 8

# 2001-02-03 04:05:06 UTC, the time of every fixture entry.
FIXTURE_TIME = 981173106


def check_kernel(args) -> int:
    drive = args.work / "kernel-c"
    if drive.exists():
        shutil.rmtree(drive)
    (drive / "SUB").mkdir(parents=True)
    (drive / "SUB" / "DATA.BIN").write_bytes(bytes(range(256)) * 3)
    (drive / "SUB" / "E.TXT").write_bytes(b"")
    stamp_tree(drive, FIXTURE_TIME)
    backend = DosboxBackend(program=args.probe, launcher=args.launcher, work=args.work / "kernel")
    env = {"TZ": "UTC0", "PROBEA": "one", "PROBEB": "two", "PROBEC": "three"}
    runs = [
        Run(drive=drive, cwd="\\SUB", args=["*.*", "DATA.BIN"], env=env),
        Run(drive=drive, cwd="\\", args=["C:\\NOSUCH\\*.*", "C:\\SUB\\NOSUCH.TXT"], env=env),
        Run(drive=drive, cwd="\\", args=["C:\\SUB\\D*.*"], env={"TZ": "UTC0", "PROBEB": "two"}),
    ]
    # DOS date 2001-02-03: (21 << 9) | (2 << 5) | 3; time 04:05:06: (4 << 11) | (5 << 5) | 3.
    stamp = "date 10819 time 8355"
    expected = [
        "tail [*.* DATA.BIN]\r\nTZ [UTC0] again same\r\nNOSUCHVAR absent\r\n"
        "PROBE [one] [two] [three]\r\n"
        "path [E:\\ORLIX.COM]\r\ndrive C cwd [SUB] drive Y: 15\r\n"
        f". attrib 16 size 0 high 0 {stamp}\r\n"
        f".. attrib 16 size 0 high 0 {stamp}\r\n"
        f"DATA.BIN attrib 32 size 768 high 0 {stamp}\r\n"
        f"E.TXT attrib 32 size 0 high 0 {stamp}\r\n"
        "end 18\r\nread 768 bytes, close 0\r\n",
        "tail [C:\\NOSUCH\\*.* C:\\SUB\\NOSUCH.TXT]\r\nTZ [UTC0] again same\r\nNOSUCHVAR absent\r\n"
        "PROBE [one] [two] [three]\r\n"
        "path [E:\\ORLIX.COM]\r\ndrive C cwd [] drive Y: 15\r\n"
        "find error 3\r\nopen error 2\r\n",
        "tail [C:\\SUB\\D*.*]\r\nTZ [UTC0] again same\r\nNOSUCHVAR absent\r\n"
        "PROBE [-] [two] [-]\r\n"
        "path [E:\\ORLIX.COM]\r\ndrive C cwd [] drive Y: 15\r\n"
        f"DATA.BIN attrib 32 size 768 high 0 {stamp}\r\nend 18\r\n",
    ]
    failed = 0
    for run, result, want in zip(runs, backend.run(runs), expected):
        got = result.stdout.decode("latin-1")
        # DOSBox reports a folder's size as the host gives it; the probe
        # shows it, the listing never reads it.
        got = re.sub(r"attrib 16 size \d+", "attrib 16 size 0", got)
        if got != want or result.status != 7 or result.stderr != b"":
            failed += 1
            print(f"FAIL kernel probe {run.args}:\n--- expected\n{want}--- got (status {result.status})\n{got}"
                  f"{result.stderr!r}")
    print("kernel probe:", "failed" if failed else "ok")
    return 1 if failed else 0


# The innermost text: a marker with the name, and a call whose argument holds
# the time, the zone, the full path and a wide field, one level further in.
# Nested one short of the bound, that call is the deepest one evaluated, and
# its argument is expanded at the bound; nested further, nothing of it is.
INNER = "@@#F !ctime( '%c %x %Z #P #-200f' ) #-200n"
AT_BOUND = nested(NESTING_BOUND - 1, INNER).encode()
PAST_BOUND = nested(NESTING_BOUND + 3, INNER).encode()
# The same with more fields after it than the prepared template's steps
# hold, so that it is interpreted, level by level, as it is read.
AT_BOUND_INTERPRETED = AT_BOUND + b"#e" * 150


def stack_size(elf: Path) -> int:
    """The stack's size in bytes, from the layout symbols of the image."""
    listing = subprocess.run(["nm", str(elf)], check=True, capture_output=True, text=True).stdout
    found = {name: value for value, name
             in re.findall(r"^([0-9a-fA-F]+) \w (__stack_(?:bottom|top))$", listing, re.M)}
    return int(found["__stack_top"], 16) - int(found["__stack_bottom"], 16)


def check_stack(args) -> int:
    drive = args.work / "stack-c"
    if drive.exists():
        shutil.rmtree(drive)
    # The deepest chain of one-letter folders whose full path, C:\A\...\A,
    # stays within 79 characters, with a file that every pattern matches at
    # each level, so that the template is expanded at the deepest level a
    # listing reaches.
    depth = (79 - 2) // 2
    deepest = drive.joinpath(*(["A"] * depth))
    deepest.mkdir(parents=True)
    for level in range(1, depth + 1):
        (drive.joinpath(*(["A"] * level)) / "F.TXT").write_bytes(b"x")
    stamp_tree(drive, FIXTURE_TIME)
    size = stack_size(args.elf)
    backend = DosboxBackend(program=args.program, launcher=args.launcher, work=args.work / "stack")
    tpl = {"AT.TPL": AT_BOUND, "PAST.TPL": PAST_BOUND, "LONG.TPL": AT_BOUND_INTERPRETED}
    tz = {"TZ": "EST5EDT"}
    at = ["/F@", "D:\\AT.TPL"]
    past = ["/F@", "D:\\PAST.TPL"]
    interpreted = ["/F@", "D:\\LONG.TPL"]
    # The root of a DOSBox drive holds its volume label, which the wildcard
    # search finds; the wildcard runs start one level down. Each run is
    # given with whether its lines show the innermost text.
    runs = [
        (Run(drive=drive, cwd="\\", args=["/r", "C:\\"], env=tz), False),
        (Run(drive=drive, cwd="\\", args=["/r", *at, "C:\\"], aux_files=tpl, env=tz), True),
        (Run(drive=drive, cwd="\\", args=["/f", "C:\\A\\*.TXT"], env=tz), False),
        (Run(drive=drive, cwd="\\", args=["/f", *at, "C:\\A\\*.TXT"], aux_files=tpl, env=tz), True),
        (Run(drive=drive, cwd="\\", args=["/f", *past, "C:\\A\\*.TXT"], aux_files=tpl, env=tz),
         False),
        (Run(drive=drive, cwd="\\", args=["/f", *interpreted, "C:\\A\\*.TXT"], aux_files=tpl,
             env=tz), True),
        (Run(drive=drive, cwd="\\", args=["/r", "/f", *at, "C:\\A\\*.*"], aux_files=tpl, env=tz),
         True),
    ]
    failed = 0
    results = backend.run([run for run, _ in runs])
    for (run, shows_inner), result in zip(runs, results):
        err = result.stderr.decode("latin-1")
        m = re.search(r"stack untouched: (\d+)\r\n$", err)
        if not m:
            failed += 1
            print(f"FAIL {run.args}: no stack report; status {result.status}, stderr {err!r}")
            continue
        untouched = int(m.group(1))
        if not judge(run, result, untouched, size, MARGIN, MIN_DEPTH, shows_inner):
            failed += 1
    return 1 if failed else 0


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=["kernel", "stack"])
    parser.add_argument("--program", type=Path)
    parser.add_argument("--probe", type=Path)
    parser.add_argument("--elf", type=Path)
    parser.add_argument("--launcher", type=Path, required=True)
    parser.add_argument("--work", type=Path, required=True)
    args = parser.parse_args()
    if shutil.which("dosbox") is None:
        print("dosbox is not installed: skipped")
        return 77
    args.work.mkdir(parents=True, exist_ok=True)
    return check_kernel(args) if args.check == "kernel" else check_stack(args)


if __name__ == "__main__":
    sys.exit(main())
