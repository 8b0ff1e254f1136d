"""What every end-to-end backend runs: one program run on a fixture drive.

A case names its fixture drive C: and a second drive D: that holds the case's
extra files (template files), so that they never appear in a listing. A
backend maps both onto its program's own world (the virtual DOS's drive
variables, DOSBox's mounts, wine's drive letters), runs the program and hands
back what it wrote and its exit status.
"""
from __future__ import annotations

from dataclasses import dataclass, field
from pathlib import Path


@dataclass
class Run:
    drive: Path                 # host folder shown as drive C:
    cwd: str                    # current directory on C:, as "\\" or "\\WORK\\SUB"
    args: list[str]             # the arguments, one per entry of the argument vector
    aux_files: dict[str, bytes] = field(default_factory=dict)  # name -> bytes, on D:\
    env: dict[str, str] = field(default_factory=dict)          # extra environment (TZ, ...)


@dataclass
class Result:
    stdout: bytes
    stderr: bytes
    status: int


class Backend:
    """Runs a batch of runs; several at once where starting the system is dear."""

    name = "none"
    fixture_letter = "C"  # the letter under which the program sees drive C: of a case
    aux_letter = "D"      # the same for D:

    def run(self, runs: list[Run]) -> list[Result]:
        raise NotImplementedError
