#!/usr/bin/env python3
"""Checks of the packages that the dist target makes (cmake/dist.cmake).

  dist_test.py build   --source SRC --work W --maintainer M
      configures two new build folders at two paths, W/one and W/two, and
      runs `cmake --build <folder> --target dist` in both, side by side. W/one
      is first configured without a maintainer, where dist must stop and say
      what to set. Each must leave exactly the four archives in dist/, and the
      two builds' archives must be the same bytes.
  dist_test.py deb     --work W
      the Debian package of W/one: lintian -I --pedantic reports nothing; its
      files, fields, copyright file, changelog and manual page; its program
      stripped and hardened, and listing a fixture.
  dist_test.py freedos --work W
      ORLIX.ZIP unpacked into a folder: 8.3 upper-case names, deflate only,
      the LSM's fields, the manual as text, and BIN\\ORLIX.COM run from the
      unpacked folder in DOSBox on a fixture.
  dist_test.py win32   --work W
      the Windows archive unpacked: its three files, orlix32.exe stripped,
      its version resource read back, and the program run under wine on a
      fixture (through the build's orlix32-launch.exe).
  dist_test.py source  --work W --source SRC
      the source archive: the files of HEAD under orlix-<version>/, each
      with its bytes.
  dist_test.py hardening --build B
      the Linux hardening is in build/orlix and in none of the cross builds'
      programs.

The tools come from the environment as the build found them: ORLIX_CMAKE,
ORLIX_CXX, ORLIX_GENERATOR, ORLIX_REQUIRE_ALL. Every archive must date its
files by SOURCE_DATE_EPOCH, or else by the newest release of CHANGELOG.md.
Prints one line per failed check and "N passed, N failed"; the status is 0
when all passed.
"""
from __future__ import annotations

import argparse
import concurrent.futures
import datetime as dt
import gzip
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "e2e"))
sys.path.insert(0, str(HERE.parent / "e2e" / "backends"))
sys.path.insert(0, str(HERE.parent / "doc"))
import pe  # noqa: E402
from checks import Checks, run  # noqa: E402
import dist_dos_wine  # noqa: E402

CMAKE = os.environ.get("ORLIX_CMAKE", "cmake")
# What lintian is told to pass over, where the project has anything to tell it.
OVERRIDES = HERE.parent.parent / "packaging/debian/lintian-overrides"
NO_MAINTAINER = 'configure with -DORLIX_MAINTAINER="Your Name <you@example.org>"'


def cache_value(build: Path, name: str) -> str:
    text = (build / "CMakeCache.txt").read_text()
    m = re.search(rf"^{name}:[A-Z]+=(.*)$", text, re.M)
    return m.group(1) if m else ""


def version_of(build: Path) -> str:
    return cache_value(build, "CMAKE_PROJECT_VERSION")


def expected_epoch(source: Path) -> int:
    if os.environ.get("SOURCE_DATE_EPOCH", "").strip():
        return int(os.environ["SOURCE_DATE_EPOCH"])
    m = re.search(r"^## \S+ \((\d{4})-(\d\d)-(\d\d)\)$",
                  (source / "CHANGELOG.md").read_text(), re.M)
    day = dt.datetime(int(m[1]), int(m[2]), int(m[3]), tzinfo=dt.timezone.utc)
    return int(day.timestamp())


def archive_names(version: str, arch: str) -> list[str]:
    return sorted([f"orlix_{version}_{arch}.deb", "ORLIX.ZIP", f"orlix-{version}-win32.zip",
                   f"orlix-{version}.tar.gz"])


# build

def configure(source: Path, folder: Path, *args: str) -> subprocess.CompletedProcess:
    cmd = [CMAKE, "-S", str(source), "-B", str(folder),
           f"-DORLIX_REQUIRE_ALL={os.environ.get('ORLIX_REQUIRE_ALL', 'OFF')}", *args]
    if os.environ.get("ORLIX_GENERATOR"):
        cmd += ["-G", os.environ["ORLIX_GENERATOR"]]
    if os.environ.get("ORLIX_CXX"):
        cmd.append(f"-DCMAKE_CXX_COMPILER={os.environ['ORLIX_CXX']}")
    return run(cmd, timeout=300)


def dist(folder: Path) -> subprocess.CompletedProcess:
    return run([CMAKE, "--build", str(folder), "--target", "dist", "-j", str(os.cpu_count() or 2)],
               timeout=600)


