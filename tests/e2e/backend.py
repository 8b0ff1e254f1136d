"""What every end-to-end backend runs: one program run on a fixture drive.

A case names its fixture drive C: and a second drive D: that holds the case's
extra files (template files), so that they never appear in a listing. A
backend maps both onto its program's own world (the virtual DOS's drive
variables, DOSBox's mounts, wine's drive letters), runs the program and hands
back what it wrote and its exit status.
"""
from __future__ import annotations

import os
from dataclasses import dataclass, field
from pathlib import Path

# Where a run's standard output may go besides a file that the backend reads
# back. A full disk takes a little or nothing (Linux's /dev/full takes
# nothing; DOSBox's full FAT image has a few clusters left), and what it
# took is the run's standard output. A pipe whose reader has gone takes
# nothing; its standard output is empty.
FULL_DISK = "full disk"
CLOSED_PIPE = "closed pipe"


@dataclass
class Run:
    drive: Path                 # host folder shown as drive C:
    cwd: str                    # current directory on C:, as "\\" or "\\WORK\\SUB"
    args: list[str]             # the arguments, one per entry of the argument vector
    aux_files: dict[str, bytes] = field(default_factory=dict)  # name -> bytes, on D:\
    env: dict[str, str | None] = field(default_factory=dict)   # extra environment (TZ, ...);
    #                                                            None removes a variable
    output: str | None = None   # FULL_DISK, CLOSED_PIPE, or None for a file read back


@dataclass
class Result:
    stdout: bytes
    stderr: bytes
    status: int


class Backend:
    """Runs a batch of runs; several at once where starting the system is dear.

    run() hands back exactly one Result per Run, in the order of the runs.
    """

    name = "none"
    fixture_letter = "C"  # the letter under which the program sees drive C: of a case
    aux_letter = "D"      # the same for D:

    def run(self, runs: list[Run]) -> list[Result]:
        raise NotImplementedError


def host_folder(root: Path, dos_dir: str) -> Path:
    """The folder under root that a DOS directory such as \\WORK\\SUB names,
    each component matched without regard to case (in name order, so that
    the match does not depend on the order the host lists a folder in)."""
    folder = root
    for part in [p for p in dos_dir.replace("/", "\\").split("\\") if p]:
        match = next((c for c in sorted(folder.iterdir())
                      if c.is_dir() and c.name.upper() == part.upper()), None)
        if match is None:
            raise FileNotFoundError(f"no folder {dos_dir} under {root}")
        folder = match
    return folder


def closed_pipe() -> int:
    """The writing end of a pipe whose reading end is closed already."""
    reader, writer = os.pipe()
    os.close(reader)
    return writer


def write_aux_files(folder: Path, run: Run) -> None:
    """Writes the files of the run's drive D: into folder, which exists."""
    for name, data in run.aux_files.items():
        (folder / name).write_bytes(data)
