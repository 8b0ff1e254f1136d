#!/usr/bin/env python3
"""orlix32's recursive listing checked against the platform's own lister.

For a fixture tree with hidden, system and read-only entries, long names,
names with blanks and several depths, the set of full paths that
`orlix32 /r /b /D /F "#P\\n" F:\\` prints must equal the set that wine's
`cmd /c dir /s /b /a F:\\` prints for the same folder, compared without
regard to case (orlix32 upper-cases the directory part it resolved, and
shows the names as the system stores them).

A second tree holds the names that a second search cannot find: characters
outside the ANSI code page (Greek, Cyrillic, CJK), names ending in a dot or
a blank, folders of such names with entries below them, and a file path of
257 characters. It is listed three ways and compared the same way: `/r` on
F:\\ against `dir /s /b /a F:\\`, `/r` on the long-prefix path \\?\\F:\\
against the same (with the prefix put in front of dir's paths, since dir
does not take such a path), and `/f` with *.TXT against
`dir /s /b /a F:\\*.TXT`. The paths are compared as lists, so that two
names with the same ANSI form count twice.

How "?" compares: literally. Both programs see each name through the same
ANSI conversion (wine's lister writes its paths in the ANSI code page, with
the same best fit and the same "?" for a character the code page lacks), so
a "?" of one must be a "?" of the other; treating it as a wildcard would let
a wrong entry pass. What differs is the way into a folder whose long name no
path finds: orlix32 descends through its short name, so the paths below it
carry the short name. Each listing's header, which follows the folder's
own line at once, tells which short name stands for which folder, and the
comparison writes the folder's own path in its place.

Wine's lister itself misreads a folder whose name ends in a dot: it lists
the folder of the name without the dot in its place. What it shows below
such a folder is left out, and orlix32's paths there are checked against
the fixture instead.

Usage: wine_dir_compare.py --program build/orlix32.exe --work build/e2e-wine-dir
"""
from __future__ import annotations

import argparse
import collections
import os
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from backends.wine import WineSession, command_line, windows_path  # noqa: E402

# Every entry of the tree: a folder ends in "/"; files hold their own name.
TREE = [
    "Alpha/",
    "Alpha/my.long.file.name.txt",
    "Alpha/Read Only.txt",
    "Alpha/.dot-hidden",
    "Alpha/Beta/",
    "Alpha/Beta/Gamma/",
    "Alpha/Beta/Gamma/deep file.dat",
    "Alpha/Beta/Gamma/Delta/",
    "Alpha/Beta/Gamma/Delta/leaf",
    "Space Dir/",
    "Space Dir/x.txt",
    ".hiddendir/",
    ".hiddendir/inner.txt",
    "Empty/",
    "plain.txt",
    "marked-hidden.txt",
    "marked-system.sys",
    "NOEXT",
]
READ_ONLY = ["Alpha/Read Only.txt"]
# Marked through the platform's own attrib, which keeps DOS attributes in
# the file's extended attributes.
ATTRIB = [("+h", "marked-hidden.txt"), ("+s", "marked-system.sys"), ("+h", "Space Dir")]
FIXED_TIME = 786639845  # 1994-12-05 15:04:05 UTC

A120, B120 = "a" * 120, "b" * 120
# The names that no second search finds, and folders of such names.
NAMES_TREE = [
    "\u03a9mega/",                          # Greek capital omega: "Omega" in ANSI
    "\u03a9mega/in.txt",
    "\u03a9mega/sub/",
    "\u03a9mega/sub/deep.TXT",
    "\u03b1\u03b2\u03b3.txt",                  # Greek small letters
    "\u0414\u043e\u043c/",                     # Cyrillic: "???"
    "\u0414\u043e\u043c/\u0444\u0430\u0439\u043b.txt",
    "\u65e5\u672c/",                          # CJK: "??"
    "\u65e5\u672c/\u8a9e.txt",
    "\u65e5\u672c/\u0414\u043e\u043c/",          # a folder of lost characters in another
    "\u65e5\u672c/\u0414\u043e\u043c/x.txt",
    "end.",
    "end ",
    "blank dir /",
    "blank dir /y.txt",
    "dotdir./",
    "dotdir./x.txt",
    "dotdir/",
    "dotdir/y.txt",
]
# A file path of 257 characters below F:\\; with the long prefix in front it
# would outgrow the path capacity, so it has a tree of its own.
LONG_TREE = [f"{A120}/", f"{A120}/{B120}/", f"{A120}/{B120}/{'x' * 8}.txt"]
# Folders that wine's lister misreads, and what orlix32 must show below each.
DIR_MISREADS = {"F:\\dotdir.": ["F:\\dotdir.\\x.txt"]}


