"""How the outputs of the three builds are compared, and the named rules
for the differences that each build documents.

The virtual DOS's result is the reference. Each other build's result is
compared with it after the rules that apply to the case; a rule that
changes or limits a comparison is counted under its name, so a run shows
how often each one applied. A rule never drops a case as a whole: it either
rewrites what one build is known to show differently, or takes one build
out of one comparison for a stated reason, and the other builds are still
compared.
"""
from __future__ import annotations

import difflib
import re
import sys
from collections import Counter
from datetime import datetime, timedelta, timezone
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "e2e"))

from cases.dosbox_overrides import HEADER, TRAILER, listing_tree  # noqa: E402

import generate  # noqa: E402

# ---- the builds' bounds, in one place ---------------------------------
# Template nesting: a call at this depth or deeper appends nothing. These
# are the values of each build's profile (kNestingBound), stated here, not
# read from it; a change of a profile changes them here too.
NESTING_BOUND = {"vdos": 8, "dosbox": 8, "wine": 64}
# The template work areas and the output line, terminator included.
WORK_AREA = {"vdos": 256, "dosbox": 256, "wine": 4096}

# DOSBox stamps host files with the clock of its process's zone, by the C
# library's rules. The cases give a zone with daylight time as the
# programs' own rule in POSIX form (generate.ZONES), which the C library
# follows from 1987 on; up to 1986 the programs start daylight time on the
# last Sunday of April, the POSIX rule on the first.
# The offset west of UTC, in hours, of the zones the cases use.
ZONE_WEST = {"EST": 5, "PST": 8, "CET": -1, "JST": -9, "UTC": 0}


def _last_sunday(year: int, month: int) -> datetime:
    d = datetime(year, month + 1, 1) - timedelta(days=1)
    return d - timedelta(days=(d.weekday() + 1) % 7)


def _first_sunday(year: int, month: int) -> datetime:
    d = datetime(year, month, 1)
    return d + timedelta(days=(6 - d.weekday()) % 7)


def _in_early_april_1980s(t: int, tz: str) -> bool:
    """Whether instant t, in local standard time of tz, lies between the
    first and the last Sunday of April (02:00) of a year up to 1986, where
    DOSBox's POSIX rule and the programs' rule differ."""
    if "," not in tz:
        return False  # no daylight time
    local = datetime.fromtimestamp(t, timezone.utc).replace(tzinfo=None) - timedelta(
        hours=ZONE_WEST[tz[:3]])
    if local.year > 1986:
        return False
    start = _first_sunday(local.year, 4) + timedelta(hours=2)
    end = _last_sunday(local.year, 4) + timedelta(hours=2)
    return start - timedelta(hours=1) <= local < end + timedelta(hours=1)


# ---- the rules ---------------------------------------------------------

def _lines(data: bytes) -> list[bytes]:
    return data.splitlines(keepends=True)


# "%x" in the DOS form, "Sun Dec 5, 1994", and the Windows form, "Sun Dec 05".
DOS_X = re.compile(rb"(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|"
                   rb"Nov|Dec) ([ 0-9]?[0-9]), [0-9]{4}")


def x_form(data: bytes) -> bytes:
    """The DOS build's "%x" texts in data written in the Windows form."""
    return DOS_X.sub(lambda m: m.group(1) + b" " + m.group(2) + b" " +
                     m.group(3).strip().rjust(2, b"0"), data)


def low_32_bit_sizes(data: bytes, c: generate.GenCase) -> bytes:
    """data with each full size of 4 GiB or more written as its low 32 bits,
    as DOSBox's find record holds it (the generator picks such sizes so
    that both have ten digits, and a field's width stays the same)."""
    for e in c.entries:
        if e.size >= 1 << 32:
            data = data.replace(str(e.size).encode(), str(e.size & 0xFFFFFFFF).encode())
    return data


def wine_letters(data: bytes) -> bytes:
    """Wine's drive letters F: and G: (the backend's) as C: and D:."""
    # No DOS name holds a colon, and the generated literal texts hold none.
    return re.sub(rb"([FfGg]):",
                  lambda m: {b"F": b"C", b"f": b"c", b"G": b"D", b"g": b"d"}[m.group(1)] + b":",
                  data)


def hidden_names(build: str, e: generate.Entry) -> list[bytes]:
    """How a build shows a hidden host name (".NAME", which the generator
    makes of four to eight valid DOS characters, so that neither form is
    part of any 8.3 name): the virtual DOS
    as its alias NAME~1 (the base cut to six characters; the folder holds
    no other name with a "~"); wine as the host name; DOSBox as an alias of
    its own of the same form (as the host name where that would fit 8.3 as
    an extension alone, ".ABC")."""
    host = e.path.rsplit("\\", 1)[1]
    alias = (host[1:7] + "~1").encode("latin-1")
    if build == "vdos":
        return [alias]
    if build == "wine":
        return [host.encode("latin-1")]
    return [host.encode("latin-1"), alias]


