"""The unpacked packages' programs at work: BIN\\ORLIX.COM of the FreeDOS
package in DOSBox, from the package's own folder, and orlix32.exe of the
Windows archive under wine, each on the same small fixture.

The fixture holds README.TXT (1234 bytes) and SUB\\A.C (5 bytes), all dated
1994-03-05 15:04:04 UTC; every run shows times in UTC.
"""
from __future__ import annotations

import os
import shutil
import subprocess
from pathlib import Path

from backend import Run
from case import utc
from dosbox import dosbox_conf
from fixtures import stamp_tree
from wine import COMMAND_LINE, WineBackend

WHEN = utc(1994, 3, 5, 15, 4, 4)
# /b /D /F "#F #s\n" on C:\*.TXT
TXT_LINES = b"README.TXT 1234\r\n\r\n"
DOSBOX_SECONDS = 60


def sub_listing(drive: str) -> bytes:
    """The built-in template on the folder SUB of a drive, with /D."""
    return (f"\r\n\tListing Of {drive}:\\SUB\r\n\r\n"
            f"{'A.C':<13}{5:>10}   05/03/94    03:04:04PM\r\n"
            f"\r\n\tEnd of Listing for {drive}:\\SUB\r\n\r\n\r\n").encode()


def fixture(folder: Path) -> Path:
    shutil.rmtree(folder, ignore_errors=True)
    (folder / "SUB").mkdir(parents=True)
    (folder / "README.TXT").write_bytes(b"x" * 1234)
    (folder / "SUB" / "A.C").write_bytes(b"int x")
    stamp_tree(folder, WHEN)
    return folder


def dosbox_batch(tree: Path, package: Path, out: Path) -> str:
    """Runs the program as a user of the unpacked package would: by its path
    in the package, and by its name once the package's BIN is on PATH."""
    return "\n".join([
        f'mount c "{tree}"',
        f'mount d "{package}"',
        f'mount e "{out}"',
        "set TZ=UTC0",
        "d:",
        "cd \\",
        'BIN\\ORLIX.COM /b /D /F "#F #s\\n" C:\\*.TXT > E:\\OUT1.TXT',
        "if errorlevel 1 echo 1 > E:\\FAILED1.TXT",
        "set PATH=D:\\BIN;Z:\\",
        "c:",
        "ORLIX /D C:\\SUB > E:\\OUT2.TXT",
        "if errorlevel 1 echo 1 > E:\\FAILED2.TXT",
    ])


def check_dosbox(package: Path, work: Path, c) -> None:
    shutil.rmtree(work, ignore_errors=True)
    out = work / "e"
    out.mkdir(parents=True)
    tree = fixture(work / "c")
    conf = work / "dosbox.conf"
    conf.write_text(dosbox_conf(dosbox_batch(tree, package, out)))
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=str(work),
               TZ="UTC")
    with open(work / "dosbox.log", "wb") as log:
        proc = subprocess.Popen(["dosbox", "-conf", str(conf), "-exit"], env=env, cwd=work,
                                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        try:
            proc.wait(timeout=DOSBOX_SECONDS)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            c.expect(False, f"DOSBox ended within {DOSBOX_SECONDS} s", str(work / "dosbox.log"))
            return
    # DOSBox writes the names of the files it makes in upper case; it makes
    # the file of an IF's redirection even when the condition fails, empty.
    got = {p.name.upper(): p.read_bytes() for p in out.iterdir()}
    for n, want, what in [(1, TXT_LINES, "BIN\\ORLIX.COM runs from the package's folder"),
                          (2, sub_listing("C"), "ORLIX runs from PATH, the built-in template")]:
        failed = got.get(f"FAILED{n}.TXT", b"").strip()
        c.expect(got.get(f"OUT{n}.TXT") == want and not failed, f"{what}, in DOSBox",
                 repr((got.get(f"OUT{n}.TXT"), failed)))


def check_wine(program: Path, launcher: Path, work: Path, c, lines: list[str]) -> None:
    """Runs program on the fixture, and each of the command lines (as a
    user types them after "orlix32") with C:\\WORK on the fixture too."""
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    tree = fixture(work / "tree")
    shutil.copytree(tree, work / "WORK")
    shutil.move(work / "WORK", tree / "WORK")
    backend = WineBackend(program=program, work=work, launcher=launcher)
    runs = [Run(drive=tree, cwd="\\", args=["/b", "/D", "/F", "#F #s\\n", "F:\\*.TXT"],
                env={"TZ": "UTC0"}),
            Run(drive=tree, cwd="\\", args=["/D", "F:\\SUB"], env={"TZ": "UTC0"})]
    runs += [Run(drive=tree, cwd="\\", args=[], env={COMMAND_LINE: line}) for line in lines]
    first, second, *examples = backend.run(runs)
    c.expect((first.status, first.stdout, first.stderr) == (0, TXT_LINES, b""),
             "the archive's orlix32.exe lists a fixture under wine", repr(first))
    c.expect((second.status, second.stdout, second.stderr) == (0, sub_listing("F"), b""),
             "the archive's orlix32.exe, the built-in template", repr(second))
    for line, result in zip(lines, examples):
        c.expect(result.status == 0 and bool(result.stdout) and not result.stderr,
                 f"README.TXT's orlix32 {line}", repr(result))
