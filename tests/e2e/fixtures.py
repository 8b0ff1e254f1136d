"""Fixture drives: each builder makes one folder tree under a given root.

A tree is written as nested dicts: a name maps to bytes (a file with that
content), to File (content or a size, and a time) or to a dict or Dir (a
folder). Every file and folder gets an explicit modification time, folders
after their contents so that writing them does not move it; times are whole
even seconds within 1980-2107, so that both DOS's two-second clock and the
Windows clock show them unchanged.

Host names are upper-case 8.3 names wherever a fixture is shared by every
build; the fixtures that hold lower-case or long host names are for the DOS
builds, which show such names as upper-case 8.3 names or aliases.
"""
from __future__ import annotations

import os
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable, Union

from case import utc

# The time of every entry that a case does not time on purpose.
T0 = utc(1994, 3, 5, 15, 4, 4)


def stamp_tree(root: Path, t: int) -> None:
    """Sets the time of root and of everything below it to t, the deepest
    entries first, so that no folder's time moves again after it is set."""
    for path in sorted(root.rglob("*"), reverse=True) + [root]:
        os.utime(path, (t, t))


@dataclass
class File:
    data: bytes = b""
    time: int = T0
    size: int | None = None  # a sparse file of this size instead of data


@dataclass
class Dir:
    entries: dict = field(default_factory=dict)
    time: int = T0


Node = Union[bytes, File, dict, Dir]

BUILDERS: dict[str, Callable[[Path], None]] = {}


def builder(fn: Callable[[Path], None]) -> Callable[[Path], None]:
    BUILDERS[fn.__name__] = fn
    return fn


def make_tree(folder: Path, entries: dict) -> None:
    """Writes entries into folder (which exists), deepest times last."""
    for name, node in entries.items():
        path = folder / name
        if isinstance(node, (dict, Dir)):
            d = node if isinstance(node, Dir) else Dir(node)
            path.mkdir()
            make_tree(path, d.entries)
            os.utime(path, (d.time, d.time))
            continue
        f = node if isinstance(node, File) else File(node)
        with open(path, "wb") as out:
            out.write(f.data)
            if f.size is not None:
                out.truncate(f.size)
        os.utime(path, (f.time, f.time))


def build(name: str, root: Path) -> None:
    if name not in BUILDERS:
        raise KeyError(f"no fixture builder {name!r}")
    root.mkdir(parents=True, exist_ok=True)
    BUILDERS[name](root)
    os.utime(root, (T0, T0))


# --- the builders --------------------------------------------------------

@builder
def empty(root: Path) -> None:
    """A drive with nothing on it."""


@builder
def gpc(root: Path) -> None:
    """The drive of the path-resolution examples, in lower case on the host:
    C:\\DOS holding FORMAT.COM, C:\\WORK holding NOTES.TXT and SUB."""
    make_tree(root, {
        "dos": {"format.com": File(b"F" * 1234)},
        "work": {"notes.txt": b"notes\n", "sub": {"x.txt": b"x"}},
    })


@builder
def small(root: Path) -> None:
    """C:\\WORK with two files and a subdirectory two levels deep."""
    make_tree(root, {
        "WORK": {
            "A.TXT": b"alpha",
            "B.TXT": b"bravo!!",
            "SUB": {"X.TXT": b"x", "DEEP": {"Y.TXT": b"yy"}},
        },
    })


@builder
def order(root: Path) -> None:
    """C:\\A holding the directory B (holding G.TXT) and the file F.TXT."""
    make_tree(root, {"A": {"B": {"G.TXT": b"g"}, "F.TXT": b"ff"}})


@builder
def wild(root: Path) -> None:
    """C:\\WORK holding A.C, B.TXT, SUB (holding C.C) and SUB2 (holding only
    D.TXT); ROOT.C in the root."""
    make_tree(root, {
        "ROOT.C": b"r",
        "WORK": {
            "A.C": b"a",
            "B.TXT": b"b",
            "SUB": {"C.C": b"c"},
            "SUB2": {"D.TXT": b"d"},
        },
    })


