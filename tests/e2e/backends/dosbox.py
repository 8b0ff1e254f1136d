"""Runs orlix.com in DOSBox: many runs in one DOSBox start, headless.

Each run gets its fixture folder mounted as C: and its own folder of extra
files as D:; the program, the test launcher and every run's files live on
E:, so that nothing of the harness appears in a listing. A generated batch
file mounts the drives of each run in turn, sets its environment and current
directory, and starts LAUNCH.COM, which hands the program its command tail
from a file, byte for byte, with standard output and standard error in files,
and records the return code. The shell never sees a case's command line, so
"|", "<", ">" and "%" in it need no rewriting.

The tail is built as the virtual DOS's start-up builds it from a host
argument vector: each argument that holds a blank or a tab, or is empty, in
double quotes, double quotes escaped with a backslash, the arguments joined
by single blanks. A run whose tail exceeds what DOS carries cannot be made:
it gets status -1 and a note on standard error, which no DOS run gives.

Every DOSBox start has a time limit and is killed (by its own process id)
when it runs over, so a hanging program fails the run instead of the suite;
a DOSBox start that the harness leaves early is killed as well. A start's
folder is removed once its results are read, and kept, with DOSBox's log,
when they cannot be.
A run onto a full disk has its standard output on drive F:, a 720 KB FAT
image made for it (mkfs.fat, and mcopy for the filler) with FULL_DISK_ROOM
bytes left; what the program wrote there, read back from the image, is its
standard output. The image must come back whole (fsck.fat finds nothing)
and filled to the last byte: a program that writes past a full disk's end,
or fails before it is full, fails the run. DOS has no pipes, so a run into a
closed pipe cannot be made.
DOSBox shows the host's file times in its own process's local time, so runs
are grouped by their TZ and each group's DOSBox runs with that TZ (UTC when
a run sets none), so that its clock is the one the virtual DOS shows in the
same zone.
"""
from __future__ import annotations

import os
import shutil
import struct
import subprocess
from pathlib import Path

try:
    from backend import FULL_DISK, Backend, Result, Run, write_aux_files
except ImportError:  # imported as a package module
    from ..backend import FULL_DISK, Backend, Result, Run, write_aux_files

# The most a DOS command tail carries, without its closing carriage return.
MAX_TAIL = 126

# Seconds a DOSBox start may take: a fixed start-up and a share per run.
START_SECONDS = 30
SECONDS_PER_RUN = 5


# The bytes that a full disk's image has left: two clusters of a 720 KB
# floppy, less than one of the program's blocks of output.
FULL_DISK_ROOM = 2048
# The drive of a full disk's image, and the file that standard output goes to.
FULL_DISK_LETTER = "F"
FULL_DISK_FILE = "OUT.TXT"


class TailTooLong(ValueError):
    """A run whose command line DOS cannot carry."""


class CannotRun(ValueError):
    """A run that DOS or this backend cannot make."""


def cluster_bytes(image: Path) -> int:
    """The bytes of all data clusters of a FAT12 or FAT16 image, from its
    boot sector: what a freshly made image has free."""
    boot = image.read_bytes()[:512]
    sector, per_cluster, reserved, fats, root_entries, total, _, per_fat = struct.unpack_from(
        "<HBHBHHBH", boot, 11)
    total = total or struct.unpack_from("<I", boot, 32)[0]
    root_sectors = (root_entries * 32 + sector - 1) // sector
    clusters = (total - reserved - fats * per_fat - root_sectors) // per_cluster
    return clusters * per_cluster * sector


def tool(name: str) -> str:
    found = shutil.which(name) or shutil.which(name, path="/usr/sbin:/sbin")
    if found is None:
        raise CannotRun(f"{name} is missing (scripts/install-deps.sh installs it)")
    return found


