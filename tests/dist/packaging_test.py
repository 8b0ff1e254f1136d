#!/usr/bin/env python3
"""Unit tests of packaging/dist.py's rules, on texts made here: the reading
of CHANGELOG.md, the Debian changelog made from it, the epoch, the
maintainer's form, the manual's header, and archives that do not depend on
the order they are given their files in."""
from __future__ import annotations

import gzip
import io
import os
import subprocess
import sys
import tarfile
import tempfile
import unittest
import zipfile
from pathlib import Path

SOURCE = Path(os.environ.get("ORLIX_SOURCE", Path(__file__).resolve().parents[2]))
sys.path.insert(0, str(SOURCE / "packaging"))
import dist  # noqa: E402

CHANGES = """# Changes

Prose before the first release is the file's own.

## 0.2.0 (2027-03-01)

- Second: a long item that goes on and on until it has to be wrapped by the
  maker of the Debian changelog, with `code` in it.
- Another.

## 0.1.0 (2027-01-02)

- First.
"""


class Releases(unittest.TestCase):
    def test_newest_first_with_items_joined(self):
        found = dist.releases(CHANGES)
        self.assertEqual([r.version for r in found], ["0.2.0", "0.1.0"])
        self.assertEqual(str(found[0].date), "2027-03-01")
        self.assertEqual(len(found[0].items), 2)
        self.assertTrue(found[0].items[0].endswith("with `code` in it."))

    def test_refused(self):
        cases = [
            ("a heading not of a release", "## Unreleased\n\n- x\n"),
            ("prose inside a release", "## 1.0 (2027-01-01)\n\nSome prose.\n"),
            ("a release without items", "## 1.0 (2027-01-01)\n\n## 0.9 (2026-01-01)\n\n- x\n"),
            ("no release at all", "# Changes\n"),
        ]
        for what, text in cases:
            with self.subTest(what), self.assertRaises(dist.DistError):
                dist.releases(text)


class DebianChangelog(unittest.TestCase):
    def test_stanzas_parse_with_their_dates(self):
        text = dist.debian_changelog(CHANGES, "A Packager <a@example.org>")
        self.assertTrue(all(len(l) <= 80 for l in text.splitlines()), text)
        self.assertNotIn("`", text)
        # 2027-03-01 was a Monday and 2027-01-02 a Saturday.
        self.assertEqual([l for l in text.splitlines() if l.startswith(" -- ")],
                         [" -- A Packager <a@example.org>  Mon, 01 Mar 2027 00:00:00 +0000",
                          " -- A Packager <a@example.org>  Sat, 02 Jan 2027 00:00:00 +0000"])
        with tempfile.NamedTemporaryFile("w", suffix="changelog") as f:
            f.write(text)
            f.flush()
            parsed = subprocess.run(["dpkg-parsechangelog", "-l", f.name, "--all",
                                     "--format", "rfc822"], capture_output=True, text=True)
        self.assertEqual((parsed.returncode, parsed.stderr), (0, ""))
        self.assertIn("Version: 0.2.0\n", parsed.stdout)
        self.assertIn("Timestamp: 1798848000\n", parsed.stdout)

    def test_epoch(self):
        with tempfile.NamedTemporaryFile("w") as f:
            f.write(CHANGES)
            f.flush()
            saved = os.environ.pop("SOURCE_DATE_EPOCH", None)
            try:
                self.assertEqual(dist.epoch(Path(f.name)), 1803859200)
                os.environ["SOURCE_DATE_EPOCH"] = "1234567890"
                self.assertEqual(dist.epoch(Path(f.name)), 1234567890)
            finally:
                os.environ.pop("SOURCE_DATE_EPOCH", None)
                if saved is not None:
                    os.environ["SOURCE_DATE_EPOCH"] = saved


class Maintainer(unittest.TestCase):
    def test_forms(self):
        cases = [("A Packager <a@example.org>", True), ("", False), ("a@example.org", False),
                 ("A Packager <a@localhost>", False), ("<a@example.org>", False),
                 ("A <a@b.org> <c@d.org>", False), ("A> <a@b.org>", False),
                 ("José Packager <jose@example.org>", True)]
        for text, good in cases:
            with self.subTest(text):
                if good:
                    dist.check_maintainer(text)
                else:
                    with self.assertRaises(dist.DistError):
                        dist.check_maintainer(text)


class Page(unittest.TestCase):
    def test_version_in_the_header(self):
        page = '.\\" a comment\n.TH ORLIX 1 2027-01-02 orlix "User Commands"\n.SH NAME\n'
        self.assertIn('.TH ORLIX 1 2027-01-02 "orlix 1.2.3" "User Commands"\n',
                      dist.versioned_page(page, "1.2.3"))
        with self.assertRaises(dist.DistError):
            dist.versioned_page(".SH NAME\n", "1.2.3")


class Archives(unittest.TestCase):
    FILES = {"B/TWO.TXT": b"two\r\n", "A/ONE.TXT": b"one\r\n" * 100, "C.COM": b"\x90" * 10}

    def test_zip_the_same_whatever_the_order(self):
        backwards = dict(reversed(list(self.FILES.items())))
        one, two = dist.zip_bytes(self.FILES, 1798848000), dist.zip_bytes(backwards, 1798848000)
        self.assertEqual(one, two)
        z = zipfile.ZipFile(io.BytesIO(one))
        self.assertEqual(z.namelist(), sorted(self.FILES))
        self.assertEqual({i.compress_type for i in z.infolist()}, {zipfile.ZIP_DEFLATED})
        self.assertEqual({i.date_time for i in z.infolist()}, {(2027, 1, 2, 0, 0, 0)})
        self.assertEqual(z.read("A/ONE.TXT"), self.FILES["A/ONE.TXT"])

    def test_zip_before_1980(self):
        z = zipfile.ZipFile(io.BytesIO(dist.zip_bytes(self.FILES, 0)))
        self.assertEqual({i.date_time for i in z.infolist()}, {(1980, 1, 1, 0, 0, 0)})

    def test_source_tar(self):
        files = {"src/a.cpp": (b"int a;\n", False), "run.sh": (b"#!/bin/sh\n", True),
                 "src/deep/b.h": (b"", False)}
        data = dist.source_tar(files, "orlix-9.9", 1798848000)
        self.assertEqual(data, dist.source_tar(dict(reversed(list(files.items()))), "orlix-9.9",
                                               1798848000))
        self.assertEqual(data[4:8], b"\0\0\0\0")  # the gzip header holds no time
        with tarfile.open(fileobj=io.BytesIO(data)) as t:
            members = t.getmembers()
        self.assertEqual([m.name for m in members],
                         ["orlix-9.9", "orlix-9.9/run.sh", "orlix-9.9/src", "orlix-9.9/src/a.cpp",
                          "orlix-9.9/src/deep", "orlix-9.9/src/deep/b.h"])
        modes = {m.name: m.mode for m in members}
        self.assertEqual((modes["orlix-9.9/run.sh"], modes["orlix-9.9/src/a.cpp"]), (0o755, 0o644))
        self.assertEqual({m.mtime for m in members}, {1798848000})

    def test_gzip_is_debians(self):
        data = dist.gzipped(b"x" * 1000)
        self.assertEqual((data[3], data[4:8], data[8]), (0, b"\0\0\0\0", 2))
        self.assertEqual(gzip.decompress(data), b"x" * 1000)

    def test_dos_text(self):
        self.assertEqual(dist.crlf("a\nb\r\nc\n"), b"a\r\nb\r\nc\r\n")


if __name__ == "__main__":
    unittest.main()