def make_one(source: Path, folder: Path, maintainer: str, refusal: bool) -> list[str]:
    """Configures folder and makes dist in it; with refusal, first without a
    maintainer. Hands back what went wrong."""
    faults = []
    if refusal:
        proc = configure(source, folder, "-DORLIX_MAINTAINER=")
        out = proc.stdout.decode(errors="replace") + proc.stderr.decode(errors="replace")
        if proc.returncode != 0:
            return [f"configure without a maintainer failed:\n{out[-2000:]}"]
        proc = dist(folder)
        out = proc.stdout.decode(errors="replace") + proc.stderr.decode(errors="replace")
        # CMake wraps a message's lines.
        if proc.returncode == 0 or NO_MAINTAINER not in " ".join(out.split()):
            faults.append(f"dist without a maintainer: status {proc.returncode}, "
                          f"and no word of what to set:\n{out[-2000:]}")
    proc = configure(source, folder, f"-DORLIX_MAINTAINER={maintainer}")
    if proc.returncode != 0:
        return faults + [f"configure failed:\n{proc.stderr.decode(errors='replace')[-2000:]}"]
    proc = dist(folder)
    if proc.returncode != 0:
        out = proc.stdout.decode(errors="replace") + proc.stderr.decode(errors="replace")
        faults.append(f"dist failed:\n{out[-3000:]}")
    return faults


def check_build(opts, c: Checks) -> None:
    shutil.rmtree(opts.work, ignore_errors=True)
    opts.work.mkdir(parents=True)
    # Two paths of different lengths, so that no build path can hide in a file.
    folders = [opts.work / "one", opts.work / "second-build" / "two"]
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        jobs = [pool.submit(make_one, opts.source, folders[0], opts.maintainer, True),
                pool.submit(make_one, opts.source, folders[1], opts.maintainer, False)]
        for folder, job in zip(folders, jobs):
            faults = job.result()
            c.expect(not faults, f"dist in {folder}", "\n".join(faults))
    if c.failed:
        return
    arch = run(["dpkg", "--print-architecture"]).stdout.decode().strip()
    want = archive_names(version_of(folders[0]), arch)
    for folder in folders:
        got = sorted(p.name for p in (folder / "dist").iterdir())
        c.expect(got == want, f"the archives in {folder}/dist", f"{got}, expected {want}")
    for name in want:
        one, two = (f / "dist" / name for f in folders)
        c.expect(one.exists() and two.exists() and one.read_bytes() == two.read_bytes(),
                 f"{name}: two builds give the same bytes")


# deb

def deb_path(work: Path) -> Path:
    debs = sorted((work / "one" / "dist").glob("*.deb"))
    if len(debs) != 1:
        raise SystemExit(f"no package in {work}/one/dist: run the build check first")
    return debs[0]


def expected_deb_files() -> list[str]:
    return sorted("./usr/" + f for f in [
        "bin/orlix", "share/man/man1/orlix.1.gz", "share/doc/orlix/copyright",
        "share/doc/orlix/changelog.gz", "share/doc/orlix/templates.md",
        "share/orlix/orlix.com", "share/orlix/orlix32.exe"]
        + (["share/lintian/overrides/orlix"] if OVERRIDES.exists() else []))


def gzip_faults(data: bytes) -> list[str]:
    """What Debian's rules for a gzipped document find wrong: a time or a
    name in the header, or less than the highest compression."""
    faults = []
    flags, mtime, xfl = data[3], int.from_bytes(data[4:8], "little"), data[8]
    if data[:3] != b"\x1f\x8b\x08":
        return ["not gzip"]
    if mtime:
        faults.append(f"dated {mtime}")
    if flags & 0x08:
        faults.append("names a file")
    if xfl != 2:
        faults.append("not at the highest compression")
    return faults


