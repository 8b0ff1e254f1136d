#!/usr/bin/env python3
"""orlix32's recursive listing checked against the platform's own lister.

For a fixture tree with hidden, system and read-only entries, long names,
names with blanks and several depths, the set of full paths that
`orlix32 /r /b /D /F "#P\\n" F:\\` prints must equal the set that wine's
`cmd /c dir /s /b /a F:\\` prints for the same folder, compared without
regard to case (orlix32 upper-cases the directory part it resolved, and
shows the names as the system stores them).

Usage: wine_dir_compare.py --program build/orlix32.exe --work build/e2e-wine-dir
"""
from __future__ import annotations

import argparse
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


def make_tree(root: Path) -> None:
    if root.exists():
        for p in root.rglob("*"):
            p.chmod(0o755 if p.is_dir() else 0o644)
        shutil.rmtree(root)
    root.mkdir(parents=True)
    for entry in TREE:
        path = root / entry.rstrip("/")
        if entry.endswith("/"):
            path.mkdir()
        else:
            path.write_text(entry + "\n")
    for entry in sorted(TREE, key=len, reverse=True):
        os.utime(root / entry.rstrip("/"), (FIXED_TIME, FIXED_TIME))
    for entry in READ_ONLY:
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
