#!/usr/bin/env python3
"""Makes the files that orlix ships and the archives that hold them.

    dist.py epoch     --changelog CHANGELOG.md
    dist.py manual    --page doc/orlix.1 --version V --out DIR
    dist.py copyright --license LICENSE --out FILE
    dist.py changelog --changelog CHANGELOG.md --version V --maintainer M --out FILE.gz
    dist.py deb       --cpack CPACK --config CPackConfig.cmake --epoch T
                      --work DIR --out DIR
    dist.py freedos   --com orlix.com --page orlix.1 --license LICENSE
                      --lsm ORLIX.LSM --version V --maintainer M --epoch T --out ZIP
    dist.py win32     --exe orlix32.exe --readme README.TXT --license LICENSE
                      --version V --epoch T --out ZIP
    dist.py source    --tree SRC --version V --epoch T --out TAR.GZ

epoch prints the time that every file of every archive is dated:
SOURCE_DATE_EPOCH where it is set, else midnight UTC of the newest release
in CHANGELOG.md, so that two builds of one source give the same bytes.
manual writes the page with the version in its header (orlix.1) and the
same page gzipped (orlix.1.gz). changelog writes the Debian changelog of
CHANGELOG.md, gzipped, whose newest release must be the version V. Every archive has its entries sorted, its times set
to the epoch and no owner, and every gzip stream is made at the highest
level with no name and no time of its own.
"""
from __future__ import annotations

import argparse
import datetime as dt
import gzip
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import textwrap
import zipfile
from dataclasses import dataclass
from pathlib import Path

RELEASE = re.compile(r"^## (\S+) \((\d{4}-\d\d-\d\d)\)$")
MAINTAINER = re.compile(r"^[^<>]*[^<>\s] <[^<>@\s]+@[^<>@\s]+\.[^<>@\s]+>$")
# What a package build says when no maintainer is set.
NO_MAINTAINER = ('orlix: a package needs a maintainer: configure with '
                 '-DORLIX_MAINTAINER="Your Name <you@example.org>"')


# 1980-01-01 00:00:00 UTC, the first time a DOS date holds.
DOS_EPOCH = 315532800


class DistError(Exception):
    pass


@dataclass
class Release:
    version: str
    date: dt.date
    items: list[str]


def releases(text: str) -> list[Release]:
    """The releases of CHANGELOG.md, newest first: a heading
    `## <version> (<YYYY-MM-DD>)` and its items, each a `- ` line and the
    lines indented under it. Anything else in a release is refused, so that
    nothing is left out of the Debian changelog unseen."""
    found: list[Release] = []
    for n, line in enumerate(text.splitlines(), 1):
        m = RELEASE.match(line)
        if m:
            found.append(Release(m.group(1), dt.date.fromisoformat(m.group(2)), []))
        elif line.startswith("## "):
            raise DistError(f"CHANGELOG.md:{n}: a release heading is '## <version> (<date>)'")
        elif not found or not line.strip():
            continue
        elif line.startswith("- "):
            found[-1].items.append(line[2:].strip())
        elif line.startswith("  ") and found[-1].items:
            found[-1].items[-1] += " " + line.strip()
        else:
            raise DistError(f"CHANGELOG.md:{n}: a release holds only '- ' items")
    if not found:
        raise DistError("CHANGELOG.md has no release")
    if any(not r.items for r in found):
        raise DistError("CHANGELOG.md: a release without items")
    return found


def epoch(changelog: Path) -> int:
    if os.environ.get("SOURCE_DATE_EPOCH", "").strip():
        return int(os.environ["SOURCE_DATE_EPOCH"])
    newest = releases(changelog.read_text(encoding="utf-8"))[0].date
    return int(dt.datetime(newest.year, newest.month, newest.day,
                           tzinfo=dt.timezone.utc).timestamp())


def check_maintainer(maintainer: str) -> None:
    if not maintainer:
        raise DistError(NO_MAINTAINER)
    if not MAINTAINER.match(maintainer):
        raise DistError(f"orlix: ORLIX_MAINTAINER is {maintainer!r}; "
                        'it is written as "Your Name <you@example.org>"')


def gzipped(data: bytes) -> bytes:
    out = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9, mtime=0) as z:
        z.write(data)
    return out.getvalue()


def debian_changelog(text: str, maintainer: str) -> str:
    """One stanza a release; the items without Markdown's backquotes,
    wrapped to 78 columns."""
    stanzas = []
    for r in releases(text):
        items = [textwrap.fill(i.replace("`", ""), width=78, initial_indent="  * ",
                               subsequent_indent="    ", break_on_hyphens=False)
                 for i in r.items]
        stamp = dt.datetime(r.date.year, r.date.month, r.date.day, tzinfo=dt.timezone.utc)
        # RFC 5322, with English names whatever the locale.
        day = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"][stamp.weekday()]
        month = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                 "Nov", "Dec"][stamp.month - 1]
        when = f"{day}, {stamp.day:02d} {month} {stamp.year} 00:00:00 +0000"
        stanzas.append(f"orlix ({r.version}) unstable; urgency=medium\n\n"
                       + "\n".join(items) + f"\n\n -- {maintainer}  {when}\n")
    return "\n".join(stanzas)


