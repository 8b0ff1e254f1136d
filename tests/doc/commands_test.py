#!/usr/bin/env python3
"""Runs every command of the README and of doc/DEVELOPING.md as written.

    commands_test.py --source SRC --build BUILD --work DIR [--wine]

Each fenced block of commands carries a tag in its info string that says how
it runs; a block of commands (sh or bat) without one fails the test, so that
no command goes unrun. Blocks may stand indented in a list item.

    ```sh setup          the script that every run block of its file starts
                         with (at most one a file)
    ```sh run            bash, in a new folder, after the set-up, with
                         history expansion on as an interactive bash has it
                         and `orlix` on PATH (the build's program); status 0
                         and nothing on standard error
    ```text output       what the run block before it prints, every line end
                         CR LF as a DOS text stream writes it
    ```text output unix  the same, compared as it stands (after a Unix tool)
    ```sh build          bash, in one copy of the source tree that every
                         build and dry block of both files shares, in order
                         (the README first); status 0. `sudo` there stands
                         in for the real one: apt may only simulate an
                         install, and remove what such an install took.
    ```sh dry            the same, with ORLIX_DRY_RUN=1, which the long
                         scripts take to check their arguments and stop
                         (BENCHMARK_LIST_TESTS=true for Google Benchmark)
    ```sh ci             each command is one that the CI scripts (.ci/run,
                         scripts/test.sh) run
    ```sh dosbox         bash, in a new folder whose build/ holds the build's
    ```sh wine           DOS and Windows programs and wine prefix, and whose
                         doc/ is the source's; wine blocks with --wine only
    ```bat freedos       DOS lines after a "C:\\> " prompt or none: FDINST
                         INSTALL names the package that dist made, SET sets
                         the environment, and each ORLIX line runs the
                         build's orlix.com in DOSBox on a drive C: that holds
                         WORK; status 0, nothing on standard error
    ```bat windows       each orlix32 line runs the build's orlix32.exe
                         under wine with exactly that command line, C: being
                         the same drive (with --wine only)

Without --wine, every block but the wine ones runs; with it, only those.
Prints one line per failing block and "N passed, N failed".
"""
from __future__ import annotations

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "e2e"))
sys.path.insert(0, str(HERE.parent / "e2e" / "backends"))
from checks import Checks, run  # noqa: E402
from cookbook_test import DOS_TAIL, WRAPPER, split_command_tail  # noqa: E402

FENCE = re.compile(r"^( *)```(\S*)(.*)$")
TAGS = {"sh": {"setup", "run", "build", "dry", "ci", "dosbox", "wine"},
        "bat": {"freedos", "windows"}}
DOCS = ["README.md", "doc/DEVELOPING.md"]
PROMPT = re.compile(r"^[A-Za-z]:\\[^>]*> ?")
# Stands in for sudo in the build blocks: apt only simulates an install
# (which must succeed: the package's dependencies are there), and a removal
# must name a package that such an install took.
SUDO = """#!/bin/sh
state={state}
case "$1 $2" in
  "apt install")
    shift 2
    apt-get install --simulate --no-install-recommends "$@" || exit
    for f in "$@"; do
      case $f in *.deb) dpkg-deb -f "$f" Package >> "$state" ;; esac
    done ;;
  "apt remove")
    shift 2
    for p in "$@"; do
      grep -qx "$p" "$state" 2>/dev/null || {{ echo "sudo stand-in: $p was never installed" >&2; exit 1; }}
    done ;;
  *) echo "sudo stand-in: not for $*" >&2; exit 2 ;;
esac
"""


@dataclass
class Block:
    doc: str
    line: int
    lang: str
    tags: list[str]
    body: str
    output: tuple[bytes, bool] | None = None  # what it prints; whether as DOS text

    @property
    def tag(self) -> str:
        return self.tags[0] if self.tags else ""

    def name(self) -> str:
        return f"{self.doc}:{self.line} ({self.lang} {self.tag})"


