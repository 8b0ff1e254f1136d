#!/usr/bin/env python3
"""Tests of the build's own checks: that each fails on what it guards against.

cmake/check-freestanding.sh must pass the core's kind of object and fail on
a call into a hosted library, on a static constructor, and on an object it
cannot read. cmake/dos16-size.cmake must pass a program that fits its two
64 KB segments, to the last byte, and fail on one byte more in either, on a
missing layout symbol and on an nm that fails. The DOS programs' linker
script must give the stack the rest of the data segment, and fail the link
when that rest is less than the program's least stack, to the byte.
cmake/win32-stack.cmake must pass a header with the stack sizes asked for
and fail on any other, on a header without them and on an objdump that
fails. The layering check must pass src/ as it is and fail on a header of
a higher layer included from a lower one.

The tools come from the environment, as the build found them: ORLIX_CXX,
ORLIX_NM, ORLIX_OBJDUMP, ORLIX_CMAKE; ORLIX_SOURCE is the source tree.
"""
from __future__ import annotations

import os
import stat
import subprocess
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(os.environ.get("ORLIX_SOURCE", Path(__file__).resolve().parents[2]))
CXX = os.environ.get("ORLIX_CXX", "c++")
NM = os.environ.get("ORLIX_NM", "nm")
OBJDUMP = os.environ.get("ORLIX_OBJDUMP", "objdump")
CMAKE = os.environ.get("ORLIX_CMAKE", "cmake")

# The flags the core's check build (orlix_freestanding) compiles with.
FREESTANDING_FLAGS = ["-std=c++20", "-ffreestanding", "-fno-exceptions", "-fno-rtti",
                      "-fno-pie", "-fno-stack-protector", "-fno-threadsafe-statics",
                      "-fno-asynchronous-unwind-tables", "-Os"]

# What the core may do: the memory primitives, and calls into the kernel,
# which each DOS program supplies.
CLEAN = """
#include <string.h>
namespace orlix::dos { int Probe(char* area); }
struct Table { int values[4]; };
constexpr Table Fixed{{1, 2, 3, 4}};
int UseClean(char* area, const char* from) {
  memcpy(area, from, 4);
  return orlix::dos::Probe(area) + Fixed.values[2];
}
"""

# (name, source, whether the check passes, what its report must name)
FREESTANDING_CASES = [
    ("clean", CLEAN, True, []),
    ("heap", 'extern "C" void* malloc(unsigned long);\n'
             "void* Take() { return malloc(4); }\n",
     False, ["needs symbols it does not supply", "  malloc"]),
    ("new", "void* Take() { return new int(3); }\n",
     False, ["needs symbols it does not supply", "operator new"]),
    ("static string", '#include <string>\nstatic std::string text = "x";\n'
                      "int Length() { return (int)text.size(); }\n",
     False, ["need static constructors", "needs symbols it does not supply", "__cxa_atexit"]),
    ("dynamic initialiser", "int Seed(int);\nstatic int seeded = Seed(3);\n"
                            "int Seed(int v) { return v + seeded; }\n",
     False, ["need static constructors", "dynamic_initialiser.o"]),
]


def compile_core(work: str, name: str, source: str) -> Path:
    """source compiled as the core is, into <work>/<name>.o."""
    cpp, obj = Path(work, name + ".cpp"), Path(work, name + ".o")
    cpp.write_text(source)
    subprocess.run([CXX, *FREESTANDING_FLAGS, "-c", str(cpp), "-o", str(obj)], check=True)
    return obj


def check_freestanding(objects: list[Path], **tools: str) -> subprocess.CompletedProcess:
    env = dict(os.environ, NM=NM, OBJDUMP=OBJDUMP)
    env.update(tools)
    return subprocess.run(["sh", str(SOURCE / "cmake" / "check-freestanding.sh"),
                           *map(str, objects)], env=env, capture_output=True, text=True)


class FreestandingCheck(unittest.TestCase):
    def test_cases(self):
        for name, source, passes, report in FREESTANDING_CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as work:
                result = check_freestanding([compile_core(work, name.replace(" ", "_"), source)])
                self.assertEqual(result.returncode == 0, passes, result.stderr)
                for text in report:
                    self.assertIn(text, result.stderr)

    def test_unreadable_object_fails(self):
        with tempfile.TemporaryDirectory() as work:
            obj = Path(work, "garbage.o")
            obj.write_text("not an object\n")
            self.assertNotEqual(check_freestanding([obj]).returncode, 0)

    def test_failing_tools_fail(self):
        with tempfile.TemporaryDirectory() as work:
            obj = compile_core(work, "clean", CLEAN)
            for tool in ("NM", "OBJDUMP"):
                with self.subTest(tool):
                    self.assertNotEqual(check_freestanding([obj], **{tool: "false"}).returncode, 0)