def check_deb(opts, c: Checks) -> None:
    deb = deb_path(opts.work)
    one = opts.work / "one"
    version, maintainer = version_of(one), cache_value(one, "ORLIX_MAINTAINER")
    proc = run(["lintian", "-I", "--pedantic", str(deb)], timeout=300)
    stderr = [l for l in proc.stderr.decode(errors="replace").splitlines()
              if "running with root privileges is not recommended" not in l]
    c.expect(proc.returncode == 0 and not proc.stdout.strip() and not stderr,
             "lintian -I --pedantic says nothing",
             (proc.stdout.decode(errors="replace") + "\n".join(stderr))[-3000:])
    listing = run(["dpkg-deb", "-c", str(deb)]).stdout.decode().splitlines()
    files = sorted(l.split()[-1] for l in listing if not l.startswith("d"))
    c.expect(files == expected_deb_files(), "the package's files",
             f"{files}, expected {expected_deb_files()}")
    stamps = {" ".join(l.split()[3:5]) for l in listing}
    when = dt.datetime.fromtimestamp(expected_epoch(opts.source), dt.timezone.utc)
    c.expect(stamps == {when.strftime("%Y-%m-%d %H:%M")}, "every file dated the epoch",
             str(stamps))
    fields = run(["dpkg-deb", "-f", str(deb)]).stdout.decode()
    for field, value in [("Package", "orlix"), ("Version", version),
                         ("Maintainer", maintainer), ("Section", "utils")]:
        c.expect(f"\n{field}: {value}\n" in "\n" + fields, f"the field {field}: {value}", fields)
    c.expect(re.search(r"^Depends: .*libc6", fields, re.M) is not None,
             "the dependencies found by dpkg-shlibdeps", fields)
    root = opts.work / "deb-root"
    shutil.rmtree(root, ignore_errors=True)
    run(["dpkg-deb", "-x", str(deb), str(root)], check=True)
    check_deb_documents(opts, c, root, version, maintainer)
    check_deb_program(opts, c, root)


def check_deb_documents(opts, c: Checks, root: Path, version: str, maintainer: str) -> None:
    doc = root / "usr/share/doc/orlix"
    copyright_text = (doc / "copyright").read_text()
    license_text = (opts.source / "LICENSE").read_text()
    body = license_text.split("\n\n", 2)[2]
    c.expect(copyright_text.startswith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
        and "\nFiles: *\nCopyright: 2026 the orlix authors\nLicense: Expat\n" in copyright_text
        and all(f" {l}" in copyright_text for l in body.splitlines() if l.strip()),
        "the copyright file: machine-readable, with the whole license", copyright_text)
    for name in ("changelog.gz", "../../man/man1/orlix.1.gz"):
        faults = gzip_faults((doc / name).read_bytes())
        c.expect(not faults, f"{name} gzipped as Debian wants", ", ".join(faults))
    changelog = opts.work / "changelog"
    changelog.write_bytes(gzip.decompress((doc / "changelog.gz").read_bytes()))
    proc = run(["dpkg-parsechangelog", "-l", str(changelog)])
    parsed = proc.stdout.decode()
    c.expect(proc.returncode == 0 and f"\nVersion: {version}\n" in parsed
             and f"\nMaintainer: {maintainer}\n" in parsed,
             "the changelog parses, with the version and the maintainer",
             parsed + proc.stderr.decode(errors="replace"))
    page = gzip.decompress((root / "usr/share/man/man1/orlix.1.gz").read_bytes()).decode()
    c.expect(re.search(rf'^\.TH ORLIX 1 \S+ "orlix {re.escape(version)}" ', page, re.M)
             is not None, "the manual's header names the version")
    installed = root / "usr/share/lintian/overrides/orlix"
    overrides = installed.read_text().splitlines() if installed.exists() else []
    unexplained = [l for i, l in enumerate(overrides) if l.strip() and not l.startswith("#")
                   and (i == 0 or not overrides[i - 1].startswith("#"))]
    c.expect(not unexplained, "every lintian override has its comment", str(unexplained))


def elf_faults(program: Path) -> list[str]:
    """What Debian's hardening and stripping would find missing in an ELF
    program."""
    sections = run(["readelf", "-SW", str(program)]).stdout.decode()
    dynamic = run(["readelf", "-dW", str(program)]).stdout.decode()
    segments = run(["readelf", "-lW", str(program)]).stdout.decode()
    symbols = run(["readelf", "--dyn-syms", "-W", str(program)]).stdout.decode()
    faults = []
    for name in (".symtab", ".comment", ".debug_info"):
        if f" {name} " in sections:
            faults.append(f"a section {name}")
    if "DYN (Position-Independent Executable file)" not in run(
            ["readelf", "-hW", str(program)]).stdout.decode():
        faults.append("not position-independent")
    if "BIND_NOW" not in dynamic:
        faults.append("symbols not bound at start (-z now)")
    if "GNU_RELRO" not in segments:
        faults.append("no read-only relocations (-z relro)")
    if "__stack_chk_fail" not in symbols:
        faults.append("no stack protector")
    if not re.search(r"__\w+_chk\b", symbols.replace("__stack_chk_fail", "")):
        faults.append("no checked C library function (_FORTIFY_SOURCE)")
    return faults


