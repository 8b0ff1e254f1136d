"""Random cases for the differential test: a tree, a current directory, an
argument vector (and a template file on D: when the template goes through
/F@), and a zone.

Everything comes from one random.Random, so a seed and a case number give
the same case again. The trees hang two levels down, under C:\\T\\U: each
platform shows a drive's root its own way (DOSBox lists "." and ".." in a
mounted root, which no DOS root holds; the virtual DOS times the root at
1980-01-01, DOSBox by its host folder), so no generated path names the
root or a folder whose ".." is the root (the fixed cases test the root).

Trees: valid upper-case 8.3 names, unique in their folder; folders up to
three levels below \\T; files of zero, small and (sparse) over-4-GiB sizes;
even-second times from 1980 to 2107 (two days in from either end, so that
no zone moves a time out of DOS's range); hidden files (a host name with a
leading dot). Command lines: the options in any order, paths (folders,
files, wildcard patterns, the bare drive, names that are not there) and a
template from a grammar of fields, widths, escapes and nested calls, on
the command line when the DOS command tail can carry it, else through /F@.
"""
from __future__ import annotations

import random
import sys
from dataclasses import dataclass, field
from datetime import datetime, timezone
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "e2e"))

from fixtures import Dir, File  # noqa: E402
from backends.dosbox import TailTooLong, command_tail  # noqa: E402

TOP = "T\\U"  # the folder that holds every tree
# The zones a case runs in: each named explicitly, so no build's default
# plays a part; with and without daylight time, west and east of UTC. A zone
# with daylight time carries the programs' own rule (from 02:00 standard
# time on the first Sunday of April to 02:00 standard time on the last
# Sunday of October) in POSIX form, which the programs' TZ reader passes
# over: a program's host (DOSBox, the virtual DOS) that stamps host files
# with the C library's local clock then stamps the clock the program's own
# rule reads back, whatever the machine's zone database says of the name.
# One POSIX rule holds for every year; the programs start daylight time on
# the last Sunday of April up to 1986 (see rules.py).
ZONES = ["EST5EDT,M4.1.0/2,M10.5.0/3", "PST8PDT,M4.1.0/2,M10.5.0/3",
         "CET-1CEST,M4.1.0/2,M10.5.0/3", "JST-9", "UTC0"]

ALNUM = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
PUNCT = "_-!#$@(){}'"
EXTS = ["TXT", "C", "H", "BAT", "DOC", "X", "LOG", "BIN"]

FIRST = int(datetime(1980, 1, 3, tzinfo=timezone.utc).timestamp())
LAST = int(datetime(2107, 12, 29, tzinfo=timezone.utc).timestamp())
# Big sizes whose low 32 bits have as many digits as the whole: DOSBox's
# find record keeps only the low 32 bits, and the comparison puts them in
# place of the full size at the same width.
BIG_LOW = 4294967296 + 1_000_000_000
BIG_HIGH = 4294967296 + 4294967295


@dataclass
class Entry:
    """What the comparison needs to know of an entry of the tree."""
    path: str          # DOS path below C:\, "T\\SUB\\A.TXT"
    is_dir: bool
    size: int
    time: int
    hidden: bool


@dataclass
class GenCase:
    seed: int
    number: int
    tree: dict
    entries: list[Entry]
    cwd: str
    args: list[str]
    aux_files: dict[str, bytes]
    tz: str
    template: str | None     # the template as the program reads it
    nesting: int             # the deepest call's depth in the template (-1: no call)
    one_named_line: bool     # each entry gives one line, which holds its name
    patterns: list[str] = field(default_factory=list)  # the wildcard components typed
    shape: str = "any"       # what the template may read of an entry's status (SHAPES)


def _name(rng: random.Random, taken: set[str], ext: bool | None = None) -> str:
    while True:
        chars = ALNUM * 4 + PUNCT
        base = "".join(rng.choice(chars) for _ in range(rng.randint(1, 8)))
        has_ext = rng.random() < 0.6 if ext is None else ext
        name = base
        if has_ext:
            name += "." + (rng.choice(EXTS) if rng.random() < 0.7 else
                           "".join(rng.choice(ALNUM) for _ in range(rng.randint(1, 3))))
        if name not in taken:
            taken.add(name)
            return name


