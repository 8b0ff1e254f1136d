#!/usr/bin/env python3
"""Checks of the manual page, the install and the Debian package.

    install_test.py lint    --page doc/orlix.1
    install_test.py install --build BUILD --work DIR
    install_test.py package --build BUILD --work DIR

lint: groff renders the page with every warning on and says nothing.
install: `cmake --install BUILD --prefix DIR/prefix` puts the programs and the
page where they belong; the installed orlix lists a small tree, and `man -l`
shows the installed page without a warning.
package: `cpack -G DEB` makes a package whose contents (`dpkg-deb -c`) are the
same files under /usr and whose dependencies are declared.

The DOS and Windows programs are expected wherever the build made them.
Prints "N passed, N failed" for its checks; the status is 0 when all passed.
"""
from __future__ import annotations

import argparse
import os
import shutil
import subprocess
import sys
from pathlib import Path

CMAKE = os.environ.get("ORLIX_CMAKE", "cmake")
CPACK = os.environ.get("ORLIX_CPACK", "cpack")


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def expect(self, ok: bool, what: str, detail: str = ""):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAIL {what}" + (f"\n  {detail}" if detail else ""))

    def done(self) -> int:
        print(f"{self.passed} passed, {self.failed} failed")
        return 1 if self.failed else 0


def run(cmd, **kw) -> subprocess.CompletedProcess:
    return subprocess.run(cmd, capture_output=True, stdin=subprocess.DEVNULL, timeout=240, **kw)


def expected_files(build: Path) -> list[str]:
    """The installed files relative to the prefix; the cross-built programs
    where the build left them."""
    files = ["bin/orlix", "share/man/man1/orlix.1", "share/doc/orlix/templates.md"]
    for name in ("orlix.com", "orlix32.exe"):
        if (build / name).exists():
            files.append(f"share/orlix/{name}")
    return files


def man_env() -> dict:
    env = dict(os.environ)
    env.update({"MANPAGER": "cat", "PAGER": "cat", "MANWIDTH": "80", "LC_ALL": "C.UTF-8",
                "MAN_KEEP_FORMATTING": ""})
    return env


def lint(opts, c: Checks):
    # Typeset (pages, as for print) and for a terminal.
    for device in ([], ["-Tutf8"]):
        proc = run(["groff", "-t", "-man", "-ww", "-z", *device, str(opts.page)])
        c.expect(proc.returncode == 0 and not proc.stderr,
                 " ".join(["groff -t -man -ww -z", *device]), proc.stderr.decode(errors="replace"))
    # The page as man formats it for a terminal, also without a warning.
    proc = run(["man", "--warnings", "-l", str(opts.page)], env=man_env())
    c.expect(proc.returncode == 0 and not proc.stderr and b"orlix" in proc.stdout,
             "man --warnings -l", proc.stderr.decode(errors="replace"))


def install(opts, c: Checks):
    prefix = opts.work / "prefix"
    shutil.rmtree(opts.work, ignore_errors=True)
    opts.work.mkdir(parents=True)
    proc = run([CMAKE, "--install", str(opts.build), "--prefix", str(prefix)])
    c.expect(proc.returncode == 0, "cmake --install", proc.stderr.decode(errors="replace"))
    installed = sorted(str(p.relative_to(prefix)) for p in prefix.rglob("*") if p.is_file())
    c.expect(installed == sorted(expected_files(opts.build)), "installed files",
             f"installed {installed}, expected {sorted(expected_files(opts.build))}")
    orlix = prefix / "bin" / "orlix"
    c.expect(os.access(orlix, os.X_OK), "bin/orlix is executable")

    # The installed program on a one-file drive.
    tree = opts.work / "tree"
    tree.mkdir()
    (tree / "A.TXT").write_bytes(b"abc")
    env = {"PATH": "/usr/bin:/bin", "ORLIX_DRIVE_C": str(tree), "TZ": "EST5EDT"}
    proc = run([str(orlix), "/b", "/D", "/F", "#F #s\\n"], cwd=tree, env=env)
    c.expect((proc.returncode, proc.stdout, proc.stderr) == (0, b"A.TXT 3\r\n", b""),
             "the installed orlix lists a folder", repr((proc.returncode, proc.stdout, proc.stderr)))

    page = prefix / "share" / "man" / "man1" / "orlix.1"
    proc = run(["man", "--warnings", "-l", str(page)], env=man_env())
    out = proc.stdout.decode(errors="replace")
    c.expect(proc.returncode == 0 and not proc.stderr and "NAME" in out and "orlix" in out
             and "SYNOPSIS" in out, "man -l on the installed page",
             proc.stderr.decode(errors="replace") or out[:400])


def package(opts, c: Checks):
    shutil.rmtree(opts.work, ignore_errors=True)
    opts.work.mkdir(parents=True)
    proc = run([CPACK, "-G", "DEB", "-B", str(opts.work),
                "--config", str(opts.build / "CPackConfig.cmake")], cwd=opts.build)
    c.expect(proc.returncode == 0, "cpack -G DEB",
             (proc.stdout + proc.stderr).decode(errors="replace")[-2000:])
    debs = list(opts.work.glob("*.deb"))
    c.expect(len(debs) == 1, "one package made", str(debs))
    if len(debs) != 1:
        return
    deb = str(debs[0])
    proc = run(["dpkg-deb", "-c", deb])
    c.expect(proc.returncode == 0, "dpkg-deb -c", proc.stderr.decode(errors="replace"))
    listed = sorted(line.split()[-1].lstrip(".") for line in proc.stdout.decode().splitlines()
                    if not line.startswith("d"))
    want = sorted("/usr/" + f for f in expected_files(opts.build))
    c.expect(listed == want, "package contents", f"listed {listed}, expected {want}")
    proc = run(["dpkg-deb", "-f", deb, "Package", "Version", "Architecture", "Depends"])
    fields = proc.stdout.decode()
    c.expect("Package: orlix" in fields and "libc6" in fields and "Architecture: " in fields,
             "package fields with the declared dependencies", fields)


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("mode", choices=["lint", "install", "package"])
    ap.add_argument("--page", type=Path)
    ap.add_argument("--build", type=Path)
    ap.add_argument("--work", type=Path)
    opts = ap.parse_args()
    c = Checks()
    if opts.mode == "lint":
        lint(opts, c)
    else:
        opts.build = opts.build.resolve()
        opts.work = opts.work.resolve()
        (install if opts.mode == "install" else package)(opts, c)
    return c.done()


if __name__ == "__main__":
    sys.exit(main())