@builder
def wild_dirs(root: Path) -> None:
    """C:\\WORK holding A.C, a directory DIR.C that matches *.C (holding E.C
    and F.TXT) and SUB (holding G.C)."""
    make_tree(root, {
        "WORK": {
            "A.C": b"a",
            "DIR.C": {"E.C": b"e", "F.TXT": b"f"},
            "SUB": {"G.C": b"g"},
        },
    })


@builder
def hidden_dir(root: Path) -> None:
    """C:\\WORK holding A.C and a hidden folder (a host name with a leading
    dot) that holds X.C."""
    make_tree(root, {"WORK": {"A.C": b"a", ".hid": {"X.C": b"x"}}})


@builder
def options(root: Path) -> None:
    """Directories named like options: C:\\R, C:\\RB, C:\\X and C:\\WORK\\-R,
    so that an option-like path argument shows where it was looked up."""
    make_tree(root, {
        "R": {"IN_R.TXT": b"r"},
        "RB": {"IN_RB.TXT": b"rb"},
        "X": {"IN_X.TXT": b"x"},
        "WORK": {"-R": {"IN_MR.TXT": b"m"}, "A.TXT": b"a"},
    })


@builder
def times(root: Path) -> None:
    """C:\\WORK with entries of known times and sizes for the default template:
    README.TXT of 1234 bytes and SUBDIR, both at 1994-03-05 15:04:04 UTC;
    WINTER.TXT and SUMMER.TXT at 12:00 UTC on a January and a July day."""
    make_tree(root, {
        "WORK": {
            "README.TXT": File(b"R" * 1234),
            "SUBDIR": {},
            "WINTER.TXT": File(b"w", time=utc(1994, 1, 15, 12, 0, 0)),
            "SUMMER.TXT": File(b"s", time=utc(1994, 7, 15, 12, 0, 0)),
        },
    })


@builder
def zone_table(root: Path) -> None:
    """C:\\WORK with files at 12:00 UTC on 2026-01-15 (JAN.TXT), 2026-03-20
    (MAR.TXT) and 2026-07-15 (JUL.TXT), for the program's zone rules."""
    make_tree(root, {
        "WORK": {
            "JAN.TXT": File(b"j", time=utc(2026, 1, 15, 12, 0, 0)),
            "MAR.TXT": File(b"m", time=utc(2026, 3, 20, 12, 0, 0)),
            "JUL.TXT": File(b"s", time=utc(2026, 7, 15, 12, 0, 0)),
        },
    })


@builder
def odd_second(root: Path) -> None:
    """README.TXT of 1234 bytes written at 1994-03-05 15:04:05 UTC: an odd
    second, which DOS's two-second clock cannot hold."""
    make_tree(root, {"WORK": {"README.TXT": File(b"R" * 1234, time=utc(1994, 3, 5, 15, 4, 5))}})


@builder
def one_file(root: Path) -> None:
    """C:\\WORK holding ONE.TXT alone."""
    make_tree(root, {"WORK": {"ONE.TXT": b"one"}})


@builder
def one_day(root: Path) -> None:
    """C1.TXT at 05:06:07 and C2.TXT at 09:16:17 EST on 2020-03-04 (10:06:07
    and 14:16:17 UTC): two entries of one day, whose hours, minutes and
    seconds all differ."""
    make_tree(root, {"WORK": {"C1.TXT": File(b"1", time=utc(2020, 3, 4, 10, 6, 7)),
                              "C2.TXT": File(b"2", time=utc(2020, 3, 4, 14, 16, 17))}})


@builder
def before_1970(root: Path) -> None:
    """OLD.TXT at the instant 3600 (01:00 UTC on 1970-01-01), which west of
    UTC comes out before 1970 local standard time."""
    make_tree(root, {"WORK": {"OLD.TXT": File(b"old", time=3600)}})