def _time(rng: random.Random) -> int:
    t = rng.randint(FIRST, LAST)
    return t - t % 2


def _size(rng: random.Random) -> int:
    r = rng.random()
    if r < 0.2:
        return 0
    if r < 0.97:
        return rng.randint(1, 99999)
    return rng.randint(BIG_LOW, BIG_HIGH)


def _tree(rng: random.Random, prefix: str, depth: int, entries: list[Entry]) -> dict:
    taken: set[str] = set()
    node: dict = {}
    for _ in range(rng.randint(0, 5)):
        name = _name(rng, taken)
        size = _size(rng)
        t = _time(rng)
        node[name] = File(time=t, size=size)
        entries.append(Entry(prefix + "\\" + name, False, size, t, False))
    if rng.random() < 0.03:
        # A hidden file: the host name with a leading dot, then four to
        # eight characters, so that no 8.3 name holds it (rules.py finds
        # its lines by it).
        name = "." + "".join(rng.choice(ALNUM * 4 + PUNCT) for _ in range(rng.randint(4, 8)))
        taken.add(name)
        t = _time(rng)
        node[name] = File(time=t, size=rng.randint(0, 99))
        entries.append(Entry(prefix + "\\" + name, False, node[name].size, t, True))
    if depth < 3:
        for _ in range(rng.randint(0, 3 - depth)):
            name = "".join(rng.choice(ALNUM) for _ in range(rng.randint(1, 8)))
            if name in taken:
                continue
            taken.add(name)
            t = _time(rng)
            entries.append(Entry(prefix + "\\" + name, True, 0, t, False))
            node[name] = Dir(_tree(rng, prefix + "\\" + name, depth + 1, entries), t)
    return node


# --- templates -----------------------------------------------------------

LITERAL = "abxyz |=[]<>,;+-_0123456789"
FIELDS = "FfevdDVPrs"
# What a template may read of an entry's status: "any" template, or one
# held to a shape, since the virtual DOS leaves unread what no field shows:
# names alone, the directory bit ("ifdir"), the size ("#s") or the time
# ("ctime") besides the names.
SHAPES = ["any", "names", "dir", "size", "time"]
_SHAPE_READS = {"any": "dst", "names": "", "dir": "d", "size": "ds", "time": "dt"}
CTIME = "aAbBcdHIjmMpSUwWxXyYZ%"
# Calls nest up to this depth (0 for a call in the template itself), past
# the DOS build's nesting bound.
MAX_CALL_DEPTH = 10
# What the template file holds at most, less room for its line breaks.
MAX_TEMPLATE = 1500


class _Template:
    def __init__(self, rng: random.Random, shape: str = "any"):
        self.rng = rng
        self.reads = _SHAPE_READS[shape]
        self.nesting = -1
        self.line_ends = 0     # line-end escapes anywhere in the template
        self.top_fields = ""   # field letters outside every call

    def text(self, depth: int, items: int) -> str:
        rng = self.rng
        out = []
        for _ in range(items):
            r = rng.random()
            if r < 0.3:
                out.append("".join(rng.choice(LITERAL) for _ in range(rng.randint(1, 4))))
            elif r < 0.65:
                out.append(self.field())
                if depth == 0:
                    self.top_fields += out[-1][-1]
            elif r < 0.75:
                out.append(rng.choice(["\\n", "\\t", "\\\\", "\\#", "\\!", "\\'", "##", "!!"]))
                self.line_ends += out[-1] == "\\n"
            elif depth < MAX_CALL_DEPTH:
                out.append(self.call(depth))
        return "".join(out)

    def field(self) -> str:
        rng = self.rng
        flag = rng.choice(["", "", "-", "0"])
        width = "" if rng.random() < 0.5 else str(rng.randint(0, 24))
        fields = FIELDS if "s" in self.reads else FIELDS.replace("s", "")
        letter = rng.choice(fields) if rng.random() < 0.95 else rng.choice("qZ")
        return "#" + flag + width + letter

    def call(self, depth: int) -> str:
        rng = self.rng
        self.nesting = max(self.nesting, depth)
        inner = lambda: self.text(depth + 1, rng.randint(0, 2))
        kind = rng.random()
        if kind < 0.35 and "t" not in self.reads:
            kind = 0.65 + kind  # an ifeq or another name in its place
        if 0.35 <= kind < 0.65 and "d" not in self.reads:
            kind = 0.3 + kind  # an ifeq or another name in its place
        if kind < 0.35:
            fmt = "".join(("%" + rng.choice(CTIME)) if rng.random() < 0.7 else rng.choice(LITERAL)
                          for _ in range(rng.randint(1, 5)))
            return f"!ctime( '{fmt}' )"
        if kind < 0.65:
            return f"!ifdir( '{inner()}' '{inner()}' )"
        if kind < 0.95:
            # Compare a field with a text it may equal.
            a = rng.choice(["#e", "#F", "#s" if "s" in self.reads else "#f", inner()])
            b = rng.choice([".TXT", ".C", "0", "", inner()])
            return f"!ifeq( '{a}' '{b}' '{inner()}' '{inner()}' )"
        return f"!nosuch( '{inner()}' )"