def make_tree(root: Path, tree: list[str] = TREE) -> None:
    if root.exists():
        for p in root.rglob("*"):
            p.chmod(0o755 if p.is_dir() else 0o644)
        shutil.rmtree(root)
    root.mkdir(parents=True)
    for entry in tree:
        path = root / entry.rstrip("/")
        if entry.endswith("/"):
            path.mkdir()
        else:
            path.write_text(entry + "\n")
    for entry in sorted(tree, key=len, reverse=True):
        os.utime(root / entry.rstrip("/"), (FIXED_TIME, FIXED_TIME))
    for entry in READ_ONLY if tree is TREE else []:
        (root / entry).chmod(0o444)


def mark(session: WineSession, fixture: Path, flag: str, name: str) -> bool:
    """Sets one attribute through the platform's attrib and reads it back.

    attrib ends with status 0 even when it fails, so the letter it shows for
    the entry afterwards is the only proof that the entry is marked; an
    unmarked entry would leave the hidden and system cases untested.
    """
    path = "F:\\" + name.replace("/", "\\")
    session.wine(["cmd", "/c", "attrib", flag, path], fixture)
    shown = session.wine(["cmd", "/c", "attrib", path], fixture).stdout.decode("latin-1")
    at = shown.upper().find(path.upper())
    if at < 0 or flag[1].upper() not in shown[:at].upper():
        print(f"attrib {flag} did not mark {name}: {shown!r}")
        return False
    return True


def lines(data: bytes) -> set[str]:
    text = data.decode("latin-1").replace("\r\n", "\n")
    return {line.casefold() for line in text.split("\n") if line}


HEADER = "\tListing Of "
TRAILER = "\tEnd of Listing for "


def listed_paths(data: bytes) -> tuple[list[str], dict[str, str]]:
    """The entry lines of a listing with headers ("#P" lines), and what
    each header that follows an entry's own line at once says: the path the
    listing resolved for that folder, mapped to the folder's own path."""
    rows = [r for r in data.decode("latin-1").replace("\r\n", "\n").split("\n") if r]
    paths, ways = [], {}
    for i, row in enumerate(rows):
        if row.startswith(HEADER) or row.startswith(TRAILER):
            continue
        paths.append(row)
        if i + 1 < len(rows) and rows[i + 1].startswith(HEADER):
            way = rows[i + 1][len(HEADER):]
            if way.casefold() != row.casefold():
                ways[way.casefold()] = row
    return paths, ways


def own_names(path: str, ways: dict[str, str]) -> str:
    """path with every folder that was reached by another name written as
    the folder's own path, innermost first."""
    while True:
        folded = path.casefold()
        keys = [k for k in ways if folded.startswith(k + "\\")]
        if not keys:
            return path
        key = max(keys, key=len)
        path = ways[key] + path[len(key):]


def compare_lists(what: str, got: list[str], want: list[str]) -> bool:
    """Reports the differences of two path lists compared without regard to
    case; True when they agree."""
    g = collections.Counter(p.casefold() for p in got)
    w = collections.Counter(p.casefold() for p in want)
    for path in sorted((w - g).elements()):
        print(f"{what}: missing from orlix32: {path}")
    for path in sorted((g - w).elements()):
        print(f"{what}: only in orlix32: {path}")
    if g == w:
        print(f"{what}: orlix32 and dir /s /b /a agree on {sum(g.values())} paths")
    return g == w


def misreads(tree: list[str]) -> dict[str, list[str]]:
    """The folders of the tree that wine's lister misreads."""
    return {k: v for k, v in DIR_MISREADS.items() if k[len("F:\\"):] + "/" in tree}


def without_misreads(tree: list[str], paths: list[str], prefix: str) -> list[str]:
    """paths with what lies below a folder that wine's lister misreads left
    out."""
    below = [(prefix + k + "\\").casefold() for k in misreads(tree)]
    return [p for p in paths if not any(p.casefold().startswith(b) for b in below)]


def misread_paths(tree: list[str], prefix: str, suffix: str) -> list[str]:
    """What orlix32 must show below the folders that wine's lister misreads."""
    return [prefix + p for paths in misreads(tree).values() for p in paths
            if p.casefold().endswith(suffix.casefold())]