def layout(text_end: int, data_end: int, bss_end: int, stack_top: int,
           stack: int = 0x1000) -> dict[str, int]:
    return {"__text_end": text_end, "__data_end": data_end, "__bss_start": data_end,
            "__bss_end": bss_end, "__stack_bottom": stack_top - stack, "__stack_top": stack_top}


# (name, symbols, whether the program fits)
SIZE_CASES = [
    ("small", layout(0x6000, 0x1010, 0x2000, 0xA000), True),
    ("both segments full", layout(0x10000, 0x1010, 0x2000, 0xFFF0), True),
    ("code one byte over", layout(0x10001, 0x1010, 0x2000, 0xA000), False),
    ("data one byte over", layout(0x6000, 0x1010, 0x2000, 0xFFF1), False),
    ("bss past the end of the segment", layout(0x6000, 0x1010, 0xFFF8, 0xFFF0, stack=-8), False),
]


class SizeCheck(unittest.TestCase):
    """nm is stood in for by cat, reading a symbol listing as nm prints it."""

    def size(self, listing: str, nm: str = "cat") -> subprocess.CompletedProcess:
        with tempfile.TemporaryDirectory() as work:
            elf = Path(work, "probe.elf")
            elf.write_text(listing)
            return subprocess.run([CMAKE, f"-DELF={elf}", f"-DNM={nm}", "-DNAME=probe.com",
                                   "-P", str(SOURCE / "cmake" / "dos16-size.cmake")],
                                  capture_output=True, text=True)

    @staticmethod
    def listing(symbols: dict[str, int]) -> str:
        return "".join(f"{value:08x} A {name}\n" for name, value in symbols.items())

    def test_cases(self):
        for name, symbols, fits in SIZE_CASES:
            with self.subTest(name):
                result = self.size(self.listing(symbols))
                self.assertEqual(result.returncode == 0, fits, result.stderr)
                if not fits:
                    self.assertIn("does not fit in its two 64 KB segments", result.stderr)

    def test_report(self):
        result = self.size(self.listing(layout(0x6000, 0x1010, 0x2000, 0xA000)))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr,
                         "probe.com: code 24576 bytes (40960 free in its segment); "
                         "data 4096, bss 4080, stack 4096 bytes (24560 free in theirs)\n")

    def test_missing_symbol_fails(self):
        symbols = layout(0x6000, 0x1010, 0x2000, 0xA000)
        del symbols["__stack_top"]
        result = self.size(self.listing(symbols))
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("has no symbol __stack_top", result.stderr)

    def test_failing_nm_fails(self):
        result = self.size(self.listing(layout(0x6000, 0x1010, 0x2000, 0xA000)), nm="false")
        self.assertNotEqual(result.returncode, 0)


def link_dos(work: str, bss: int, *defsyms: str) -> subprocess.CompletedProcess:
    """A program of bss bytes of bss, linked by the DOS programs' script with
    the given --defsym settings; the image is <work>/probe.elf."""
    cpp, obj = Path(work, "probe.cpp"), Path(work, "probe.o")
    cpp.write_text(f'extern "C" void _start() {{}}\nchar area[{bss}];\n')
    compiled = subprocess.run([CXX, "-m16", "-march=i386", "-ffreestanding", "-fno-pie", "-Os",
                               "-c", str(cpp), "-o", str(obj)], capture_output=True, text=True)
    if compiled.returncode != 0:
        raise unittest.SkipTest("g++ -m16 cannot compile here")
    return subprocess.run([CXX, "-m16", "-nostdlib", "-no-pie", "-static",
                           *(f"-Wl,--defsym={d}" for d in defsyms),
                           f"-Wl,-T,{SOURCE / 'src/platform/dos/int21/exe.ld'}",
                           "-Wl,--build-id=none", "-Wl,--no-warn-rwx-segments",
                           str(obj), "-o", str(Path(work, "probe.elf"))],
                          capture_output=True, text=True)