def check_deb_program(opts, c: Checks, root: Path) -> None:
    program = root / "usr/bin/orlix"
    faults = elf_faults(program)
    c.expect(not faults, "usr/bin/orlix stripped and hardened", ", ".join(faults))
    tree = dist_dos_wine.fixture(opts.work / "deb-tree")
    env = {"PATH": "/usr/bin:/bin", "ORLIX_DRIVE_C": str(tree), "TZ": "UTC0"}
    proc = run([str(program), "/b", "/D", "/F", "#F #s\\n", "C:\\*.TXT"], cwd=tree, env=env)
    c.expect((proc.returncode, proc.stdout, proc.stderr) == (0, dist_dos_wine.TXT_LINES, b""),
             "the packaged orlix lists a fixture", repr((proc.returncode, proc.stdout, proc.stderr)))
    for name in ("orlix.com", "orlix32.exe"):
        c.expect((root / "usr/share/orlix" / name).read_bytes()
                 == (opts.work / "one" / name).read_bytes(), f"usr/share/orlix/{name} as built")


# FreeDOS and Windows archives

DOS_NAME = re.compile(r"^[A-Z0-9_~!#$%&'()@^{}-]{1,8}(\.[A-Z0-9_~!#$%&'()@^{}-]{1,3})?$")
LSM_FIELDS = ["Title", "Version", "Entered-date", "Description", "Keywords", "Author",
              "Maintained-by", "Platforms", "Copying-policy"]


def unpack(archive: Path, folder: Path, c: Checks) -> zipfile.ZipFile:
    """Unpacks archive into folder (made anew) and checks it as a whole:
    an independent unzip reads it, every entry is deflated and dated the
    epoch, and the names come in order."""
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    proc = run(["unzip", "-tq", str(archive)])
    c.expect(proc.returncode == 0, f"unzip -t {archive.name}", proc.stdout.decode(errors="replace"))
    z = zipfile.ZipFile(archive)
    names = [i.filename for i in z.infolist()]
    c.expect(names == sorted(names), f"{archive.name}: entries in order", str(names))
    c.expect(all(i.compress_type == zipfile.ZIP_DEFLATED for i in z.infolist()),
             f"{archive.name}: deflate only")
    return z