def blocks(doc: str, text: str) -> list[Block]:
    found: list[Block] = []
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        m = FENCE.match(lines[i])
        if not m:
            i += 1
            continue
        indent, start, body = m.group(1), i, []
        i += 1
        while i < len(lines) and lines[i] != indent + "```":
            body.append(lines[i][len(indent):] if lines[i].startswith(indent) else lines[i])
            i += 1
        if i == len(lines):
            raise SystemExit(f"{doc}:{start + 1}: block never closed")
        i += 1
        found.append(Block(doc, start + 1, m.group(2), m.group(3).split(),
                           "".join(b + "\n" for b in body)))
    return found


def commands(doc: str, text: str) -> tuple[list[Block], list[str]]:
    """The command blocks of a file, each with its output; and what is wrong
    with the file's tagging."""
    found, faults = [], []
    for b in blocks(doc, text):
        if b.lang == "text" and b.tag == "output":
            if not found or found[-1].tag != "run" or found[-1].output is not None:
                faults.append(f"{b.name()}: an output block without its own run block")
                continue
            dos = "unix" not in b.tags[1:]
            data = b.body.replace("\n", "\r\n") if dos else b.body
            found[-1].output = (data.encode("latin-1"), dos)
        elif b.lang in TAGS:
            if b.tag not in TAGS[b.lang]:
                faults.append(f"{b.name()}: a block of commands with no tag that says how it runs")
            else:
                found.append(b)
    if sum(b.tag == "setup" for b in found) > 1:
        faults.append(f"{doc}: more than one set-up block")
    return found, faults