@builder
def sizes(root: Path) -> None:
    """Files of 0, 70000 and 4294967295 bytes and one of 4 GiB (sparse)."""
    make_tree(root, {
        "WORK": {
            "ZERO.BIN": b"",
            "MID.BIN": File(size=70000),
            "MAX32.BIN": File(size=4294967295),
            "BIG.BIN": File(size=4294967296 + 5),
        },
    })


@builder
def long_names(root: Path) -> None:
    """Host names that DOS cannot show as they are: long, with a blank, with
    two dots, with a leading dot, and two that differ only in case."""
    make_tree(root, {
        "WORK": {
            "longfilename.text": b"long",
            "my file.txt": b"blank",
            "a.b.c": b"dots",
            ".profile": b"hidden",
            "README.TXT": b"upper",
            "Readme.txt": b"mixed case",
            "Long Directory": {"inner file.txt": b"inner"},
        },
    })


@builder
def second_dot(root: Path) -> None:
    """C:\\X.C and the folders C:\\ABC.DEF and C:\\ABCDEFG.CDE, each holding X:
    names that a typed component with a second dot must not reach."""
    make_tree(root, {"X.C": b"x", "ABC.DEF": {"X": b"x"}, "ABCDEFG.CDE": {"X": b"x"}})


@builder
def utf8_names(root: Path) -> None:
    """C:\\WORK holding host names with characters outside ASCII: two that
    need aliases and one that is an 8.3 name as it stands."""
    make_tree(root, {"WORK": {"AB\u65e5\u672c\u8a9e.txt": b"ab", "caf\u00e9 au lait.doc": b"cafe",
                              "na\u00efve.c": b"naive"}})


@builder
def cut_names(root: Path) -> None:
    """A directory whose 8.3 name is what a longer typed name is cut to:
    C:\\LONGFILE.TEX, and C:\\AAAAAAAA for a 79-character argument."""
    make_tree(root, {
        "LONGFILE.TEX": {"IN.TXT": b"in"},
        "AAAAAAAA": {"IN.TXT": b"in"},
    })


# Nine levels of AAAAAAAA below the root: a descent from "." at the root
# outgrows the DOS build's 65-character directory before it reaches the end.
DEEP_LEVELS = 9


@builder
def deep(root: Path) -> None:
    tree: dict = {"END.TXT": b"end"}
    for _ in range(DEEP_LEVELS):
        tree = {"AAAAAAAA": tree}
    make_tree(root, tree)


# Seven levels AAAAAAAA\BBBBBBBB\...\GGGGGGGG: 63 characters of directory,
# so that "\X\" below them is a directory part of 66, one more than the DOS
# build's Dir keeps, and "\XY\" one of 67.
CUT_CHAIN = "\\".join(c * 8 for c in "ABCDEFG")


@builder
def dir_cut(root: Path) -> None:
    """CUT_CHAIN holding X (F.TXT) and XY (G.TXT)."""
    tree: dict = {"X": {"F.TXT": b"f"}, "XY": {"G.TXT": b"g"}}
    for part in reversed(CUT_CHAIN.split("\\")):
        tree = {part: tree}
    make_tree(root, tree)


@builder
def fifo(root: Path) -> None:
    """A.TXT and the FIFO PIPE, which no one writes to (the virtual DOS only)."""
    make_tree(root, {"A.TXT": b"a"})
    os.mkfifo(root / "PIPE")
    os.utime(root / "PIPE", (T0, T0))


# The files of the "many" fixture: more lines than a block of output holds.
MANY_FILES = 700


@builder
def many(root: Path) -> None:
    """C:\\A holding F0001.TXT to F0700.TXT, empty files, and C:\\Z holding a
    chain of folders deeper than the DOS build's Dir holds."""
    chain: dict = {}
    for _ in range(DEEP_LEVELS):
        chain = {"ZZZZZZZZ": chain}
    make_tree(root, {"A": {f"F{n:04d}.TXT": b"" for n in range(1, MANY_FILES + 1)},
                     "Z": chain})
