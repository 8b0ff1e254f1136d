"""Runs orlix32.exe under wine, in a private wine prefix, headless.

The prefix lives in the build tree (made once with `wineboot -i`, with mono
and gecko switched off so that nothing asks to be installed). Wine's C: is
its own system drive, so a case's drive C: is mapped to F: and its drive D:
to G:, as symlinks in the prefix's dosdevices folder; the runner puts the
backend's letters in place of C: and D: in a case's arguments and expected
output. One wineserver is kept running for the whole batch (`wineserver -p`)
and stopped at the end (`wineserver -k`, for this prefix only).

Every run goes through orlix32-launch.exe, which starts the program with an
exact command line read from a file: a Linux argument vector handed to wine
would be quoted again by wine's own rules. The backend quotes each argument
by the program's rules (a quoted stretch joins what stands next to it, a
backslash before a double quote gives the quote itself), or a run can bring
its own command line. The launcher also gives the program the run's TZ, or
removes TZ when the run sets none, while wine's own zone (what
GetTimeZoneInformation reports) follows the host TZ: the run's TZ, or the
system zone a run names apart from it, or UTC. So "TZ absent" is tested
without depending on the machine's zone.

A run onto a full disk has /dev/full as its standard output, which wine
hands the program as a file on a disk with no room; a run into a closed
pipe has a pipe whose reader has gone (wine itself ignores SIGPIPE, so the
program sees a failed write).

Every wine start has a time limit; a run that overstays is killed by its
process id and fails, instead of hanging the suite.
"""
from __future__ import annotations

import os
import subprocess
import tempfile
from pathlib import Path

try:
    from backend import (CLOSED_PIPE, FULL_DISK, Backend, Result, Run, closed_pipe,
                         host_folder, write_aux_files)
    from case import move_drives
except ImportError:  # imported as a package module
    from ..backend import (CLOSED_PIPE, FULL_DISK, Backend, Result, Run, closed_pipe,
                           host_folder, write_aux_files)
    from ..case import move_drives

RUN_SECONDS = 60
BOOT_SECONDS = 300

# An environment key of a run that sets the host zone wine reports as the
# system's, apart from the TZ that the program itself reads.
SYSTEM_TZ = "ORLIX_WINE_SYSTEM_TZ"
# An environment key of a run that gives the exact command line after the
# program name, in place of the quoted arguments.
COMMAND_LINE = "ORLIX_WINE_COMMAND_LINE"
# An environment key of a run that gives the first word of the command line
# (the program's name as the command line shows it).
PROGRAM_WORD = "ORLIX_WINE_PROGRAM_WORD"


def quote_argument(arg: str) -> str:
    """arg written so that the program's command-line rules give it back.

    A quote opens at the start of the argument and closes right after its
    last blank or tab, so that neither quote ever follows a backslash (which
    would make it a literal quote); every double quote of the argument is
    written as a backslash and a quote.
    """
    if arg == "":
        return '""'
    last = max(arg.rfind(" "), arg.rfind("\t"))
    escape = lambda s: s.replace('"', '\\"')
    if last < 0:
        return escape(arg)
    return '"' + escape(arg[: last + 1]) + '"' + escape(arg[last + 1 :])


def command_line(args: list[str]) -> str:
    return " ".join(quote_argument(a) for a in args)


def windows_path(path: Path) -> str:
    """A host path as wine's Z: drive shows it."""
    return "Z:" + str(path.resolve()).replace("/", "\\")