class Runner:
    def __init__(self, opts):
        self.opts = opts
        self.source, self.build, self.work = opts.source, opts.build, opts.work
        self.copy: Path | None = None
        self.bin = self.work / "bin"
        self.bin.mkdir(parents=True)
        (self.bin / "sudo").write_text(SUDO.format(state=self.work / "installed"))
        (self.bin / "sudo").chmod(0o755)

    def env(self, home: Path, **extra: str) -> dict:
        env = dict(os.environ)
        for name in [n for n in env if n.startswith("ORLIX_DRIVE_")] + ["TZ", "SOURCE_DATE_EPOCH"]:
            env.pop(name, None)
        env.update(PATH=f"{self.bin}:{env.get('PATH', '/usr/bin:/bin')}", HOME=str(home),
                   LC_ALL="C", HISTFILE="/dev/null", SDL_VIDEODRIVER="dummy",
                   SDL_AUDIODRIVER="dummy", CMAKE_BUILD_PARALLEL_LEVEL=str(os.cpu_count() or 2))
        env.update(extra)
        env.pop("DISPLAY", None)
        return env

    def bash(self, script: str, cwd: Path, env: dict, timeout: int = 600):
        return run(["bash", "-c", "set -o history -H\n" + script], cwd=cwd, env=env,
                   timeout=timeout)

    def source_copy(self) -> Path:
        """A copy of the source tree's tracked files (all of its files but the
        build folders where it is no git checkout). It lies in the system's
        temporary folder, whatever the depth of the build folder: `orlix`
        refuses a current folder whose DOS path DOS could not hold, and the
        README's first command lists the current folder."""
        if self.copy:
            return self.copy
        self.copy = Path(tempfile.mkdtemp(prefix="orlix-doc-")) / "copy"
        listed = run(["git", "-C", str(self.source), "ls-files", "-z"])
        if listed.returncode == 0:
            names = [n for n in listed.stdout.decode().split("\0") if n]
        else:
            names = [str(p.relative_to(self.source)) for p in self.source.rglob("*")
                     if p.is_file() and not p.relative_to(self.source).parts[0].startswith("build")]
        for name in names:
            target = self.copy / name
            target.parent.mkdir(parents=True, exist_ok=True)
            if (self.source / name).is_file():
                shutil.copy2(self.source / name, target)
        return self.copy

    def tool_folder(self) -> Path:
        """A new folder whose build/ holds the build's DOS and Windows programs
        and wine prefix, and whose doc/ is the source's."""
        folder = Path(tempfile.mkdtemp(dir=self.work, prefix="tools-"))
        (folder / "build").mkdir()
        for name in ("orlix.com", "orlix32.exe", "orlix32-launch.exe"):
            (folder / "build" / name).symlink_to(self.build / name)
        prefix = Path(os.environ.get("ORLIX_WINEPREFIX", self.build / "wineprefix"))
        (folder / "build" / "wineprefix").symlink_to(prefix)
        (folder / "doc").symlink_to(self.source / "doc")
        return folder

    # One method a tag; each hands back what went wrong.

    def run_block(self, b: Block, setup: str) -> list[str]:
        folder = Path(tempfile.mkdtemp(dir=self.work, prefix="run-"))
        bindir = folder / ".bin"
        bindir.mkdir()
        log = folder / ".argv.log"
        (bindir / "orlix").write_text(WRAPPER.format(python=sys.executable, log=str(log),
                                                     program=str(self.build / "orlix")))
        (bindir / "orlix").chmod(0o755)
        env = self.env(folder, PATH=f"{bindir}:/usr/bin:/bin")
        proc = self.bash(setup + b.body, folder, env, timeout=120)
        faults = []
        if proc.returncode != 0 or proc.stderr:
            faults.append(f"status {proc.returncode}, standard error {proc.stderr!r}")
        if b.output is not None and proc.stdout != b.output[0]:
            faults.append(f"printed {proc.stdout!r}\n  the file shows {b.output[0]!r}")
        if not log.exists():
            faults.append("no command ran orlix")
        shutil.rmtree(folder, ignore_errors=True)
        return faults

    def in_copy(self, b: Block, **extra: str) -> list[str]:
        copy = self.source_copy()
        proc = self.bash(b.body, copy, self.env(self.work, **extra))
        if proc.returncode != 0:
            out = (proc.stdout + proc.stderr).decode(errors="replace")
            return [f"status {proc.returncode}:\n{out[-3000:]}"]
        return []

    def build_block(self, b: Block) -> list[str]:
        return self.in_copy(b)

    def dry_block(self, b: Block) -> list[str]:
        return self.in_copy(b, ORLIX_DRY_RUN="1", BENCHMARK_LIST_TESTS="true")

    def ci_block(self, b: Block) -> list[str]:
        scripts = ""
        for name in (".ci/run", "scripts/test.sh"):
            scripts += (self.source / name).read_text()
        known = {normal(l) for l in scripts.splitlines()}
        return [f"not a command of the CI scripts: {c!r}"
                for c in joined_lines(b.body) if normal(c) not in known]

    def tools_block(self, b: Block) -> list[str]:
        folder = self.tool_folder()
        proc = self.bash(b.body, folder, self.env(folder), timeout=300)
        if proc.returncode != 0:
            return [f"status {proc.returncode}: {(proc.stdout + proc.stderr)[-2000:]!r}"]
        return []

    def dos_lines(self, b: Block) -> list[str]:
        return [PROMPT.sub("", l).strip() for l in b.body.splitlines() if l.strip()]

    def freedos_block(self, b: Block) -> list[str]:
        from backend import Run
        from dosbox import DosboxBackend
        faults, runs, env = [], [], {}
        for line in self.dos_lines(b):
            word, _, tail = line.partition(" ")
            if word.upper() == "FDINST":
                package = self.source_copy() / "build" / "dist" / tail.split()[-1]
                if tail.split()[0].upper() != "INSTALL" or not package.is_file():
                    faults.append(f"{line!r} names no package that dist made")
            elif word.upper() == "SET":
                name, _, value = tail.partition("=")
                env[name] = value
            elif word.upper() == "ORLIX":
                tail = re.sub(r"\s>\s*\S+\s*$", "", tail)
                faults += tail_faults(line, tail)
                runs.append(Run(drive=self.fixture(), cwd="\\", args=split_command_tail(tail, True),
                                env=dict(env)))
            else:
                faults.append(f"{line!r}: not a command this test knows")
        backend = DosboxBackend(program=self.build / "orlix.com", work=self.work / "dosbox",
                                launcher=self.build / "dos16" / "launch.com")
        for r, result in zip(runs, backend.run(runs)):
            if result.status != 0 or result.stderr:
                faults.append(f"ORLIX {r.args}: status {result.status}, {result.stderr!r}")
        return faults

    def windows_block(self, b: Block) -> list[str]:
        from backend import Run
        from wine import COMMAND_LINE, WineBackend
        faults, runs = [], []
        for line in self.dos_lines(b):
            word, _, rest = line.partition(" ")
            if word.lower() != "orlix32":
                faults.append(f"{line!r}: not a command this test knows")
                continue
            runs.append(Run(drive=self.fixture(), cwd="\\", args=[], env={COMMAND_LINE: rest}))
        backend = WineBackend(program=self.build / "orlix32.exe", work=self.work / "wine")
        for r, result in zip(runs, backend.run(runs)):
            if result.status != 0 or result.stderr or not result.stdout:
                faults.append(f"orlix32 {r.env[COMMAND_LINE]}: status {result.status}, "
                              f"{result.stderr!r}")
        return faults

    def fixture(self) -> Path:
        """The drive C: of the DOS and Windows lines: C:\\WORK with a few files."""
        drive = self.work / "drive-c"
        if not drive.exists():
            for name, size in [("WORK/MAIN.C", 2100), ("WORK/README.TXT", 1234),
                               ("WORK/SUB/UTIL.C", 880)]:
                (drive / name).parent.mkdir(parents=True, exist_ok=True)
                (drive / name).write_bytes(b"\0" * size)
        return drive