def stack_symbols(work: str) -> tuple[int, int]:
    listing = subprocess.run([NM, str(Path(work, "probe.elf"))], check=True,
                             capture_output=True, text=True).stdout
    found = {name: int(value, 16) for value, _, name in
             (line.split() for line in listing.splitlines() if len(line.split()) == 3)}
    return found["__stack_bottom"], found["__stack_top"]


class DosStackLayout(unittest.TestCase):
    BSS = 30000

    def test_stack_takes_the_rest_of_the_segment(self):
        with tempfile.TemporaryDirectory() as work:
            result = link_dos(work, self.BSS)
            self.assertEqual(result.returncode, 0, result.stderr)
            bottom, top = stack_symbols(work)
            self.assertEqual(top, 0xFFF0)
            self.assertEqual(bottom % 16, 0)
            self.assertGreater(bottom, self.BSS)

    def test_least_stack_to_the_byte(self):
        with tempfile.TemporaryDirectory() as work:
            link_dos(work, self.BSS)
            bottom, top = stack_symbols(work)
            for least, links in ((top - bottom, True), (top - bottom + 1, False)):
                with self.subTest(least=least):
                    result = link_dos(work, self.BSS, f"__stack_least={least}")
                    self.assertEqual(result.returncode == 0, links, result.stderr)
                    if not links:
                        self.assertIn("leave less stack than the program needs", result.stderr)

    def test_bss_past_the_segment_fails(self):
        with tempfile.TemporaryDirectory() as work:
            result = link_dos(work, 0xFFF0)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("do not fit in their 64 KB segment", result.stderr)

    def test_requested_stack(self):
        with tempfile.TemporaryDirectory() as work:
            result = link_dos(work, self.BSS, "__stack_request=4096")
            self.assertEqual(result.returncode, 0, result.stderr)
            bottom, top = stack_symbols(work)
            self.assertEqual(top - bottom, 4096)


# A Windows program's header as objdump -p shows the stack sizes.
HEADER = ("SizeOfStackReserve\t{reserve:08x}\nSizeOfStackCommit\t{commit:08x}\n"
          "SizeOfHeapReserve\t00100000\n")


class WindowsStackCheck(unittest.TestCase):
    """objdump is stood in for by a script that prints a header listing."""

    def check(self, header: str | None, reserve: int = 3145728, commit: int = 8192,
              objdump: str | None = None) -> subprocess.CompletedProcess:
        with tempfile.TemporaryDirectory() as work:
            exe = Path(work, "probe.exe")
            exe.write_text(header or "")
            if objdump is None:
                fake = Path(work, "objdump")
                fake.write_text('#!/bin/sh\n[ "$1" = -p ] && cat "$2"\n')
                fake.chmod(fake.stat().st_mode | stat.S_IXUSR)
                objdump = str(fake)
            return subprocess.run([CMAKE, f"-DEXE={exe}", f"-DOBJDUMP={objdump}",
                                   f"-DRESERVE={reserve}", f"-DCOMMIT={commit}",
                                   "-P", str(SOURCE / "cmake" / "win32-stack.cmake")],
                                  capture_output=True, text=True)

    def test_cases(self):
        rows = [
            ("as asked", 3145728, 8192, True),
            ("the old reserve", 1048576, 8192, False),
            ("another commit", 3145728, 4096, False),
        ]
        for name, reserve, commit, passes in rows:
            with self.subTest(name):
                result = self.check(HEADER.format(reserve=reserve, commit=commit))
                self.assertEqual(result.returncode == 0, passes, result.stderr)
                if not passes:
                    self.assertIn("the build asks for 3145728 and 8192", result.stderr)

    def test_header_without_the_sizes_fails(self):
        result = self.check("SizeOfHeapReserve\t00100000\n")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("shows no SizeOfStackReserve", result.stderr)

    def test_failing_objdump_fails(self):
        result = self.check(HEADER.format(reserve=3145728, commit=8192), objdump="false")
        self.assertNotEqual(result.returncode, 0)


# ---- Layers ---------------------------------------------------------------

# Each layer of src/ and the layers its files may include. "interface" is
# platform/services.h, "profile" each build's profile.h; driver leans on
# format, format on shared, shared on the platform's interface; the DOS
# runtime (platform/dos outside host/ and int21/) on common and itself.
LAYER_MAY_INCLUDE = {
    "driver": {"driver", "format", "shared", "interface", "profile", "common"},
    "format": {"format", "shared", "interface", "profile", "common"},
    "shared": {"shared", "interface", "profile", "common"},
    "interface": {"interface", "profile", "common"},
    "profile": {"profile", "common"},
    "common": {"common"},
    "dos": {"dos", "profile", "interface", "common"},
    "host": {"host", "dos", "profile", "interface", "common"},
    "int21": {"int21", "dos", "profile", "interface", "common"},
    "win32": {"win32", "profile", "interface", "common"},
}