def template(rng: random.Random, shape: str = "any") -> tuple[str, int, bool]:
    """A template ending in a line end, the depth of its deepest call, and
    whether each entry gives one line that holds the entry's name; it reads
    what the shape lets it read."""
    if rng.random() < 0.05 and shape in ("any", "dir"):
        # A chain of calls, each in the first argument of the one before,
        # as deep as both builds' nesting bounds and past them.
        k = rng.randint(2, 70)
        inner = "!ifdir( '" * k + "#F" + "' '-' )" * k
        return "#-13F" + inner + "\\n", k - 1, True
    while True:
        t = _Template(rng, shape)
        text = t.text(0, rng.randint(1, 6)) + "\\n"
        if len(text) < MAX_TEMPLATE:
            break
    # A shaped template reads what its shape names at least once, at its
    # start, where every line shows it.
    if shape == "dir":
        text = "!ifdir( '<D>' '<F>' )" + text
    elif shape == "size":
        text = "#" + rng.choice(["", "-", "0"]) + str(rng.randint(0, 12)) + "s " + text
    elif shape == "time":
        fmt = "".join("%" + rng.choice(CTIME) for _ in range(rng.randint(1, 4)))
        text = f"!ctime( '{fmt}' ) " + text
    if rng.random() < 0.5:
        # Most listings name their entries.
        name = rng.choice(["#F", "#-13F", "#P", "#12F"])
        text = name + rng.choice(["|", " ", ""]) + text
        t.top_fields += name[-1]
    return text, t.nesting, t.line_ends == 0 and any(f in t.top_fields for f in "FP")


def template_file(rng: random.Random, text: str) -> bytes:
    """text as a template file: its characters cut into lines (CR LF or
    LF, which the reader drops), sometimes ended by a Ctrl-Z and junk."""
    out = bytearray()
    for c in text.encode("latin-1"):
        out.append(c)
        if rng.random() < 0.08:
            out += rng.choice([b"\r\n", b"\n"])
    if rng.random() < 0.3:
        out += b"\x1a#F junk after the end\r\n"
    return bytes(out)


# --- command lines -------------------------------------------------------

def pattern_for(rng: random.Random, names: list[str]) -> str:
    """A wildcard component: one made from a name there, or a common one."""
    if names and rng.random() < 0.6:
        name = rng.choice(names)
        base, _, ext = name.partition(".")
        r = rng.random()
        if r < 0.25:
            return base[: rng.randint(0, len(base))] + "*.*"
        if r < 0.45:
            return "*." + (ext or "*")
        if r < 0.6:
            return base + ".*"
        if r < 0.75:
            return base[: rng.randint(0, len(base))] + "*" + ("." + ext if ext else "")
        # Some characters turned into "?".
        chars = [c if c == "." or rng.random() < 0.7 else "?" for c in name]
        return "".join(chars)
    return rng.choice(["*.*", "*", "*.TXT", "?*.C", "A*", "*.", "????????.???", "*X*.*"])