def versioned_page(page: str, version: str) -> str:
    """The page with "orlix <version>" as the source in its .TH line."""
    lines = page.split("\n")
    for i, line in enumerate(lines):
        m = re.match(r'^\.TH (\S+) (\S+) (\S+) orlix (".*")$', line)
        if m:
            lines[i] = f'.TH {m.group(1)} {m.group(2)} {m.group(3)} "orlix {version}" {m.group(4)}'
            return "\n".join(lines)
    raise DistError('the page has no line .TH ORLIX 1 <date> orlix "<title>"')


def page_text(page: Path) -> str:
    """The page as plain ASCII text of at most 78 columns, no hyphenation."""
    proc = subprocess.run(["groff", "-t", "-man", "-Tascii", "-rLL=78n", "-rHY=0", "-P-cbou",
                           str(page)], capture_output=True, check=False)
    if proc.returncode != 0 or proc.stderr:
        raise DistError(f"groff on {page}: {proc.stderr.decode(errors='replace')}")
    lines = [l.rstrip() for l in proc.stdout.decode("ascii").split("\n")]
    return "\n".join(lines).strip("\n") + "\n"


def crlf(text: str) -> bytes:
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("ascii")


def copyright_file(license_text: str) -> str:
    """The Debian copyright file, in its machine-readable form, of LICENSE:
    its copyright line and its text, which Debian calls Expat."""
    holder = next((l for l in license_text.splitlines() if l.startswith("Copyright ")), None)
    if holder is None:
        raise DistError("LICENSE has no copyright line")
    body = license_text.split(holder, 1)[1].strip("\n")
    indented = "\n".join(f" {l}" if l.strip() else " ." for l in body.split("\n"))
    return ("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
            "Upstream-Name: orlix\n\n"
            "Files: *\n"
            f"Copyright: {holder.removeprefix('Copyright ').removeprefix('(c) ')}\n"
            "License: Expat\n"
            "Comment: the MIT License, as LICENSE names it\n\n"
            f"License: Expat\n{indented}\n")


def zip_bytes(entries: dict[str, bytes], when: int) -> bytes:
    """A zip of the entries, by their sorted names, all deflated, dated
    when (UTC), made on and for DOS (archive attribute, no owner). A zip's
    DOS dates begin in 1980: an earlier time is dated 1980-01-01."""
    stamp = dt.datetime.fromtimestamp(max(when, DOS_EPOCH), dt.timezone.utc)
    date_time = (stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second)
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, date_time)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0
            info.external_attr = 0x20
            z.writestr(info, entries[name], compresslevel=9)
    return out.getvalue()


def fill(template: str, values: dict[str, str]) -> str:
    def value(m: re.Match) -> str:
        if m.group(1) not in values:
            raise DistError(f"no value for @{m.group(1)}@")
        return values[m.group(1)]
    return re.sub(r"@([A-Z_]+)@", value, template)


def freedos_entries(opts) -> dict[str, bytes]:
    check_maintainer(opts.maintainer)
    if not opts.maintainer.isascii():
        raise DistError(f"orlix: the FreeDOS package's LSM is plain ASCII, which cannot hold "
                        f"ORLIX_MAINTAINER {opts.maintainer!r}: write the name in ASCII")
    date = dt.datetime.fromtimestamp(opts.epoch, dt.timezone.utc).date().isoformat()
    lsm = fill(opts.lsm.read_text(encoding="ascii"),
               {"VERSION": opts.version, "DATE": date, "MAINTAINER": opts.maintainer})
    return {
        "APPINFO/ORLIX.LSM": crlf(lsm),
        "BIN/ORLIX.COM": opts.com.read_bytes(),
        "DOC/ORLIX/ORLIX.TXT": crlf(page_text(opts.page)),
        "DOC/ORLIX/LICENSE.TXT": crlf(opts.license.read_text(encoding="ascii")),
    }


def win32_entries(opts) -> dict[str, bytes]:
    readme = fill(opts.readme.read_text(encoding="ascii"), {"VERSION": opts.version})
    return {
        "orlix32.exe": opts.exe.read_bytes(),
        "README.TXT": crlf(readme),
        "LICENSE.TXT": crlf(opts.license.read_text(encoding="ascii")),
    }