class WineSession:
    """A private prefix and its wineserver, started once and stopped once."""

    def __init__(self, prefix: Path):
        self.prefix = prefix
        self.env = dict(os.environ)
        self.env.update(WINEPREFIX=str(prefix), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", TZ="UTC")
        self.env.pop("DISPLAY", None)
        self.env.pop("WAYLAND_DISPLAY", None)

    def start(self) -> None:
        if not (self.prefix / "system.reg").exists():
            self.prefix.mkdir(parents=True, exist_ok=True)
            self._call(["wineboot", "-i"], BOOT_SECONDS)
        # Fails harmlessly when the boot left its own server running.
        self._call(["wineserver", "-p"], RUN_SECONDS, check=False)
        # Wine's helper processes start with the first program; let them
        # start here, with no handle of a run's output.
        self._call(["wine", "cmd", "/c", "exit"], BOOT_SECONDS, check=False)

    def stop(self) -> None:
        self._call(["wineserver", "-k"], RUN_SECONDS, check=False)

    def map_drive(self, letter: str, folder: Path) -> None:
        link = self.prefix / "dosdevices" / f"{letter.lower()}:"
        if link.is_symlink() or link.exists():
            link.unlink()
        link.symlink_to(folder.resolve())

    def launch(self, launcher: Path, launch_file: Path, program: Path, changes: str,
               line: str, cwd: Path, env: dict[str, str] | None = None,
               output: str | None = None) -> Result:
        """Starts program through the launcher with exactly the given command
        line, its first word included, and the given changes to its
        environment (blank-separated: NAME removes a variable, NAME=VALUE
        sets one).

        The launch file is written at launch_file, which lies outside every
        mapped drive, so that no listing ever shows it.
        """
        launch_file.write_bytes(f"{windows_path(program)}\n{changes}\n{line}".encode("latin-1"))
        return self.wine([str(launcher), windows_path(launch_file)], cwd, env, output=output)

    def wine(self, args: list[str], cwd: Path, env: dict[str, str] | None = None,
             timeout: int = RUN_SECONDS, output: str | None = None) -> Result:
        """One wine start, killed by its own process id when it overstays.

        Output goes to files, not pipes that are read: wine's helper
        processes may inherit the handles and outlive the program, and a pipe
        would then never end. Standard output may go to a full disk or a
        closed pipe instead (backend.FULL_DISK, CLOSED_PIPE), which keep
        nothing.
        """
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            target = out.fileno()
            if output == FULL_DISK:
                target = os.open("/dev/full", os.O_WRONLY)
            elif output == CLOSED_PIPE:
                target = closed_pipe()
            try:
                proc = subprocess.Popen(["wine", *args], cwd=cwd, env=env or self.env,
                                        stdin=subprocess.DEVNULL, stdout=target, stderr=err)
            finally:
                if target != out.fileno():
                    os.close(target)
            status = self._wait(proc, timeout)
            out.seek(0)
            err.seek(0)
            stdout, stderr = out.read(), err.read()
        if status is None:
            return Result(stdout, stderr + b"\n[wine run timed out]\n", -9)
        return Result(stdout, stderr, status)

    @staticmethod
    def _wait(proc: subprocess.Popen, timeout: int) -> int | None:
        try:
            return proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            return None

    def _call(self, args: list[str], timeout: int, check: bool = True) -> None:
        proc = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        status = self._wait(proc, timeout)
        if check and status != 0:
            raise RuntimeError(f"{' '.join(args)} ended with {status}")


class WineBackend(Backend):
    name = "wine"
    fixture_letter = "F"
    aux_letter = "G"

    def __init__(self, program: Path, work: Path, launcher: Path | None = None,
                 prefix: Path | None = None):
        self.program = Path(program).resolve()
        self.launcher = Path(launcher or self.program.with_name("orlix32-launch.exe")).resolve()
        self.work = Path(work)
        # The tests share one prefix in the build tree, named by ORLIX_WINEPREFIX.
        prefix = prefix or os.environ.get("ORLIX_WINEPREFIX") or self.work / "wineprefix"
        self.session = WineSession(Path(prefix))

    def run(self, runs: list[Run]) -> list[Result]:
        self.work.mkdir(parents=True, exist_ok=True)
        # Inside the try: a start that fails half-way may leave a server.
        try:
            self.session.start()
            return [self._one(r) for r in runs]
        finally:
            self.session.stop()

    def _one(self, run: Run) -> Result:
        with tempfile.TemporaryDirectory(dir=self.work, prefix="aux-") as aux_name:
            aux = Path(aux_name)
            write_aux_files(aux, run)
            self.session.map_drive(self.fixture_letter, run.drive)
            self.session.map_drive(self.aux_letter, aux)

            extra = dict(run.env)
            # A run's own command line names the drives C: and D: as the
            # case does; they become this backend's letters here.
            move = lambda t: move_drives(t, self.fixture_letter, self.aux_letter)
            line = extra.pop(COMMAND_LINE, None)
            line = None if line is None else move(line)
            system_tz = extra.pop(SYSTEM_TZ, None)
            word = move(extra.pop(PROGRAM_WORD, f'"{windows_path(self.program)}"'))
            if line is None:
                line = command_line(run.args)
            full_line = word + (" " + line if line else "")
            # TZ reaches the program through the launcher alone; the host TZ
            # is wine's own zone.
            tz = extra.pop("TZ", None)
            change = "TZ" if tz is None else f"TZ={tz}"

            env = dict(self.session.env)
            env.update(extra)
            env["TZ"] = system_tz or tz or "UTC"
            cwd = host_folder(run.drive, run.cwd)
            return self.session.launch(self.launcher, self.work / "launch.txt", self.program,
                                       change, full_line, cwd, env, output=run.output)