def make_full_disk(image: Path, room: int) -> None:
    """A 720 KB floppy image at image with room bytes left, and a filler
    file holding the rest."""
    subprocess.run([tool("mkfs.fat"), "-C", str(image), "720"], check=True,
                   capture_output=True)
    filler = image.with_suffix(".fill")
    with open(filler, "wb") as f:
        f.truncate(cluster_bytes(image) - room)
    subprocess.run([tool("mcopy"), "-i", str(image), str(filler), "::FILL.BIN"], check=True,
                   capture_output=True)
    filler.unlink()


def read_full_disk(image: Path) -> tuple[bytes, str]:
    """What the program wrote on the full disk's image, and a note of what is
    wrong with the image ("" when nothing is)."""
    kept = image.with_suffix(".out")
    subprocess.run([tool("mcopy"), "-n", "-i", str(image), f"::{FULL_DISK_FILE}", str(kept)],
                   check=True, capture_output=True)
    data = kept.read_bytes()
    check = subprocess.run([tool("fsck.fat"), "-n", str(image)], capture_output=True, text=True)
    if check.returncode != 0:
        return data, f"the full disk's file system is damaged:\n{check.stdout}{check.stderr}"
    if len(data) != FULL_DISK_ROOM:
        return data, f"the full disk took {len(data)} bytes, not the {FULL_DISK_ROOM} it had room for\n"
    return data, ""


def command_tail(args: list[str]) -> bytes:
    """The command tail that DOS hands the program for this argument vector."""
    parts = []
    for arg in args:
        text = arg.replace('"', '\\"')
        if arg == "" or " " in arg or "\t" in arg:
            text = '"' + text + '"'
        parts.append(text)
    tail = " ".join(parts).encode("latin-1")
    if len(tail) > MAX_TAIL:
        raise TailTooLong(f"a command tail of {len(tail)} bytes, more than DOS's {MAX_TAIL}")
    return tail


def batch_text(value: str) -> str:
    """value as a batch file line shows it: "%" doubled."""
    return value.replace("%", "%%")


def dosbox_conf(batch: str, core: str = "normal") -> str:
    return f"""[sdl]
output=surface
[dosbox]
memsize=16
[cpu]
core={core}
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
{batch}
exit
"""


