#!/usr/bin/env python3
"""orlix.com /r /b in DOSBox against DOSBox's own DIR of every folder.

  bench/dosbox_vs_dir.py [--com build/orlix.com] [--folders 30] [--files 1000]
                         [--runs 5] [--core normal|dynamic] [--work DIR]
                         [--distinct-times] [--cycles max|auto|N]
                         [--repeat K] [--warm-up] [--idle SECONDS] [--steady]
                         [--alternate K] [--host-instructions]

Builds a tree of `folders` folders of `files` files each (C:\\T), and times
whole DOSBox starts, headless, each writing its listing to a file on another
drive:

- empty:  DOSBox starting and leaving again, nothing run;
- orlix:  orlix.com /r /b C:\\T;
- dir:    a batch file that runs DIR on C:\\T and on each of its folders, one
          after the other, every listing appended to one file.

The files of a freshly built tree share their last-write time within a
few seconds, as an unpacked or copied tree may; --distinct-times gives every
file a time of its own (a minute and two seconds apart), the worst case for
anything that keeps the last time converted.

Each start is timed `runs` times; the medians are printed, and the ratio of
orlix to DIR, both with DOSBox's own start-up time taken off (the time that
the empty start takes) and as whole starts. With --repeat K each start runs
its command K times over (the ratio is per command; DOSBox's clock moves in
steps of about 50 ms, so a longer start measures a short command more
finely). This is a benchmark, not a test: it checks only that each run left
its listing.

DIR is DOSBox's own code, run natively; orlix.com is emulated, by the
interpreting core that the tests use (--core normal, the default) or by the
recompiling one (--core dynamic), at the speed --cycles gives the emulated
processor: "max" (the default, as the tests run), "auto" (DOSBox's own
default, which runs a real-mode program at a few thousand instructions a
millisecond), or N instructions a millisecond. DIR's speed does not depend
on it; orlix.com's does, almost in proportion. With "max", DOSBox raises
the emulated speed step by step from a low one while a program runs, which
costs the first listing of a start about a second; --warm-up lists the tree
once with orlix.com before the timed command in every start (the empty one
too), so that the commands are timed at the speed DOSBox has settled on.
The warm-up's own time varies with the ramp, which the empty start's
subtraction carries into the figures. --idle S waits S seconds at the
prompt before the timed commands in every start (the empty one too), as
DOSBox does while a user types a command: a small program halts the
emulated processor until the BIOS clock has ticked that long. DOSBox raises
the speed while the processor halts as well, so a command typed at a prompt
runs at a speed DOSBox has already reached, not from the low one it starts
at. --steady times starts of 2K commands
as well and takes the commands after the first K of a start: the
difference of the two starts' medians, over K, is a command's time once
DOSBox has settled, with neither its start-up nor its ramp in it.

With --alternate K each start runs orlix.com and DIR by turns, K times
each, and every command is timed on its own, by the host's times of small
files that the start writes before and after it (echo x > e:\M001.TXT, a
few milliseconds): a command's time with neither DOSBox's start-up nor its
exit in it, and both programs met by the same state of DOSBox and of the
machine. Half of the starts begin with orlix.com, half with DIR; the first
command of a start is given apart from the later ones, as it alone finds
DOSBox's own cache of the tree's folders empty (and, with "max", the
emulated speed where the start or the idle wait left it).

With --host-instructions each start runs once under valgrind's callgrind
instead, and what is printed is the number of instructions that DOSBox
itself executes on the host for each entry (the empty start's taken off):
a measure that the machine's load hardly moves, where wall-clock medians on
a busy machine move by a tenth or more, for comparing two builds of
orlix.com. It is not a ratio of times against DIR: DOSBox's own code for
DIR runs more host instructions a second than its interpreter of
orlix.com does, so that ratio comes out lower than the timed one. The
cycles setting is the given one, "max" taken as 300000 (callgrind slows
DOSBox down, which "max" would follow).
"""
from __future__ import annotations

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

