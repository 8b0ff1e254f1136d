#!/usr/bin/env python3
"""Runs the Windows build's own cases (cases/win32_cases.py) under wine.

Each case's fixture is made in a fresh folder with the times it names; the
drive letters C: and D: of the case are replaced by the wine backend's in
the arguments and in the expected output; standard output, standard error
(both as CR LF text) and the exit status are compared whole.

Usage: win32_run.py --program build/orlix32.exe --work build/e2e-wine-own [NAME...]
"""
from __future__ import annotations

import argparse
import os
import shutil
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from backend import Run  # noqa: E402
from backends.wine import COMMAND_LINE, PROGRAM_WORD, WineBackend  # noqa: E402
from cases.win32_cases import CASES  # noqa: E402


def letters(text: str, backend: WineBackend) -> str:
    """The case's C: and D: as the backend's drive letters."""
    for old, new in (("C", backend.fixture_letter), ("D", backend.aux_letter)):
        text = text.replace(old + ":", new + ":").replace(old.lower() + ":", new.lower() + ":")
    return text


def make_fixture(root: Path, files: dict) -> None:
    if root.exists():
        shutil.rmtree(root)
    root.mkdir(parents=True)
    for name, (data, _) in files.items():
        path = root / name.rstrip("/")
        if data is None:
            path.mkdir(parents=True, exist_ok=True)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    # Deepest first, so that making a child does not move its folder's time.
    for name, (_, mtime) in sorted(files.items(), key=lambda kv: -kv[0].count("/")):
        os.utime(root / name.rstrip("/"), (mtime, mtime))


def crlf(text: str) -> bytes:
    return text.replace("\n", "\r\n").encode("latin-1")


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", type=Path, required=True)
    parser.add_argument("--work", type=Path, required=True)
    parser.add_argument("names", nargs="*")
    opts = parser.parse_args()

    work = opts.work.resolve()
    prefix = os.environ.get("ORLIX_WINEPREFIX")
    backend = WineBackend(opts.program, work, prefix=Path(prefix) if prefix else None)
    cases = [c for c in CASES if not opts.names or c["name"] in opts.names]

    runs = []
    for case in cases:
        drive = work / "fixtures" / case["name"]
        make_fixture(drive, case["files"])
        env = dict(case.get("env", {}))
        if "command_line" in case:
            env[COMMAND_LINE] = letters(case["command_line"], backend)
        if "program_word" in case:
            env[PROGRAM_WORD] = letters(case["program_word"], backend)
        runs.append(Run(drive=drive, cwd=case.get("cwd", "\\"),
                        args=[letters(a, backend) for a in case.get("args", [])], env=env))
    results = backend.run(runs)

    failures = 0
    for case, result in zip(cases, results):
        want = (crlf(letters(case["stdout"], backend)),
                crlf(letters(case.get("stderr", ""), backend)), case.get("status", 0))
        got = (result.stdout, result.stderr, result.status)
        if got != want:
            failures += 1
            print(f"FAIL {case['name']}")
            for label, g, w in zip(("stdout", "stderr", "status"), got, want):
                if g != w:
                    print(f"  {label}: got  {g!r}\n  {label}: want {w!r}")
        else:
            print(f"ok   {case['name']}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