def normal(command: str) -> str:
    command = command.strip()
    for word in ("exec ", "bash "):
        command = command.removeprefix(word)
    return command


def joined_lines(body: str) -> list[str]:
    return [l for l in body.replace("\\\n", " ").splitlines() if l.strip()]


def tail_faults(line: str, tail: str) -> list[str]:
    faults = []
    if len(tail) > DOS_TAIL:
        faults.append(f"{line!r}: {len(tail)} characters, a DOS command tail holds {DOS_TAIL}")
    if any(c in tail for c in "<>|"):
        faults.append(f"{line!r}: < > | belong to the command shell")
    return faults


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True, type=Path)
    ap.add_argument("--build", required=True, type=Path)
    ap.add_argument("--work", required=True, type=Path)
    ap.add_argument("--wine", action="store_true", help="only the blocks that run wine")
    opts = ap.parse_args()
    opts.source, opts.build, opts.work = (p.resolve() for p in (opts.source, opts.build, opts.work))
    shutil.rmtree(opts.work, ignore_errors=True)
    runner = Runner(opts)
    c = Checks()
    for doc in DOCS:
        found, faults = commands(doc, (opts.source / doc).read_text(encoding="utf-8"))
        for fault in faults:
            c.expect(False, fault)
        setup = next((b.body for b in found if b.tag == "setup"), "")
        for b in found:
            wine = b.tag in ("wine", "windows")
            if b.tag == "setup" or wine != opts.wine:
                continue
            method = {"run": lambda b: runner.run_block(b, setup), "build": runner.build_block,
                      "dry": runner.dry_block, "ci": runner.ci_block,
                      "dosbox": runner.tools_block, "wine": runner.tools_block,
                      "freedos": runner.freedos_block, "windows": runner.windows_block}[b.tag]
            problems = method(b)
            c.expect(not problems, b.name() + ": " + b.body.strip().splitlines()[0],
                     "\n  ".join(problems))
    if runner.copy:
        shutil.rmtree(runner.copy.parent, ignore_errors=True)
    return c.done()


if __name__ == "__main__":
    sys.exit(main())
