#!/usr/bin/env python3
"""Runs every recipe of the template cookbook from the cookbook's own text.

    cookbook_test.py --program build/orlix --doc doc/templates.md --work DIR

The cookbook's fenced blocks are tagged in their info string:

    ```sh setup            the script that makes the tree (exactly one)
    ```text file=NAME      a file placed in the tree's top folder (C:\\)
    ```sh recipe           a Linux command line, run by bash
    ```bat                 the same recipe's DOS and Windows command lines
    ```text output         the recipe's standard output
    ```text output=NAME    the file the recipe writes, by its name in C:\\

Each recipe runs in a fresh folder: the set-up script, then the command, in
one bash with history expansion on, as an interactive bash would read them,
and with `orlix` on PATH as a wrapper that records its arguments and starts
the program. The output shown is compared byte for byte with what the
program writes, every line end of the text being CR LF in a DOS text
stream. Standard error must stay empty and the status 0. Each "orlix" line
of a bat block must carry the same arguments as the Linux line, under the
DOS program's rules of command-tail splitting and orlix32's rules, and fit a
DOS command tail.

Prints one line per failing recipe with a difference, and "N passed, N
failed" at the end; the status is 0 when all passed.
"""
from __future__ import annotations

import argparse
import difflib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

FENCE = re.compile(r"^```(\S*)(.*)$")
DOS_TAIL = 126  # characters a DOS command tail holds


@dataclass
class Recipe:
    line: int  # of the command block, for messages
    heading: str
    command: str
    dos: list[str] = field(default_factory=list)
    stdout: bytes | None = None
    outfile: tuple[str, bytes] | None = None


@dataclass
class Cookbook:
    setup: str
    files: dict[str, str]
    recipes: list[Recipe]


def blocks(text: str):
    """(line number, language, tags, content) of every fenced block."""
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        m = FENCE.match(lines[i])
        if not m:
            i += 1
            continue
        start = i
        i += 1
        body = []
        while i < len(lines) and lines[i] != "```":
            body.append(lines[i])
            i += 1
        if i == len(lines):
            raise SystemExit(f"line {start + 1}: block never closed")
        i += 1
        yield start + 1, m.group(1), m.group(2).split(), "".join(b + "\n" for b in body)


def headings(text: str) -> list[tuple[int, str]]:
    return [(n + 1, l.lstrip("#").strip()) for n, l in enumerate(text.split("\n"))
            if l.startswith("## ")]


def as_dos_text(text: str) -> bytes:
    return text.replace("\n", "\r\n").encode("latin-1")


def parse(text: str) -> Cookbook:
    setups, files, recipes = [], {}, []
    heads = headings(text)
    for line, lang, tags, body in blocks(text):
        tag = tags[0] if tags else ""
        if lang == "sh" and tag == "setup":
            setups.append(body)
        elif tag.startswith("file="):
            files[tag[5:]] = body
        elif lang == "sh" and tag == "recipe":
            head = [h for n, h in heads if n < line]
            recipes.append(Recipe(line, head[-1] if head else "", body))
        elif lang == "bat":
            if not recipes:
                raise SystemExit(f"line {line}: a bat block before any recipe")
            recipes[-1].dos.extend(l for l in body.splitlines() if l.strip())
        elif tag == "output" or tag.startswith("output="):
            if not recipes or recipes[-1].stdout is not None or recipes[-1].outfile:
                raise SystemExit(f"line {line}: an output block without its own recipe")
            if tag == "output":
                recipes[-1].stdout = as_dos_text(body)
            else:
                recipes[-1].outfile = (tag[7:], as_dos_text(body))
    if len(setups) != 1:
        raise SystemExit(f"{len(setups)} set-up blocks; the cookbook needs exactly one")
    unshown = [r.line for r in recipes if r.stdout is None and r.outfile is None]
    if unshown:
        raise SystemExit(f"recipes without an output block at lines {unshown}")
    return Cookbook(setups[0], files, recipes)


def split_command_tail(tail: str, dos: bool) -> list[str]:
    """The argument vector a command tail gives: DOS's rules (a double quote
    ends the argument in progress, empty quotes give nothing) or orlix32's (a
    quoted stretch joins its neighbours, "" alone is an empty argument). In
    both a backslash before a double quote gives the quote itself."""
    args, cur, started, quoted, i = [], [], False, False, 0
    while i < len(tail):
        c = tail[i]
        if dos and c == "\r":
            break
        if c == "\\" and i + 1 < len(tail) and tail[i + 1] == '"':
            cur.append('"')
            started = True
            i += 2
            continue
        if c == '"':
            quoted = not quoted
            if dos:
                if started:
                    args.append("".join(cur))
                cur, started = [], False
            else:
                started = True
        elif c in " \t" and not quoted:
            if started:
                args.append("".join(cur))
            cur, started = [], False
        else:
            cur.append(c)
            started = True
        i += 1
    if started:
        args.append("".join(cur))
    return args


