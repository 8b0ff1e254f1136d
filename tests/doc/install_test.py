#!/usr/bin/env python3
"""Checks of the manual page, the install and the Debian package.

    install_test.py lint    --page doc/orlix.1
    install_test.py install --build BUILD --work DIR
    install_test.py package --build BUILD --work DIR

lint: groff renders the page with every warning on and says nothing.
install: `cmake --install BUILD --prefix DIR/prefix` puts the programs and the
page where they belong; the installed orlix is stripped and lists a small
tree, and `man -l` shows the installed (gzipped) page without a warning.
package: `cpack -G DEB` makes a package whose contents (`dpkg-deb -c`) are the
same files under /usr and whose dependencies are declared; in a build without
ORLIX_MAINTAINER it stops with a message that says what to set.

The DOS and Windows programs are expected wherever the build made them.
Prints "N passed, N failed" for its checks; the status is 0 when all passed.
"""
from __future__ import annotations

import argparse
import os
import re
import shutil
import sys
from pathlib import Path

from checks import Checks, run

SOURCE = Path(__file__).resolve().parent.parent.parent
CMAKE = os.environ.get("ORLIX_CMAKE", "cmake")
CPACK = os.environ.get("ORLIX_CPACK", "cpack")


def maintainer_of(build: Path) -> str:
    m = re.search(r"^ORLIX_MAINTAINER:STRING=(.*)$", (build / "CMakeCache.txt").read_text(), re.M)
    return m.group(1) if m else ""


def expected_files(build: Path) -> list[str]:
    """The installed files relative to the prefix; the Debian changelog
    where a maintainer signs it, the cross-built programs where the build
    left them."""
    files = ["bin/orlix", "share/man/man1/orlix.1.gz", "share/doc/orlix/templates.md",
             "share/doc/orlix/copyright"]
    if (SOURCE / "packaging/debian/lintian-overrides").exists():
        files.append("share/lintian/overrides/orlix")
    if maintainer_of(build):
        files.append("share/doc/orlix/changelog.gz")
    for name in ("orlix.com", "orlix32.exe"):
        if (build / name).exists():
            files.append(f"share/orlix/{name}")
    return files


def sections(program: Path) -> str:
    return run(["readelf", "-SW", str(program)]).stdout.decode()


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
    found = sections(orlix)
    c.expect(".text" in found and " .symtab " not in found and " .comment " not in found,
             "bin/orlix is stripped of its symbols and compiler notes", found)

    # The installed program on a one-file drive.
    tree = opts.work / "tree"
    tree.mkdir()
    (tree / "A.TXT").write_bytes(b"abc")
    env = {"PATH": "/usr/bin:/bin", "ORLIX_DRIVE_C": str(tree), "TZ": "EST5EDT"}
    proc = run([str(orlix), "/b", "/D", "/F", "#F #s\\n"], cwd=tree, env=env)
    c.expect((proc.returncode, proc.stdout, proc.stderr) == (0, b"A.TXT 3\r\n", b""),
             "the installed orlix lists a folder", repr((proc.returncode, proc.stdout, proc.stderr)))

    page = prefix / "share" / "man" / "man1" / "orlix.1.gz"
    proc = run(["man", "--warnings", "-l", str(page)], env=man_env())
    out = proc.stdout.decode(errors="replace")
    c.expect(proc.returncode == 0 and not proc.stderr and "NAME" in out and "orlix" in out
             and "SYNOPSIS" in out, "man -l on the installed page",
             proc.stderr.decode(errors="replace") or out[:400])


def package(opts, c: Checks):
    """A build with a maintainer makes its package; one without stops and
    says what to set."""
    shutil.rmtree(opts.work, ignore_errors=True)
    opts.work.mkdir(parents=True)
    proc = run([CPACK, "-G", "DEB", "-B", str(opts.work),
                "--config", str(opts.build / "CPackConfig.cmake")], cwd=opts.build)
    out = (proc.stdout + proc.stderr).decode(errors="replace")
    if not maintainer_of(opts.build):
        c.expect(proc.returncode != 0 and 'configure with -DORLIX_MAINTAINER="' in " ".join(out.split())
                 and not list(opts.work.glob("*.deb")),
                 "cpack -G DEB without a maintainer stops and says what to set", out[-2000:])
        return
    c.expect(proc.returncode == 0, "cpack -G DEB", out[-2000:])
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
