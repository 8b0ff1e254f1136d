"""Reads what a test needs from a 32-bit Windows program (a PE image): whether
it carries a symbol table, and its version resource (VERSIONINFO), read from
the image's own resource table.

    info = read(Path("orlix32.exe").read_bytes())
    info.symbols                 # COFF symbols in the image (0 when stripped)
    info.timestamp               # the link time in the COFF header (0: none)
    info.file_version            # (major, minor, patch, build), from the fixed part
    info.product_version
    info.strings["ProductName"]  # the StringFileInfo values, of the first table
"""
from __future__ import annotations

import struct
from dataclasses import dataclass, field

RT_VERSION = 16
FIXED_SIGNATURE = 0xFEEF04BD


class PEError(ValueError):
    pass


@dataclass
class PEInfo:
    symbols: int
    timestamp: int
    file_version: tuple[int, int, int, int] | None = None
    product_version: tuple[int, int, int, int] | None = None
    strings: dict[str, str] = field(default_factory=dict)
    translations: list[tuple[int, int]] = field(default_factory=list)


def _sections(image: bytes, header: int) -> list[tuple[int, int, int]]:
    """(virtual address, size, file offset) of every section."""
    count, = struct.unpack_from("<H", image, header + 6)
    optional_size, = struct.unpack_from("<H", image, header + 20)
    table = header + 24 + optional_size
    found = []
    for i in range(count):
        vsize, vaddr, rawsize, rawptr = struct.unpack_from("<IIII", image, table + 40 * i + 8)
        found.append((vaddr, max(vsize, rawsize), rawptr))
    return found


def _offset(sections, rva: int) -> int:
    for vaddr, size, rawptr in sections:
        if vaddr <= rva < vaddr + size:
            return rawptr + rva - vaddr
    raise PEError(f"no section holds the address {rva:#x}")


def _entries(image: bytes, at: int) -> list[tuple[int, int]]:
    """(name or id, offset in the resource section) of a resource directory."""
    named, ids = struct.unpack_from("<HH", image, at + 12)
    return [struct.unpack_from("<II", image, at + 16 + 8 * i) for i in range(named + ids)]


def _version_resource(image: bytes, header: int) -> bytes | None:
    optional = header + 24
    if struct.unpack_from("<H", image, optional)[0] != 0x10B:
        raise PEError("not a 32-bit (PE32) image")
    rva, size = struct.unpack_from("<II", image, optional + 96 + 2 * 8)
    if size == 0:
        return None
    sections = _sections(image, header)
    root = _offset(sections, rva)
    types = [off for ident, off in _entries(image, root) if ident == RT_VERSION]
    if not types:
        return None
    at = root
    offset = types[0]
    # Type, name, language: each level a directory (high bit set), then the data.
    while offset & 0x80000000:
        at = root + (offset & 0x7FFFFFFF)
        offset = _entries(image, at)[0][1]
    data_rva, data_size = struct.unpack_from("<II", image, root + offset)
    start = _offset(sections, data_rva)
    return image[start:start + data_size]


def _align(n: int) -> int:
    return (n + 3) & ~3


def _node(data: bytes, at: int):
    """One node of the version tree: (key, value, children, its end)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = at + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    pos = _align(key_end + 2)
    size = value_length * 2 if kind == 1 else value_length
    value = data[pos:pos + size]
    if kind == 1:
        value = value.decode("utf-16-le").rstrip("\0")
    pos = _align(pos + size)
    children = []
    while pos < end:
        child = _node(data, pos)
        children.append(child)
        pos = _align(child[3])
    return key, value, children, end


def _version(ms: int, ls: int) -> tuple[int, int, int, int]:
    return ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF


def read(image: bytes) -> PEInfo:
    if image[:2] != b"MZ":
        raise PEError("no MZ header")
    header, = struct.unpack_from("<I", image, 0x3C)
    if image[header:header + 4] != b"PE\0\0":
        raise PEError("no PE header")
    timestamp, _, symbols = struct.unpack_from("<III", image, header + 4 + 4)
    info = PEInfo(symbols=symbols, timestamp=timestamp)
    data = _version_resource(image, header)
    if data is None:
        return info
    key, fixed, children, _ = _node(data, 0)
    if key != "VS_VERSION_INFO":
        raise PEError(f"the version resource begins with {key!r}")
    words = struct.unpack_from("<13I", fixed)
    if words[0] != FIXED_SIGNATURE:
        raise PEError("the version resource has no fixed part")
    info.file_version = _version(words[2], words[3])
    info.product_version = _version(words[4], words[5])
    for name, _, blocks, _ in children:
        if name == "StringFileInfo" and blocks:
            info.strings = {k: v for k, v, _, _ in blocks[0][2]}
        elif name == "VarFileInfo":
            for _, value, _, _ in blocks:
                info.translations += [struct.unpack_from("<HH", value, i)
                                      for i in range(0, len(value), 4)]
    return info