def _folders(entries: list[Entry], below: str) -> list[str]:
    return [e.path for e in entries if e.is_dir and e.path.startswith(below + "\\")]


def case(seed: int, number: int, shape: str = "any") -> GenCase:
    """Case number of seed; a template held to a shape other than "any"
    comes from a random sequence of its own, and every such case has one."""
    rng = random.Random(f"{seed}/{number}" + ("" if shape == "any" else f"/{shape}"))
    entries: list[Entry] = []
    top, below = TOP.split("\\")
    tree = {top: Dir({below: Dir(_tree(rng, TOP, 0, entries), _time(rng))}, _time(rng))}
    top_dirs = _folders(entries, TOP)
    cwd_rel = rng.choice([TOP] * 2 + top_dirs) if top_dirs else TOP
    cwd = "\\" + cwd_rel

    args: list[str] = []
    opts = [o for o in ["/d", "/D", "/r", "/f", "/b"] if rng.random() < 0.3]
    rng.shuffle(opts)
    args += opts

    tpl: str | None = None
    nesting = -1
    named = True  # the built-in template names each entry on its line
    aux: dict[str, bytes] = {}
    use_file = False
    r = rng.random()
    if r < 0.85 or shape != "any":
        tpl, nesting, named = template(rng, shape)
        use_file = rng.random() < 0.15

    here = [e for e in entries if e.path.rsplit("\\", 1)[0] == cwd_rel]
    sub = [e for e in entries if e.is_dir and e.path.startswith(cwd_rel + "\\")]
    patterns: list[str] = []
    paths: list[str] = []
    for _ in range(rng.choice([0, 1, 1, 1, 2, 3])):
        k = rng.random()
        if k < 0.15:
            paths.append(".")
        elif k < 0.3 and sub:
            d = rng.choice(sub).path[len(cwd_rel) + 1:]
            paths.append(d)
        elif k < 0.55:
            folder = rng.choice(sub).path if sub and rng.random() < 0.5 else cwd_rel
            names = [e.path.rsplit("\\", 1)[1] for e in entries
                     if e.path.rsplit("\\", 1)[0] == folder and not e.hidden]
            p = pattern_for(rng, names)
            patterns.append(p)
            rel = folder[len(cwd_rel) + 1:] if folder != cwd_rel else ""
            paths.append(rel + "\\" + p if rel else p)
        elif k < 0.65 and here:
            paths.append(rng.choice(here).path.rsplit("\\", 1)[1].lstrip("."))
        elif k < 0.75:
            paths.append("C:\\" + (rng.choice(sub).path if sub else cwd_rel))
        elif k < 0.82:
            paths.append("C:")
        elif k < 0.9 and cwd_rel != TOP:
            paths.append("..")
        else:
            paths.append("NOPE.X")
    args_tail = paths

    if tpl is not None:
        inline = ["/F", tpl]
        if not use_file:
            try:
                command_tail(args + inline + args_tail)
            except TailTooLong:
                use_file = True
        if use_file:
            aux["T.TPL"] = template_file(rng, tpl)
            args += ["/F@", "D:\\T.TPL"]
        else:
            args += inline
    args += args_tail
    try:
        command_tail(args)
    except TailTooLong:
        args = args[: len(args) - len(args_tail)]
        patterns = []

    return GenCase(seed=seed, number=number, tree=tree, entries=entries, cwd=cwd, args=args,
                   aux_files=aux, tz=rng.choice(ZONES), template=tpl, nesting=nesting,
                   one_named_line=named,
                   patterns=patterns, shape=shape)


def show_tree(c: GenCase) -> str:
    """The tree as lines: path, kind, size, UTC time, hidden."""
    lines = []
    for e in c.entries:
        when = datetime.fromtimestamp(e.time, timezone.utc).strftime("%Y-%m-%d %H:%M:%S")
        kind = "<DIR>" if e.is_dir else f"{e.size}"
        lines.append(f"  C:\\{e.path}  {kind}  {when} UTC{'  hidden' if e.hidden else ''}")
    return "\n".join(lines) if lines else "  (empty)"