def tracked_files(tree: Path) -> dict[str, tuple[bytes, bool]]:
    """The files of the source at HEAD, as git keeps them, each with whether
    it is executable; a tree that is not a git checkout gives its files but
    the build folders and Python's caches."""
    try:
        probe = subprocess.run(["git", "-C", str(tree), "rev-parse", "--show-toplevel"],
                               capture_output=True, text=True)
    except FileNotFoundError:  # no git here: the tree's own files
        probe = subprocess.CompletedProcess([], 1, "", "")
    if probe.returncode == 0 and Path(probe.stdout.strip()).resolve() == tree.resolve():
        tar = subprocess.run(["git", "-C", str(tree), "archive", "--format=tar", "HEAD"],
                             capture_output=True, check=True).stdout
        files = {}
        with tarfile.open(fileobj=io.BytesIO(tar)) as t:
            for m in t.getmembers():
                if m.isfile():
                    files[m.name] = (t.extractfile(m).read(), bool(m.mode & 0o100))
        return files
    files = {}
    for path in sorted(tree.rglob("*")):
        rel = path.relative_to(tree)
        if (rel.parts[0].startswith("build") or ".git" == rel.parts[0]
                or "__pycache__" in rel.parts or path.suffix == ".pyc"):
            continue
        if path.is_file() and not path.is_symlink():
            files[rel.as_posix()] = (path.read_bytes(), os.access(path, os.X_OK))
    return files


def source_tar(files: dict[str, tuple[bytes, bool]], top: str, when: int) -> bytes:
    """A gzipped tar of the files under the folder top, folders included."""
    folders = {""}  # the top folder itself
    for name in files:
        parts = name.split("/")
        folders.update("/".join(parts[:i]) + "/" for i in range(1, len(parts)))
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w", format=tarfile.GNU_FORMAT) as t:
        # A folder sorts by its name and the separator, before what it holds.
        for name in sorted(folders | set(files)):
            info = tarfile.TarInfo(f"{top}/{name}".rstrip("/"))
            info.mtime = when
            info.uname = info.gname = "root"
            if name in folders:
                info.type, info.mode = tarfile.DIRTYPE, 0o755
                t.addfile(info)
            else:
                data, executable = files[name]
                info.size, info.mode = len(data), 0o755 if executable else 0o644
                t.addfile(info, io.BytesIO(data))
    return gzipped(out.getvalue())


def make_deb(opts) -> None:
    """cpack -G DEB with every file dated the epoch; the package is moved
    from cpack's work folder into the output folder."""
    shutil.rmtree(opts.work, ignore_errors=True)
    env = dict(os.environ, SOURCE_DATE_EPOCH=str(opts.epoch))
    proc = subprocess.run([opts.cpack, "-G", "DEB", "--config", str(opts.config),
                           "-B", str(opts.work)], env=env, capture_output=True, text=True)
    debs = sorted(opts.work.glob("*.deb"))
    if proc.returncode != 0 or len(debs) != 1:
        raise DistError(f"cpack -G DEB failed:\n{proc.stdout}{proc.stderr}")
    opts.out.mkdir(parents=True, exist_ok=True)
    shutil.move(debs[0], opts.out / debs[0].name)


def write(path: Path, data: bytes) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def run(opts) -> None:
    c = opts.command
    if c == "epoch":
        print(epoch(opts.changelog))
    elif c == "manual":
        page = versioned_page(opts.page.read_text(encoding="utf-8"), opts.version)
        write(opts.out / "orlix.1", page.encode("utf-8"))
        write(opts.out / "orlix.1.gz", gzipped(page.encode("utf-8")))
    elif c == "copyright":
        write(opts.out, copyright_file(opts.license.read_text(encoding="ascii")).encode())
    elif c == "changelog":
        check_maintainer(opts.maintainer)
        text = opts.changelog.read_text(encoding="utf-8")
        newest = releases(text)[0].version
        if newest != opts.version:
            raise DistError(f"CHANGELOG.md's newest release is {newest}, the project's version "
                            f"{opts.version}: give the release its entry")
        text = debian_changelog(text, opts.maintainer)
        write(opts.out, gzipped(text.encode("utf-8")))
    elif c == "deb":
        make_deb(opts)
    elif c == "freedos":
        write(opts.out, zip_bytes(freedos_entries(opts), opts.epoch))
    elif c == "win32":
        write(opts.out, zip_bytes(win32_entries(opts), opts.epoch))
    elif c == "source":
        top = f"orlix-{opts.version}"
        write(opts.out, source_tar(tracked_files(opts.tree), top, opts.epoch))


def parser() -> argparse.ArgumentParser:
    ap = argparse.ArgumentParser(description="Makes the files orlix ships.")
    sub = ap.add_subparsers(dest="command", required=True)
    options = {
        "epoch": ["changelog"],
        "manual": ["page", "version", "out"],
        "copyright": ["license", "out"],
        "changelog": ["changelog", "version", "maintainer", "out"],
        "deb": ["cpack", "config", "epoch", "work", "out"],
        "freedos": ["com", "page", "license", "lsm", "version", "maintainer", "epoch", "out"],
        "win32": ["exe", "readme", "license", "version", "epoch", "out"],
        "source": ["tree", "version", "epoch", "out"],
    }
    text = {"version", "maintainer", "cpack"}
    for command, names in options.items():
        p = sub.add_parser(command)
        for name in names:
            kind = int if name == "epoch" else str if name in text else Path
            p.add_argument(f"--{name}", type=kind, required=True)
    return ap


def main() -> int:
    try:
        run(parser().parse_args())
    except DistError as e:
        print(e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