def dos_command_errors(line: str, argv: list[str]) -> list[str]:
    """What is wrong with a DOS or Windows line that should give argv."""
    words = line.split(None, 1)
    tail = words[1] if len(words) > 1 else ""
    redirect = re.search(r"\s>\s*\S+\s*$", tail)
    if redirect:
        tail = tail[:redirect.start()]
    errors = []
    if any(c in tail for c in "<>|"):
        errors.append(f"{line!r}: < > | belong to the command shell")
    if len(tail) > DOS_TAIL:
        errors.append(f"{line!r}: {len(tail)} characters, a DOS command tail holds {DOS_TAIL}")
    for rules, dos in (("DOS", True), ("orlix32", False)):
        got = split_command_tail(tail, dos)
        if got != argv:
            errors.append(f"{line!r}: by the {rules} rules gives {got}, the Linux line {argv}")
    return errors


WRAPPER = """#!{python}
import json, os, sys
with open({log!r}, "a") as log:
    log.write(json.dumps(sys.argv[1:]) + "\\n")
os.execv({program!r}, [{program!r}] + sys.argv[1:])
"""


def run_recipe(book: Cookbook, recipe: Recipe, program: Path, work: Path) -> list[str]:
    folder = Path(tempfile.mkdtemp(dir=work, prefix="recipe-"))
    try:
        top = folder / "top"
        bindir = folder / "bin"
        top.mkdir()
        bindir.mkdir()
        log = folder / "argv.log"
        wrapper = bindir / "orlix"
        wrapper.write_text(WRAPPER.format(python=sys.executable, log=str(log),
                                          program=str(program)))
        wrapper.chmod(0o755)
        for name, body in book.files.items():
            (top / name).write_text(body, encoding="latin-1")
        env = {"PATH": f"{bindir}:/usr/bin:/bin", "HOME": str(folder), "LC_ALL": "C",
               "HISTFILE": "/dev/null"}
        script = "set -o history -H\n" + book.setup + recipe.command
        proc = subprocess.run(["bash", "-c", script], cwd=top, env=env,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        errors = []
        if proc.returncode != 0 or proc.stderr:
            errors.append(f"status {proc.returncode}, standard error "
                          f"{proc.stderr.decode('latin-1')!r}")
        if recipe.outfile:
            name, want = recipe.outfile
            path = top / name
            got_file = path.read_bytes() if path.exists() else b"(no such file)"
            errors += differences(f"file {name}", want, got_file)
            errors += differences("standard output", b"", proc.stdout)
        else:
            errors += differences("standard output", recipe.stdout, proc.stdout)
        runs = [json.loads(l) for l in log.read_text().splitlines()] if log.exists() else []
        dos_lines = [l for l in recipe.dos if l.split()[0].lower() in ("orlix", "orlix32")]
        if dos_lines and len(dos_lines) != len(runs):
            errors.append(f"{len(dos_lines)} DOS command lines for {len(runs)} runs")
        for line, argv in zip(dos_lines, runs):
            errors += dos_command_errors(line, argv)
        return errors
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def differences(what: str, want: bytes, got: bytes) -> list[str]:
    if want == got:
        return []
    diff = difflib.unified_diff([repr(l) for l in want.splitlines(keepends=True)],
                                [repr(l) for l in got.splitlines(keepends=True)],
                                "shown", "printed", lineterm="")
    return [f"{what} differs:\n" + "\n".join(diff)]


def self_check():
    """The splitter against the rules as the start-ups apply them."""
    cases = [
        ('/F "a b" x', True, ["/F", "a b", "x"]),
        ('/F "a b"x', True, ["/F", "a b", "x"]),
        ('/F "a b"x', False, ["/F", "a bx"]),
        ('"" x', True, ["x"]),
        ('"" x', False, ["", "x"]),
        ('a\\"b c\\d', True, ['a"b', "c\\d"]),
    ]
    for tail, dos, want in cases:
        got = split_command_tail(tail, dos)
        if got != want:
            raise SystemExit(f"splitter: {tail!r} gives {got}, not {want}")


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True, type=Path)
    ap.add_argument("--doc", required=True, type=Path)
    ap.add_argument("--work", required=True, type=Path)
    opts = ap.parse_args()
    self_check()
    book = parse(opts.doc.read_text(encoding="utf-8"))
    if not book.recipes:
        raise SystemExit("the cookbook has no recipe")
    opts.work.mkdir(parents=True, exist_ok=True)
    program = opts.program.resolve()
    failed = 0
    for recipe in book.recipes:
        errors = run_recipe(book, recipe, program, opts.work)
        if errors:
            failed += 1
            print(f"FAIL line {recipe.line} ({recipe.heading}): {recipe.command.strip()}")
            for e in errors:
                print("  " + e.replace("\n", "\n  "))
    print(f"{len(book.recipes) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
