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
- Clock. DOSBox stamps a find record with its host process's local time,
  which the program then reads in its own zone; the runs give DOSBox's
  process the run's TZ (UTC when it sets none), so where the program's zone
  is another (an unaccepted TZ: EST with EDT), DOSBox shows the UTC clock
  under the program's zone names.
- Long paths. DOSBox refuses a path of more than about 80 characters before
  it cuts each component to 8.3, so a long argument that DOS would cut down
  is not found.
"""
from __future__ import annotations

import dataclasses

from case import EOL, Case, Expectation, Skip, dos_text, listing, tell


HEADER = b"\tListing Of "
TRAILER = b"\tEnd of Listing for "


def listing_tree(lines: list[bytes]) -> tuple:
    """lines as a tree of listings whose order does not count: each listing
    is its header line, the sorted lines that stand in it (entry lines and
    blank lines) and the sorted trees of the listings nested in it; the
    whole output is a listing without a header."""
    stack: list[tuple[bytes, list, list]] = [(b"", [], [])]

    def close() -> tuple:
        head, own, nested = stack.pop()
        return (head, tuple(sorted(own)), tuple(sorted(nested)))

    for line in lines:
        if line.startswith(HEADER):
            stack.append((line, [], []))
        elif line.startswith(TRAILER) and len(stack) > 1:
            node = close()
            stack[-1][2].append(node + (line,))
        else:
            stack[-1][1].append(line)
    while len(stack) > 1:  # a listing that a failure left open
        node = close()
        stack[-1][2].append(node + (b"",))
    return close()


@dataclasses.dataclass(frozen=True)
class EntriesInAnyOrder(Expectation):
    """An expected stream whose entry lines may come in another order within
    their listing: the same lines in each listing, the same listings nested
    in each, and the same sequence of structure lines (the "Listing Of" and
    "End of Listing for" lines and the blank lines)."""

    expected: bytes

    @staticmethod
    def _structure(lines: list[bytes]) -> list[bytes]:
        return [x for x in lines if x == b"\r\n" or x.startswith((HEADER, TRAILER))]

    def matches(self, data: bytes) -> bool:
        want = self.expected.splitlines(keepends=True)
        got = data.splitlines(keepends=True)
        return (listing_tree(want) == listing_tree(got)
                and self._structure(want) == self._structure(got))

    def shown(self) -> bytes:
        return self.expected

    def __repr__(self) -> str:
        return f"{self.expected!r} (entry lines in any order within their listing)"


ROOT_DOTS = Skip("DOSBox shows . and .. in the root of a mounted drive")

OVERRIDES = {
    "gpc root": {"stdout": dos_text(
        listing("C:\\", tell("C:", "", "C:\\", ".", "..", "DOS", "WORK")) + EOL)},
    "empty root directory": ROOT_DOTS,
    "empty root directory, current directory": ROOT_DOTS,
    "search in an empty root directory": ROOT_DOTS,
    "no accepted TZ is EST in the DOS build": {"stdout": dos_text(
        "README.TXT 15:04 EST\nSUMMER.TXT 12:00 EDT\nWINTER.TXT 12:00 EST\n")},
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


def adjust(c: Case) -> Case:
    """c with its standard output compared as entry lines in any order."""
    if isinstance(c.stdout, bytes):
        return dataclasses.replace(c, stdout=EntriesInAnyOrder(c.stdout))
    return c