TESTS_E2E = Path(__file__).resolve().parent.parent / "tests" / "e2e"
sys.path[:0] = [str(TESTS_E2E), str(TESTS_E2E / "backends")]
from dosbox import dosbox_conf  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent


def make_tree(drive: Path, folders: int, files: int, distinct_times: bool = False) -> None:
    if drive.exists():
        shutil.rmtree(drive)
    top = drive / "T"
    stamp = 1_600_000_000
    for d in range(folders):
        sub = top / f"D{d:03d}"
        sub.mkdir(parents=True)
        for f in range(files):
            path = sub / f"F{f:05d}.TXT"
            path.write_bytes(b"x" * (f % 7))
            if distinct_times:
                stamp += 62
                os.utime(path, (stamp, stamp))


def conf(drive: Path, exe: Path, commands: list[str], core: str = "normal",
         cycles: str = "max") -> str:
    text = dosbox_conf("\n".join([f'mount c "{drive}"', f'mount e "{exe}"', *commands]), core)
    setting = cycles if cycles in ("max", "auto") else f"fixed {int(cycles)}"
    return text.replace("cycles=max", f"cycles={setting}")


def start(work: Path, name: str, text: str) -> float:
    """Seconds one DOSBox start on the configuration text takes."""
    path = work / f"{name}.conf"
    path.write_text(text)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=str(work),
               TZ="UTC")
    began = time.monotonic()
    with open(work / f"{name}.log", "wb") as log:
        subprocess.run(["dosbox", "-conf", str(path), "-exit"], env=env, cwd=work,
                       stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                       timeout=600, check=False)
    return time.monotonic() - began


def clear_listings(exe: Path) -> None:
    for out in ("orlix.txt", "dir.txt"):
        (exe / out.upper()).unlink(missing_ok=True)
        (exe / out).unlink(missing_ok=True)


def listing_written(exe: Path, name: str) -> bool:
    """Whether the start named name left its listing (the empty one none)."""
    if name == "empty":
        return True
    wanted = f"{name.rstrip('+')}.txt"
    listing = next((p for p in exe.iterdir() if p.name.lower() == wanted), None)
    return listing is not None and listing.stat().st_size > 0


def tree_line(args: argparse.Namespace, repeat: int, measure: str) -> str:
    entries = args.folders * (args.files + 2) + 2
    return (f"tree: {args.folders} folders x {args.files} files ({entries} entries with . and ..),"
            f"{' distinct file times,' if args.distinct_times else ''}"
            f" DOSBox core {args.core}, cycles {args.cycles},"
            f"{f' each command {repeat} times a start,' if repeat > 1 else ''}"
            f"{' after a warm-up listing,' if args.warm_up else ''}"
            f"{f' after {args.idle:g} s idle at the prompt,' if args.idle > 0 else ''} {measure}")


# IDLE.COM: halts until the BIOS clock (the tick count at 0040:006C, 18.2
# ticks a second) has ticked the number of times in its CX, and exits. Any
# change of the count is a tick, so the count's midnight wrap ends no wait
# early and none late.
#     mov ax,40h / mov es,ax / mov cx,TICKS / mov bx,es:[6Ch]
#   wait: sti / hlt / mov ax,es:[6Ch] / cmp ax,bx / je wait
#     mov bx,ax / loop wait / mov ax,4C00h / int 21h
def idle_program(seconds: float) -> bytes:
    ticks = max(1, min(0xFFFF, round(seconds * 18.2065)))
    return bytes([0xB8, 0x40, 0x00, 0x8E, 0xC0, 0xB9, ticks & 0xFF, ticks >> 8,
                  0x26, 0x8B, 0x1E, 0x6C, 0x00,
                  0xFB, 0xF4, 0x26, 0xA1, 0x6C, 0x00, 0x39, 0xD8, 0x74, 0xF6,
                  0x89, 0xC3, 0xE2, 0xF2, 0xB8, 0x00, 0x4C, 0xCD, 0x21])