class DosboxBackend(Backend):
    name = "dosbox"

    def __init__(self, program: Path, work: Path, launcher: Path | None = None,
                 dosbox: str = "dosbox"):
        self.program = Path(program)
        # launch.com is built next to the test programs of the DOS build.
        self.launcher = Path(launcher) if launcher else self.program.parent / "dos16" / "launch.com"
        self.work = Path(work)
        self.dosbox = shutil.which(dosbox) or dosbox
        self.starts = 0

    def run(self, runs: list[Run]) -> list[Result]:
        results: list[Result | None] = [None] * len(runs)
        groups: dict[str | None, list[int]] = {}
        for i, r in enumerate(runs):
            groups.setdefault(r.env.get("TZ"), []).append(i)
        for tz, indices in groups.items():
            for i, result in zip(indices, self._start([runs[i] for i in indices], tz)):
                results[i] = result
        return results  # type: ignore[return-value]

    def _start(self, runs: list[Run], tz: str | None) -> list[Result]:
        """One DOSBox start for runs, all under the zone tz (None: UTC)."""
        self.starts += 1
        root = self.work / f"start{self.starts}"
        if root.exists():
            shutil.rmtree(root)
        exe = root / "e"
        exe.mkdir(parents=True)
        refused = self._prepare(root, exe, runs)
        log = self._launch(root, tz, len(runs))
        results = [refused.get(i) or self._result(root, i, runs[i], log) for i in range(len(runs))]
        shutil.rmtree(root)
        return results

    def _prepare(self, root: Path, exe: Path, runs: list[Run]) -> dict[int, Result]:
        """Writes drive E: (the program, the launcher, every run's command
        tail and the batch file of all runs), each run's drive D: folder and
        DOSBox's configuration; hands back the results of the runs that DOS
        cannot carry, by their index."""
        shutil.copyfile(self.program, exe / "ORLIX.COM")
        shutil.copyfile(self.launcher, exe / "LAUNCH.COM")
        lines = ["@echo off"]
        refused: dict[int, Result] = {}
        for i, r in enumerate(runs):
            aux = root / f"aux{i}"
            aux.mkdir()
            write_aux_files(aux, r)
            try:
                tail = command_tail(r.args)
                if r.output not in (None, FULL_DISK):
                    raise CannotRun(f"DOS has no {r.output}")
                if r.output == FULL_DISK:
                    make_full_disk(root / f"full{i}.img", FULL_DISK_ROOM)
            except (TailTooLong, CannotRun) as e:
                # Not a result DOS could give: the run fails on its own, the
                # others go on.
                refused[i] = Result(stdout=b"", stderr=f"dosbox backend: {e}".encode(), status=-1)
                continue
            (exe / f"R{i}.ARG").write_bytes(tail)
            lines += self._run_lines(i, r, aux, root / f"full{i}.img")
        # A batch file started from another never returns to it: this one
        # ends DOSBox itself.
        lines.append("exit")
        (exe / "RUNS.BAT").write_bytes(("\r\n".join(lines) + "\r\n").encode("latin-1"))
        (root / "dosbox.conf").write_text(dosbox_conf(f'mount e "{exe}"\ne:\\runs.bat'))
        return refused

    def _launch(self, root: Path, tz: str | None, count: int) -> Path:
        """Starts DOSBox on the configuration in root and waits for it, at
        most the time count runs may take; DOSBox is never left running.
        Hands back the path of its log."""
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=str(root))
        # DOSBox's clock: UTC unless the runs set TZ.
        env["TZ"] = tz if tz is not None else "UTC"
        log = root / "dosbox.log"
        limit = START_SECONDS + SECONDS_PER_RUN * count
        with open(log, "wb") as out:
            proc = subprocess.Popen([self.dosbox, "-conf", str(root / "dosbox.conf"), "-exit"],
                                    env=env, stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=subprocess.STDOUT, cwd=root)
            try:
                proc.wait(timeout=limit)
            except subprocess.TimeoutExpired:
                raise RuntimeError(f"DOSBox ran longer than {limit} s; see {log}") from None
            finally:
                if proc.poll() is None:
                    proc.kill()
                    proc.wait()
        return log

    @staticmethod
    def _run_lines(i: int, r: Run, aux: Path, image: Path) -> list[str]:
        lines = [
            "e:",
            "mount -u c > nul",
            "mount -u d > nul",
            f'mount c "{r.drive}" > nul',
            f'mount d "{aux}" > nul',
        ]
        launch = f"e:\\launch.com R{i} ORLIX.COM"
        if r.output == FULL_DISK:
            lines.append(f'imgmount {FULL_DISK_LETTER} "{image}" -t floppy > nul')
            launch += f" {FULL_DISK_LETTER}:\\{FULL_DISK_FILE}"
        names = sorted(r.env)
        lines += [f"set {name}={batch_text(r.env[name])}" for name in names]
        lines += ["c:", "cd " + (r.cwd or "\\"), launch]
        lines += [f"set {name}=" for name in names]
        if r.output == FULL_DISK:
            lines += ["e:", f"mount -u {FULL_DISK_LETTER} > nul"]
        return lines

    @staticmethod
    def _result(root: Path, i: int, run: Run, log: Path) -> Result:
        exe = root / "e"
        status_file = exe / f"R{i}.ST"
        if not status_file.exists():
            raise RuntimeError(f"run {i} left no status in DOSBox; see {log}")
        status = status_file.read_text().strip()
        if not status.isdigit():
            raise RuntimeError(f"run {i}: {status}")
        stderr = (exe / f"R{i}.ERR").read_bytes()
        if run.output == FULL_DISK:
            stdout, note = read_full_disk(root / f"full{i}.img")
            stderr += note.encode()
        else:
            stdout = (exe / f"R{i}.OUT").read_bytes()
        return Result(stdout=stdout, stderr=stderr, status=int(status))