def compare_tree(session: WineSession, launcher: Path, program: Path, work: Path,
                 tree: list[str], long_prefix: bool) -> bool:
    """A tree listed by /r on F:\\, by /r on \\\\?\\F:\\ where long_prefix
    is set, and by /f with *.TXT, each compared with dir; True when every
    way agrees."""
    fixture = work / "names"
    make_tree(fixture, tree)
    session.map_drive("F", fixture)

    def ours(args: list[str]):
        line = '"%s" %s' % (windows_path(program), command_line(args))
        return session.launch(launcher, work / "launch.txt", program, "TZ", line, fixture)

    def theirs(path: str) -> list[str]:
        out = session.wine(["cmd", "/c", "dir", "/s", "/b", "/a", path], fixture).stdout
        return [r for r in out.decode("latin-1").replace("\r\n", "\n").split("\n") if r]

    ok = True
    everything = theirs("F:\\")
    if len(everything) != len(tree):
        print(f"dir /s /b /a shows {len(everything)} paths of the {len(tree)} in the tree")
        ok = False
    # what, arguments, the prefix of our paths, dir's paths, the names of
    # the misread folders' entries that the run lists, whether the run's
    # headers follow their folders' own lines (the plain mode).
    runs = [("/r F:\\", ["/r", "/D", "/F", "#P\\n", "F:\\"], "", everything, "", True)]
    if long_prefix:
        runs.append(("/r \\\\?\\F:\\", ["/r", "/D", "/F", "#P\\n", "\\\\?\\F:\\"],
                     "\\\\?\\", everything, "", True))
    runs.append(("/f F:\\*.TXT", ["/f", "/D", "/F", "#P\\n", "F:\\*.TXT"], "",
                 theirs("F:\\*.TXT"), ".txt", False))
    ways: dict[str, str] = {}
    for what, args, prefix, want, suffix, plain in runs:
        result = ours(args)
        if result.status != 0:
            print(f"{what}: orlix32 ended with status {result.status}: {result.stderr!r}")
            ok = False
        paths, found = listed_paths(result.stdout)
        # In the wildcard mode a header follows the last match, not the
        # folder: the short names are those the plain listings showed.
        if plain:
            ways.update(found)
        got = [own_names(p, ways) for p in paths]
        expected = (without_misreads(tree, [prefix + p for p in want], prefix) +
                    misread_paths(tree, prefix, suffix))
        ok &= compare_lists(what, got, expected)
    return ok


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", type=Path, required=True)
    parser.add_argument("--work", type=Path, required=True)
    opts = parser.parse_args()

    program = opts.program.resolve()
    launcher = program.with_name("orlix32-launch.exe")
    work = opts.work.resolve()
    work.mkdir(parents=True, exist_ok=True)
    fixture = work / "tree"
    make_tree(fixture)

    prefix = Path(os.environ.get("ORLIX_WINEPREFIX", work / "wineprefix"))
    session = WineSession(prefix)
    failed = False
    try:
        session.start()
        session.map_drive("F", fixture)
        for flag, name in ATTRIB:
            failed |= not mark(session, fixture, flag, name)
        line = '"%s" %s' % (windows_path(program),
                            command_line(["/r", "/b", "/D", "/F", "#P\\n", "F:\\"]))
        ours = session.launch(launcher, work / "launch.txt", program, "TZ", line, fixture)
        theirs = session.wine(["cmd", "/c", "dir", "/s", "/b", "/a", "F:\\"], fixture)
        failed |= not compare_tree(session, launcher, program, work, NAMES_TREE, True)
        failed |= not compare_tree(session, launcher, program, work, LONG_TREE, False)
    finally:
        session.stop()

    if ours.status != 0:
        print(f"orlix32 ended with status {ours.status}: {ours.stderr!r}")
        failed = True
    got, want = lines(ours.stdout), lines(theirs.stdout)
    # The platform's listing must itself see the whole tree, hidden entries
    # included, or the comparison proves nothing.
    tree = {("F:\\" + e.rstrip("/").replace("/", "\\")).casefold() for e in TREE}
    if want != tree:
        print("dir /s /b /a does not show the fixture tree:")
        print("\n".join(sorted(want ^ tree)))
        failed = True
    for path in sorted(want - got):
        print(f"missing from orlix32: {path}")
        failed = True
    for path in sorted(got - want):
        print(f"only in orlix32: {path}")
        failed = True
    if not failed:
        print(f"orlix32 and dir /s /b /a agree on {len(got)} paths")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