def check_dated(z: zipfile.ZipFile, when: int, c: Checks, what: str) -> None:
    stamp = dt.datetime.fromtimestamp(when, dt.timezone.utc)
    want = (stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second // 2 * 2)
    dates = {i.date_time for i in z.infolist()}
    c.expect(dates == {want}, f"{what}: every entry dated the epoch", str(dates))


def text_faults(data: bytes, width: int = 79) -> list[str]:
    """What keeps a text from reading well on DOS or in cmd: bare line
    feeds, bytes outside ASCII, lines as wide as the 80-column screen or
    wider (a full line wraps, and the screen shows an empty one after it)."""
    faults = []
    if not data.endswith(b"\r\n") or data.count(b"\n") != data.count(b"\r\n"):
        faults.append("a line end that is not CR LF")
    if any(b > 0x7E or (b < 0x20 and b not in (0x0D, 0x0A)) for b in data):
        faults.append("a byte outside printable ASCII")
    wide = [l for l in data.split(b"\r\n") if len(l) > width]
    if wide:
        faults.append(f"{len(wide)} lines over {width} columns, such as {wide[0]!r}")
    return faults


def check_freedos(opts, c: Checks) -> None:
    one = opts.work / "one"
    version, maintainer = version_of(one), cache_value(one, "ORLIX_MAINTAINER")
    folder = opts.work / "freedos"
    z = unpack(one / "dist" / "ORLIX.ZIP", folder, c)
    check_dated(z, expected_epoch(opts.source), c, "ORLIX.ZIP")
    z.extractall(folder)
    names = sorted(i.filename for i in z.infolist())
    want = ["APPINFO/ORLIX.LSM", "BIN/ORLIX.COM", "DOC/ORLIX/LICENSE.TXT", "DOC/ORLIX/ORLIX.TXT"]
    c.expect(names == want, "ORLIX.ZIP holds the FreeDOS layout", f"{names}, expected {want}")
    c.expect(all(DOS_NAME.match(part) for n in names for part in n.split("/")),
             "every name 8.3 and upper case", str(names))
    if names != want:
        return
    lsm = (folder / "APPINFO/ORLIX.LSM").read_bytes()
    c.expect(not text_faults(lsm), "the LSM is DOS text", ", ".join(text_faults(lsm)))
    lines = lsm.decode("ascii").split("\r\n")
    c.expect(lines[0] == "Begin3" and lines[-2:] == ["End", ""], "the LSM runs from Begin3 to End",
             str(lines))
    fields = dict(l.split(":", 1) for l in lines[1:-2])
    fields = {k: v.strip() for k, v in fields.items()}
    c.expect(all(fields.get(f) for f in LSM_FIELDS), "the LSM's fields", str(fields))
    when = dt.datetime.fromtimestamp(expected_epoch(opts.source), dt.timezone.utc)
    for key, value in [("Title", "orlix"), ("Version", version), ("Platforms", "DOS"),
                       ("Copying-policy", "MIT"), ("Maintained-by", maintainer),
                       ("Entered-date", when.date().isoformat())]:
        c.expect(fields.get(key) == value, f"the LSM's {key}: {value}", str(fields.get(key)))
    manual = (folder / "DOC/ORLIX/ORLIX.TXT").read_bytes()
    c.expect(not text_faults(manual), "ORLIX.TXT is DOS text for 80 columns",
             ", ".join(text_faults(manual)))
    text = manual.decode("ascii", errors="replace")
    c.expect(text.startswith("ORLIX(1)") and f"orlix {version}" in text
             and "LIMITATIONS" in text and "\b" not in text,
             "ORLIX.TXT is the manual, plain, with its version")
    check_license_text(opts, c, folder / "DOC/ORLIX/LICENSE.TXT")
    c.expect((folder / "BIN/ORLIX.COM").read_bytes() == (one / "orlix.com").read_bytes(),
             "BIN\\ORLIX.COM is the built orlix.com")
    dist_dos_wine.check_dosbox(folder, opts.work / "freedos-run", c)


def check_license_text(opts, c: Checks, path: Path) -> None:
    data = path.read_bytes()
    c.expect(data == (opts.source / "LICENSE").read_bytes().replace(b"\n", b"\r\n"),
             f"{path.name} is LICENSE in CR LF")


def check_win32(opts, c: Checks) -> None:
    one = opts.work / "one"
    version = version_of(one)
    folder = opts.work / "win32"
    z = unpack(one / "dist" / f"orlix-{version}-win32.zip", folder, c)
    check_dated(z, expected_epoch(opts.source), c, "the Windows archive")
    z.extractall(folder)
    names = sorted(i.filename for i in z.infolist())
    c.expect(names == ["LICENSE.TXT", "README.TXT", "orlix32.exe"], "the Windows archive's files",
             str(names))
    if "orlix32.exe" not in names:
        return
    readme = (folder / "README.TXT").read_bytes()
    c.expect(not text_faults(readme), "README.TXT is Windows text for 80 columns",
             ", ".join(text_faults(readme)))
    c.expect(f"orlix32 {version}".encode() in readme and not re.search(rb"@[A-Z_]+@", readme),
             "README.TXT names the version, every value filled in")
    check_license_text(opts, c, folder / "LICENSE.TXT")
    info = pe.read((folder / "orlix32.exe").read_bytes())
    c.expect(info.symbols == 0, "orlix32.exe is stripped", f"{info.symbols} symbols")
    c.expect(info.timestamp == 0, "orlix32.exe holds no link time", str(info.timestamp))
    numbers = tuple(int(n) for n in version.split(".")) + (0,)
    c.expect(info.file_version == numbers and info.product_version == numbers,
             "the version resource's numbers", f"{info.file_version} {info.product_version}")
    want = {"ProductName": "orlix", "FileVersion": version, "ProductVersion": version,
            "OriginalFilename": "orlix32.exe", "InternalName": "orlix32",
            "CompanyName": "the orlix authors"}
    got = {k: info.strings.get(k) for k in want}
    c.expect(got == want, "the version resource's texts", f"{info.strings}")
    c.expect("directory lister" in info.strings.get("FileDescription", "")
             and info.strings.get("LegalCopyright", "").startswith(
                 "Copyright (c) 2026 the orlix authors"),
             "the description and the copyright", str(info.strings))
    c.expect(info.translations == [(0x409, 1200)], "the resource's language",
             str(info.translations))
    # README.TXT's examples: "  orlix32 <arguments>  <what it does>".
    examples = [re.split(r"\s{2,}", l.strip())[0].split(" ", 1)
                for l in readme.decode("ascii").splitlines() if l.startswith("  orlix32")]
    lines = [re.sub(r"\s>\s*\S+$", "", e[1]) if len(e) > 1 else "" for e in examples]
    c.expect(len(lines) >= 3, "README.TXT shows how to run it", str(lines))
    dist_dos_wine.check_wine(folder / "orlix32.exe", one / "orlix32-launch.exe",
                             opts.work / "win32-run", c, lines)


# source

def check_source(opts, c: Checks) -> None:
    one = opts.work / "one"
    version = version_of(one)
    archive = one / "dist" / f"orlix-{version}.tar.gz"
    data = archive.read_bytes()
    c.expect(not gzip_faults(data), "the source archive's gzip", ", ".join(gzip_faults(data)))
    with tarfile.open(fileobj=io.BytesIO(data)) as t:
        members = t.getmembers()
        files = {m.name: t.extractfile(m).read() for m in members if m.isfile()}
    top = f"orlix-{version}"
    # Folders by their names with the separator, as they hold their entries.
    names = [m.name + "/" if m.isdir() else m.name for m in members]
    c.expect(names == sorted(names) and names[0] == top + "/", "entries in order under " + top,
             str(names[:5]))
    c.expect({m.mtime for m in members} == {expected_epoch(opts.source)}
             and {(m.uid, m.gid) for m in members} == {(0, 0)},
             "every entry dated the epoch, owned by no one")
    listed = run(["git", "-C", str(opts.source), "ls-tree", "-r", "--name-only", "HEAD"])
    if listed.returncode != 0:
        print("note: the source is no git checkout; its files are not compared")
        return
    tracked = sorted(f"{top}/{n}" for n in listed.stdout.decode().splitlines())
    c.expect(sorted(files) == tracked, "the archive holds the files of HEAD",
             f"{len(files)} files, {len(tracked)} tracked")
    for name in ("CMakeLists.txt", "LICENSE", "src/platform/win32/orlix32.rc"):
        committed = run(["git", "-C", str(opts.source), "show", f"HEAD:{name}"]).stdout
        c.expect(files.get(f"{top}/{name}") == committed, f"{name} as committed")


# hardening of the suite's own build

def check_hardening(opts, c: Checks) -> None:
    faults = [f for f in elf_faults(opts.build / "orlix")
              if f not in ("a section .symtab", "a section .comment")]
    c.expect(not faults, "build/orlix is hardened", ", ".join(faults))
    hardening = re.compile(r"__stack_chk_(fail|guard)|__\w+_chk\b")
    elf = opts.build / "dos16" / "orlix_com.elf"
    symbols = run(["nm", str(elf)]).stdout.decode()
    c.expect(bool(symbols) and not hardening.search(symbols),
             "orlix.com has neither stack protector nor checked functions",
             str(hardening.findall(symbols)[:5]))
    nm = shutil.which("i686-w64-mingw32-nm")
    exe = opts.build / "win32" / "orlix32-stack.exe"
    symbols = run([nm, str(exe)]).stdout.decode() if nm else ""
    c.expect(bool(symbols) and not hardening.search(symbols),
             "orlix32.exe has neither stack protector nor checked functions",
             str(hardening.findall(symbols)[:5]))


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("mode", choices=["build", "deb", "freedos", "win32", "source", "hardening"])
    ap.add_argument("--source", type=Path)
    ap.add_argument("--work", type=Path)
    ap.add_argument("--build", type=Path)
    ap.add_argument("--maintainer", default="orlix packager <packager@example.org>")
    opts = ap.parse_args()
    for name in ("source", "work", "build"):
        if getattr(opts, name):
            setattr(opts, name, getattr(opts, name).resolve())
    c = Checks()
    {"build": check_build, "deb": check_deb, "freedos": check_freedos, "win32": check_win32,
     "source": check_source, "hardening": check_hardening}[opts.mode](opts, c)
    return c.done()


if __name__ == "__main__":
    sys.exit(main())