def host_instructions(work: Path, name: str, text: str) -> int:
    """DOSBox's own instructions, as callgrind counts them, in one start."""
    path = work / f"{name}.conf"
    path.write_text(text)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=str(work),
               TZ="UTC")
    run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                          "dosbox", "-conf", str(path), "-exit"],
                         env=env, cwd=work, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, timeout=3600, check=False)
    found = re.search(r"Collected : (\d+)", run.stderr.decode(errors="replace"))
    if found is None:
        raise RuntimeError(f"callgrind gave no count for {name}")
    return int(found.group(1))


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--com", type=Path, default=ROOT / "build" / "orlix.com")
    parser.add_argument("--folders", type=int, default=30)
    parser.add_argument("--files", type=int, default=1000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--core", choices=["normal", "dynamic"], default="normal")
    parser.add_argument("--work", type=Path, default=Path("/tmp/orlix-dosbox-bench"))
    parser.add_argument("--distinct-times", action="store_true")
    parser.add_argument("--cycles", default="max")
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--warm-up", action="store_true")
    parser.add_argument("--idle", type=float, default=0.0)
    parser.add_argument("--steady", action="store_true")
    parser.add_argument("--alternate", type=int, default=0)
    parser.add_argument("--host-instructions", action="store_true")
    args = parser.parse_args()
    if shutil.which("dosbox") is None:
        print("dosbox is not installed")
        return 1
    # Checks the arguments and stops (the documentation's test runs its
    # commands so).
    if os.environ.get("ORLIX_DRY_RUN"):
        print(f"dosbox_vs_dir: would time {args.com} on {args.folders} folders "
              f"of {args.files} files, {args.runs} starts")
        return 0
    if args.host_instructions:
        if shutil.which("valgrind") is None:
            print("--host-instructions needs valgrind")
            return 1
        if args.cycles == "max":
            args.cycles = "300000"
    work = args.work.resolve()
    drive = work / "c"
    exe = work / "e"
    work.mkdir(parents=True, exist_ok=True)
    make_tree(drive, args.folders, args.files, args.distinct_times)
    if exe.exists():
        shutil.rmtree(exe)
    exe.mkdir()
    shutil.copyfile(args.com, exe / "ORLIX.COM")
    folders = ["C:\\T"] + [f"C:\\T\\D{d:03d}" for d in range(args.folders)]
    batch = ["@echo off", f"dir {folders[0]} > e:\\dir.txt"]
    batch += [f"dir {f} >> e:\\dir.txt" for f in folders[1:]]
    (exe / "DIRALL.BAT").write_bytes(("\r\n".join(batch) + "\r\n").encode())

    warm = ["e:\\orlix.com /r /b C:\\T > nul"] if args.warm_up else []
    if args.idle > 0:
        (exe / "IDLE.COM").write_bytes(idle_program(args.idle))
        warm.insert(0, "e:\\idle.com")
    if args.alternate > 0:
        return report_alternate(args, work, drive, exe, warm)
    repeat = max(1, args.repeat)
    timed = {
        "empty": [],
        "orlix": ["e:\\orlix.com /r /b C:\\T > e:\\orlix.txt"] * repeat,
        "dir": ["call e:\\dirall.bat"] * repeat,
    }
    if args.steady:
        timed["orlix+"] = timed["orlix"] * 2
        timed["dir+"] = timed["dir"] * 2
    confs = {name: conf(drive, exe, warm + commands, args.core, args.cycles)
             for name, commands in timed.items()}
    if args.host_instructions:
        return report_host_instructions(args, work, exe, confs, repeat)
    times: dict[str, list[float]] = {k: [] for k in confs}
    for _ in range(args.runs):
        for name, text in confs.items():
            clear_listings(exe)
            times[name].append(start(work, name, text))
            if not listing_written(exe, name):
                print(f"{name}: no listing written; see {work / (name + '.log')}")
                return 1
    median = {k: statistics.median(v) for k, v in times.items()}
    print(tree_line(args, repeat, f"{args.runs} runs each, medians"))
    for name in confs:
        print(f"  {name:6s} {median[name]:7.2f} s   ({', '.join(f'{t:.2f}' for t in times[name])})")
    own = {k: (median[k] - median["empty"]) / repeat for k in ("orlix", "dir")}
    print(f"orlix / DIR, DOSBox start-up taken off: {own['orlix'] / own['dir']:.2f}x "
          f"({own['orlix']:.3f} s against {own['dir']:.3f} s a command)")
    print(f"orlix / DIR, whole starts:              {median['orlix'] / median['dir']:.2f}x")
    if args.steady:
        more = {k: (median[k + "+"] - median[k]) / repeat for k in ("orlix", "dir")}
        print(f"orlix / DIR, the second {repeat} of a start:  {more['orlix'] / more['dir']:.2f}x "
              f"({more['orlix']:.3f} s against {more['dir']:.3f} s a command)")
    return 0


def report_alternate(args: argparse.Namespace, work: Path, drive: Path, exe: Path,
                     warm: list[str]) -> int:
    commands = {"orlix": "e:\\orlix.com /r /b C:\\T > e:\\orlix.txt", "dir": "call e:\\dirall.bat"}
    first: dict[str, list[float]] = {"orlix": [], "dir": []}
    later: dict[str, list[float]] = {"orlix": [], "dir": []}
    for run in range(args.runs):
        order = ["orlix", "dir"] if run % 2 == 0 else ["dir", "orlix"]
        names = order * args.alternate
        lines = ["echo x > e:\\m000.txt"]
        for i, name in enumerate(names):
            lines += [commands[name], f"echo x > e:\\m{i + 1:03d}.txt"]
        for mark in exe.glob("M*.TXT"):
            mark.unlink()
        clear_listings(exe)
        start(work, "alternate", conf(drive, exe, warm + lines, args.core, args.cycles))
        try:
            marks = [(exe / f"M{i:03d}.TXT").stat().st_mtime_ns for i in range(len(names) + 1)]
        except FileNotFoundError:
            print(f"a start ended early; see {work / 'alternate.log'}")
            return 1
        if not (listing_written(exe, "orlix") and listing_written(exe, "dir")):
            print(f"no listing written; see {work / 'alternate.log'}")
            return 1
        for i, name in enumerate(names):
            (first if i == 0 else later)[name].append((marks[i + 1] - marks[i]) / 1e9)
    print(tree_line(args, 1, f"orlix.com and DIR by turns, {args.alternate} each a start,"
                             f" {args.runs} starts, medians"))
    median = {}
    for label, table in (("first", first), ("later", later)):
        for name in ("orlix", "dir"):
            if table[name]:
                median[label, name] = statistics.median(table[name])
                print(f"  {name:5s} {label}  {median[label, name]:6.3f} s   "
                      f"({', '.join(f'{t:.3f}' for t in table[name])})")
    for label, what in (("first", "the first command of a start"), ("later", "later commands")):
        if (label, "orlix") in median and (label, "dir") in median:
            print(f"orlix / DIR, {what}: {median[label, 'orlix'] / median[label, 'dir']:.2f}x")
    return 0


def report_host_instructions(args: argparse.Namespace, work: Path, exe: Path,
                             confs: dict[str, str], repeat: int) -> int:
    counts: dict[str, int] = {}
    for name, text in confs.items():
        clear_listings(exe)
        counts[name] = host_instructions(work, name, text)
        if not listing_written(exe, name):
            print(f"{name}: no listing written")
            return 1
    entries = args.folders * (args.files + 2) + 2
    print(tree_line(args, repeat, "DOSBox's host instructions (callgrind)"))
    for name in confs:
        print(f"  {name:6s} {counts[name] / 1e6:9.1f} M")
    own = {k: (counts[k] - counts["empty"]) / repeat for k in ("orlix", "dir")}
    print(f"host instructions an entry, DOSBox start-up taken off: orlix {own['orlix'] / entries:.0f},"
          f" DIR {own['dir'] / entries:.0f} (not a ratio of times)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