def without_hidden(data: bytes, build: str, c: generate.GenCase) -> bytes:
    """data without the lines that name a hidden entry as build shows it."""
    names = [n for e in c.entries if e.hidden for n in hidden_names(build, e)]
    return b"".join(l for l in _lines(data) if not any(n in l for n in names))


def portable_pattern(p: str) -> bool:
    """Whether DOS's 8 + 3 rules and the Windows rules (which wine's
    FindFirstFileA applies: "?" is exactly one character, "*" also crosses
    the dot, "*" alone matches every name) choose the same valid 8.3
    names: literal parts, and "*" only at the end of the base or of the
    extension, or as the whole extension."""
    if "?" in p:
        return False
    base, dot, ext = p.partition(".")
    if not dot:
        return "*" not in base  # a name without a wildcard
    if "." in ext:
        return False
    ok = lambda part: "*" not in part[:-1]
    return ok(base) and ok(ext) and ext != "" and base != ""


def _stream_diff(label: str, want: bytes, got: bytes) -> list[str]:
    out = [f"  {label} differs (- {label}, + the build):"]
    for line in difflib.ndiff([repr(x) for x in _lines(want)], [repr(x) for x in _lines(got)]):
        if line[:1] in "-+":
            out.append("    " + line)
    return out


SANITIZER_REPORT = re.compile(rb"==[0-9]+==ERROR|runtime error:|LeakSanitizer")


def _headings(data: bytes) -> list[bytes]:
    return [l for l in _lines(data) if l.startswith((HEADER, TRAILER))]


def _matches(want: bytes, got: bytes, any_order: bool) -> bool:
    """Whether got shows what want shows: byte for byte, or with any_order
    the same lines in each listing (a template's blank lines among them),
    the same listings nested in each, and the headings in the same order."""
    if not any_order:
        return want == got
    return (listing_tree(_lines(want)) == listing_tree(_lines(got))
            and _headings(want) == _headings(got))


def compare(c: generate.GenCase, results: dict, ruled: Counter) -> list[str]:
    """The report of how the builds' results of case c disagree; empty when
    they agree. results maps a build's name to its Result."""
    ref = results["vdos"]
    problems: list[str] = []
    for build, r in results.items():
        # The program ends with 0 or 1; anything else, or a sanitizer's
        # report, is a fault whatever the other builds show.
        if r.status not in (0, 1) or SANITIZER_REPORT.search(r.stderr):
            problems.append(f"  {build} failed: status {r.status}, stderr {r.stderr[-2000:]!r}")
    if problems:
        return problems
    for build, r in results.items():
        if build == "vdos":
            continue
        want_out, want_err = ref.stdout, ref.stderr
        got_out, got_err = r.stdout, r.stderr
        any_order = True  # the order of a directory search is the platform's
        if build == "wine":
            got_out, got_err = wine_letters(got_out), wine_letters(got_err)
            if c.nesting >= min(NESTING_BOUND["vdos"], NESTING_BOUND["wine"]):
                ruled["nesting bound: orlix32 evaluates calls the DOS build does not"] += 1
                continue
            if any(not portable_pattern(p) for p in c.patterns):
                ruled["pattern rules: DOS 8 + 3 matching and Windows matching differ"] += 1
                continue
            if b"%x" in (c.template or "").encode() or b"%x" in b"".join(c.aux_files.values()):
                ruled["%x: the DOS and the Windows forms"] += 1
                want_out = x_form(want_out)
            if any(len(l) > WORK_AREA["vdos"] for l in _lines(got_out)):
                ruled["capacities: a line over the DOS build's area"] += 1
                continue
        if build == "dosbox":
            if any(e.size >= 1 << 32 for e in c.entries):
                ruled["32-bit sizes in DOSBox"] += 1
                want_out = low_32_bit_sizes(want_out, c)
            if any(_in_early_april_1980s(e.time, c.tz) for e in c.entries):
                ruled["DOSBox's zone rule up to 1986"] += 1
                continue
            if any(p.partition(".")[0] == "?" for p in c.patterns):
                # By the 8 + 3 rule "?" and "?.???" match ".", not "..":
                # its second character is no blank. DOSBox's search also
                # gives "..".
                ruled["DOSBox's search matches .. with the name ?"] += 1
                continue
        if any(e.hidden for e in c.entries):
            # The virtual DOS shows a hidden host name as an alias, the
            # others as it is; where each line names its entry and no
            # pattern is typed (which would match the two names apart), the
            # hidden entries' lines are left out of both sides.
            if c.patterns or not c.one_named_line:
                ruled[f"hidden names: {build} not compared (a pattern, or lines without names)"] += 1
                continue
            ruled[f"hidden names: their lines left out for {build}"] += 1
            want_out = without_hidden(want_out, "vdos", c)
            got_out = without_hidden(got_out, build, c)
        report = []
        if not _matches(want_out, got_out, any_order):
            report += _stream_diff("stdout", want_out, got_out)
        if want_err != got_err:
            report += _stream_diff("stderr", want_err, got_err)
        if ref.status != r.status:
            report.append(f"  status: orlix {ref.status}, {build} {r.status}")
        if report:
            problems.append(f"  {build} differs from orlix:")
            problems += report
    return problems
