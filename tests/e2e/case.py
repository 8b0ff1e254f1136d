"""The shape of an end-to-end case and the helpers that write expectations.

A case is one run of the program: a fixture drive (a builder of fixtures.py)
as C:, a current directory on it, the argument vector, the files placed on
D:, extra environment, and the whole expected standard output, standard
error and exit status. Expected texts are written as Python strings with
"\\n" line ends and turned into the bytes the program writes, CR LF for every
LF, by `case`; a DOS text stream writes nothing else.

`builds` names the backends that run a case: all three by default; DOS-only
behaviour says {"vdos", "dosbox"}, and what only the virtual DOS shows (its
aliases of host names, the host argument vector's round trip through a
command tail) says {"vdos"}.
"""
from __future__ import annotations

import re
from dataclasses import dataclass, field
from datetime import datetime, timezone

ALL = frozenset({"vdos", "dosbox", "wine"})
DOS = frozenset({"vdos", "dosbox"})
VDOS = frozenset({"vdos"})
WINE = frozenset({"wine"})

# The template that shows where every path field of an entry comes from:
# Drive, Dir, DisplayDir, DirPrefix, FullPath, RelPath, Name.
TELL = "#v|#d|#D|#V|#P|#r|#F\\n"

# The line end that the program writes after each path argument's listing.
EOL = "\n"


class Expectation:
    """An expected stream that is matched by a rule instead of compared byte
    for byte."""

    def matches(self, data: bytes) -> bool:
        raise NotImplementedError

    def shown(self) -> bytes | None:
        """The bytes that a difference from the actual stream is shown
        against; None where the rule has none."""
        return None


@dataclass(frozen=True)
class OneLine(Expectation):
    """An expected stream that holds exactly one non-empty line ending in CR LF,
    for a message whose wording is the program's own choice."""

    def matches(self, data: bytes) -> bool:
        return data.endswith(b"\r\n") and data.count(b"\n") == 1 and len(data) > 2

    def __repr__(self) -> str:
        return "<one line ending in CR LF>"


@dataclass(frozen=True)
class Kept(Expectation):
    """The standard output of a run onto a full disk: the start of the
    expected text, as much of it as the disk took (nothing, for a device that
    takes nothing)."""

    expected: bytes

    def matches(self, data: bytes) -> bool:
        return self.expected.startswith(data)

    def shown(self) -> bytes:
        return self.expected

    def __repr__(self) -> str:
        return f"the start of {self.expected!r}"


def kept(text: str) -> Kept:
    """Kept of text written with LF line ends."""
    return Kept(dos_text(text))


@dataclass
class Case:
    name: str
    fixture: str
    cwd: str
    args: list[str]
    stdout: bytes | Expectation
    stderr: bytes | Expectation = b""
    status: int = 0
    aux_files: dict[str, bytes] = field(default_factory=dict)
    env: dict[str, str | None] = field(default_factory=dict)  # None: the variable removed
    builds: frozenset[str] = ALL
    output: str | None = None  # standard output elsewhere (backend.FULL_DISK, CLOSED_PIPE)


@dataclass(frozen=True)
class Skip:
    """An override that leaves a case out of one build, with the reason."""
    reason: str


def dos_text(text: str | bytes | Expectation) -> bytes | Expectation:
    """Text as a DOS text stream writes it: every LF as CR LF."""
    if isinstance(text, Expectation):
        return text
    data = text.encode("latin-1") if isinstance(text, str) else text
    return data.replace(b"\n", b"\r\n")


def case(name: str, fixture: str, cwd: str, args: list[str], out: str | bytes | Expectation,
         err: str | bytes | Expectation = "", status: int = 0, aux: dict[str, bytes] | None = None,
         env: dict[str, str | None] | None = None, builds: frozenset[str] = ALL,
         output: str | None = None) -> Case:
    """One row of a case table; out and err are written with LF line ends."""
    return Case(name=name, fixture=fixture, cwd=cwd, args=list(args), stdout=dos_text(out),
                stderr=dos_text(err), status=status, aux_files=dict(aux or {}),
                env=dict(env or {}), builds=frozenset(builds), output=output)


# --- pieces of the expected output ---------------------------------------

def header(display_dir: str) -> str:
    return f"\n\tListing Of {display_dir}\n\n"


def trailer(display_dir: str) -> str:
    return f"\n\tEnd of Listing for {display_dir}\n\n"


def listing(display_dir: str, *body: str) -> str:
    """A directory's header, the given lines and nested listings, its trailer."""
    return header(display_dir) + "".join(body) + trailer(display_dir)


def error(number: int, message: str, text: str | None = None) -> str:
    """The one line of a reported failure; text is the platform's error text."""
    line = f"Error: {number} - {message}"
    if text is not None:
        line += f": {text}"
    return line + "\n"


NOT_FOUND = "No such file or directory"


def tell(drive: str, directory: str, rel: str, *names: str) -> str:
    """The TELL lines of the entries names in the directory drive + directory,
    listed from an argument whose RelPath is rel."""
    display = drive + directory
    if display.endswith(":"):
        display += "\\"
    prefix = drive + directory + "\\"
    return "".join(f"{drive}|{directory}|{display}|{prefix}|{prefix}{n}|{rel}|{n}\n"
                   for n in names)


def lines(template: str, *rows: tuple) -> str:
    """Lines made by filling template (str.format style) with each row."""
    return "".join(template.format(*row) for row in rows)


def utc(year: int, month: int, day: int, hour: int = 0, minute: int = 0,
        second: int = 0) -> int:
    """Seconds since 1970 of a UTC date and time, for os.utime."""
    return int(datetime(year, month, day, hour, minute, second,
                        tzinfo=timezone.utc).timestamp())


def default_line(name: str, size: int | None, when: int) -> str:
    """The DefaultTemplate's line for an entry (size None: a directory) whose
    time, shown in UTC, is when."""
    t = datetime.fromtimestamp(when, timezone.utc)
    middle = "     <DIR>" if size is None else f"{size:10d}"
    return f"{name:<13}{middle}   {t:%d/%m/%y    %I:%M:%S%p}\n"


# A drive designator: the letter stands at the start or after a character
# that cannot be part of a name, a field or a conversion ("%d:" is no drive).
DRIVE_LETTER = re.compile(r"(?<![A-Za-z0-9%#!~_$.-])([CcDd]):")


def move_drives(text, fixture_letter: str, aux_letter: str):
    """text with the drive letters C: and D: replaced by a backend's own; str,
    bytes or anything else (left as it is)."""
    if fixture_letter == "C" and aux_letter == "D":
        return text

    def swap(m: re.Match) -> str:
        letter = m.group(1)
        target = fixture_letter if letter in "Cc" else aux_letter
        return (target.lower() if letter.islower() else target.upper()) + ":"

    if isinstance(text, str):
        return DRIVE_LETTER.sub(swap, text)
    if isinstance(text, bytes):
        return DRIVE_LETTER.sub(swap, text.decode("latin-1")).encode("latin-1")
    return text