def layer_of(src: Path, file: Path) -> str:
    """The layer of a file of src/."""
    rel = file.relative_to(src).parts
    if rel[-1] == "profile.h":
        return "profile"
    if rel[0] != "platform":
        return rel[0]
    if len(rel) == 2:
        return "interface"
    if rel[1] == "dos" and len(rel) > 3:
        return rel[2]  # host or int21
    return rel[1]


def resolve_include(src: Path, file: Path, text: str) -> Path | None:
    """The file of src/ that #include "text" in file names: "profile.h" is
    the build's profile (platform/<build>/profile/), every other header is
    named by its path from src/, the one include root. None where text names
    no file so."""
    if text == "profile.h":
        build = "win32" if "win32" in file.relative_to(src).parts else "dos"
        return src / "platform" / build / "profile" / "profile.h"
    candidate = src / text
    return candidate if candidate.is_file() else None


def layering_faults(src: Path) -> list[str]:
    """Every #include of a file of src/ that reaches a layer it may not, or
    that does not name its header by the header's path from src/."""
    faults = []
    src = src.resolve()
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        layer = layer_of(src, file)
        for number, line in enumerate(file.read_text().splitlines(), 1):
            stripped = line.strip()
            if not stripped.startswith("#include \""):
                continue
            text = stripped.split('"')[1]
            target = resolve_include(src, file, text)
            if target is None:
                faults.append(f"{file.relative_to(src)}:{number}: {text} is not a path from src/")
                continue
            if layer_of(src, target) not in LAYER_MAY_INCLUDE[layer]:
                faults.append(f"{file.relative_to(src)}:{number}: {layer} includes "
                              f"{target.relative_to(src)} ({layer_of(src, target)})")
    return faults


class Layering(unittest.TestCase):
    def test_the_tree_leans_downward(self):
        self.assertEqual(layering_faults(SOURCE / "src"), [])

    def test_an_upward_include_fails(self):
        # A small tree of the same shape: each row adds one include to it.
        rows = [
            ("platform/common/a.h", '#include "format/entry.h"', "common includes format/entry.h"),
            ("platform/common/a.h", '#include "platform/services.h"',
             "common includes platform/services.h"),
            ("platform/dos/a.cpp", '#include "platform/dos/host/vdos.h"',
             "dos includes platform/dos/host/vdos.h"),
            ("platform/dos/a.cpp", '#include "platform/win32/rules.h"',
             "dos includes platform/win32/rules.h"),
            ("shared/a.cpp", '#include "driver/gpc.h"', "shared includes driver/gpc.h"),
            ("format/a.cpp", '#include "driver/gpc.h"', "format includes driver/gpc.h"),
            ("platform/dos/a.cpp", '#include "platform/dos/kernel.h"', None),
            ("platform/dos/a.cpp", '#include "profile.h"', None),
            ("driver/a.cpp", '#include "format/entry.h"', None),
            # One root: a header is named by its path from src/ alone.
            ("platform/dos/a.cpp", '#include "kernel.h"', "kernel.h is not a path from src/"),
            ("platform/dos/a.cpp", '#include "common/zone.h"',
             "common/zone.h is not a path from src/"),
            ("platform/dos/a.cpp", '#include "services.h"', "services.h is not a path from src/"),
        ]
        for where, include, fault in rows:
            with self.subTest(where=where, include=include), tempfile.TemporaryDirectory() as work:
                src = Path(work) / "src"
                for name in ["format/entry.h", "driver/gpc.h", "platform/services.h",
                             "platform/dos/kernel.h", "platform/dos/host/vdos.h",
                             "platform/dos/profile/profile.h",
                             "platform/win32/rules.h", "platform/common/zone.h"]:
                    (src / name).parent.mkdir(parents=True, exist_ok=True)
                    (src / name).write_text("#pragma once\n")
                (src / where).parent.mkdir(parents=True, exist_ok=True)
                (src / where).write_text(include + "\n")
                faults = layering_faults(src)
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(fault, faults[0])
                    self.assertTrue(faults[0].startswith(f"{where}:1: "), faults[0])


if __name__ == "__main__":
    unittest.main()
