"""Runs build/orlix, the DOS build over the project's virtual DOS.

The virtual DOS takes its drives from the environment: ORLIX_DRIVE_C is the
case's fixture folder and ORLIX_DRIVE_D the folder that holds the case's
extra files. The current drive and directory are where the host's current
directory is, so the program starts in the fixture folder that the case's
DOS directory names (each component matched without regard to case). The
host arguments go to the program as they are; its start-up turns them into
a DOS command tail itself.

The virtual DOS shows a file's instant in the program's own zone, the TZ of
the program's environment; the host's zone plays no part. A run that sets no
TZ gets UTC0, so that its clock is UTC, as the clock of DOSBox's DOS and of
wine's Windows is in their runs. A case's environment comes last: it may map
other drives or map C: and D: otherwise (a relative folder is taken from the
host's current directory, as the virtual DOS takes it), and a variable it
gives as None is removed (TZ as None runs with no TZ at all: the DOS build's
default zone, EST with EDT).

A run onto a full disk writes to /dev/full, which takes nothing; a run
into a closed pipe is killed by SIGPIPE at its first write, as the host
ends any program so.

Every run has a time limit; a run that overstays is killed and fails.
"""
from __future__ import annotations

import os
import subprocess
import tempfile
from pathlib import Path

try:
    from backend import (CLOSED_PIPE, FULL_DISK, Backend, Result, Run, closed_pipe,
                         host_folder, write_aux_files)
except ImportError:  # imported as a package module
    from ..backend import (CLOSED_PIPE, FULL_DISK, Backend, Result, Run, closed_pipe,
                           host_folder, write_aux_files)

RUN_SECONDS = 30


class VdosBackend(Backend):
    name = "vdos"

    def __init__(self, program: Path, work: Path):
        self.program = Path(program).resolve()
        self.work = Path(work)

    def run(self, runs: list[Run]) -> list[Result]:
        self.work.mkdir(parents=True, exist_ok=True)
        return [self._one(r) for r in runs]

    def _one(self, run: Run) -> Result:
        with tempfile.TemporaryDirectory(dir=self.work, prefix="aux-") as aux_name:
            aux = Path(aux_name)
            write_aux_files(aux, run)
            env = {k: v for k, v in os.environ.items() if not k.startswith("ORLIX_DRIVE_")}
            drive = Path(run.drive).resolve()
            env["ORLIX_DRIVE_C"] = str(drive)
            env["ORLIX_DRIVE_D"] = str(aux.resolve())
            env["TZ"] = "UTC0"
            for name, value in run.env.items():
                if value is None:
                    env.pop(name, None)
                else:
                    env[name] = value
            cwd = host_folder(drive, run.cwd)
            stdout = self._output(run)
            try:
                proc = subprocess.run([str(self.program), *run.args], cwd=cwd, env=env,
                                      stdin=subprocess.DEVNULL, stdout=stdout,
                                      stderr=subprocess.PIPE, timeout=RUN_SECONDS)
            except subprocess.TimeoutExpired as e:
                return Result(e.stdout or b"", (e.stderr or b"") + b"\n[run timed out]\n", -9)
            finally:
                if isinstance(stdout, int) and stdout >= 0:
                    os.close(stdout)
            return Result(proc.stdout or b"", proc.stderr, proc.returncode)

    @staticmethod
    def _output(run: Run) -> int:
        """The descriptor of the run's standard output: a pipe that the run
        reads back, or the full disk or the closed pipe, which this backend
        closes after the run."""
        if run.output == FULL_DISK:
            return os.open("/dev/full", os.O_WRONLY)
        if run.output == CLOSED_PIPE:
            return closed_pipe()
        return subprocess.PIPE
