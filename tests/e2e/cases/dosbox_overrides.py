"""How DOSBox's DOS differs from the DOS that the cases describe.

Each entry names its reason. DOSBox is a DOS of its own, not the program's
fault, in these ways that the cases meet:

- Order. A find-first / find-next search in DOSBox yields a folder's
  directories first and then its files, each group in name order, where the
  virtual DOS yields all entries in name order; the order is the platform's.
  Every DOSBox run therefore compares its standard output as the same lines,
  with the headers, trailers and blank lines in the same order, and the entry
  lines of each listing in any order.
- The root. DOSBox shows "." and ".." in the root of a mounted drive, which
  a DOS drive's root does not hold; a listing of the root shows them, and an
  empty root is not empty.
- Sizes. A DOS find record holds a 32-bit size, and DOSBox gives a host
  file of 4 GiB or more only its low 32 bits.
- Long paths. DOSBox refuses a path of more than about 80 characters before
  it cuts each component to 8.3, so a long argument that DOS would cut down
  is not found.
"""
from __future__ import annotations

import importlib.util
from pathlib import Path

from case import Case, OneLine, Skip, listing, tell

EOL = "\n"


class EntriesInAnyOrder(OneLine):
    """An expected stream whose entry lines may come in another order: the
    same multiset of lines, and the same sequence of structure lines (the
    "Listing Of" and "End of Listing for" lines and the blank lines)."""

    def __init__(self, expected: bytes):
        object.__setattr__(self, "expected", expected)

    @staticmethod
    def _structure(lines: list[bytes]) -> list[bytes]:
        return [x for x in lines if x == b"\r\n" or x.startswith((b"\tListing Of ", b"\tEnd of Listing for "))]

    def matches(self, data: bytes) -> bool:
        want = self.expected.splitlines(keepends=True)
        got = data.splitlines(keepends=True)
        return sorted(want) == sorted(got) and self._structure(want) == self._structure(got)

    def __repr__(self) -> str:
        return f"{self.expected!r} (entry lines in any order)"


def _all_cases():
    here = Path(__file__).resolve().parent
    for path in sorted(here.glob("*.py")):
        if path.name.startswith("_") or path.stem.endswith("_overrides"):
            continue
        spec = importlib.util.spec_from_file_location(f"dosbox_cases_{path.stem}", path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        yield from getattr(module, "CASES", [])


SPECIAL = {
    "gpc root": {
        "stdout": EntriesInAnyOrder(
            (listing("C:\\", tell("C:", "", "C:\\", ".", "..", "DOS", "WORK")) + EOL)
            .replace("\n", "\r\n").encode("latin-1")),
    },
    "empty root directory": Skip("DOSBox shows . and .. in the root of a mounted drive"),
    "empty root directory, current directory": Skip("DOSBox shows . and .. in the root of a mounted drive"),
    "search in an empty root directory": Skip("DOSBox shows . and .. in the root of a mounted drive"),
    "79-character argument resolves": Skip(
        "DOSBox refuses a path over 80 characters before it cuts the components to 8.3"),
    "sizes in full": Skip(
        "a DOS find record holds 32 bits of size: DOSBox gives a host file of 4 GiB "
        "or more its low 32 bits, where the virtual DOS carries the rest"),
    # Templates without a line end: the entries run together on one line, in
    # DOSBox's order, directories first.
    "/F after /F@ wins": {"stdout": b"[SUB][A.TXT][B.TXT]"},
    "/F twice, the second wins": {"stdout": b"2SUB 2A.TXT 2B.TXT "},
    "/F@ twice, the second file alone": {"stdout": b"uSUBuA.TXTuB.TXT"},
    "template without a line end": {"stdout": b"SUB;A.TXT;B.TXT;"},
}

OVERRIDES: dict = {}
for _c in _all_cases():
    if not isinstance(_c, Case):
        continue
    if _c.name in SPECIAL:
        OVERRIDES[_c.name] = SPECIAL[_c.name]
    elif "dosbox" in _c.builds and isinstance(_c.stdout, bytes):
        OVERRIDES[_c.name] = {"stdout": EntriesInAnyOrder(_c.stdout)}
