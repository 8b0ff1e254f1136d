"""Cases of the Windows build's own: what orlix32 does differently from the
DOS build, or what only its platform can show.

Each case names its fixture drive C: and its second drive D:, as the shared
cases do; the runner puts the backend's letters in their place. Times are
UTC seconds; the host zone of wine is UTC unless a case sets it.

  - long names and their split into #f and #e;
  - a file time with odd seconds, shown as it is (no two-second rounding);
  - "%x" in its "Sun Dec 05" form;
  - the zone without TZ: the system's standard offset, and empty names;
  - a time before 1970 local standard time, shown as the start of 1970;
  - the 260-character capacities: a full path of 259 characters listed, a
    resolved path of 260 refused;
  - 256 path arguments accepted and 257 refused before anything is listed;
  - names that a second search cannot find, listed from their search's own
    record: characters outside the ANSI code page (shown as the ANSI
    interface reports them, "?" for each), a trailing dot or blank, a
    folder of such a name descended into, a "\\?\" path, and a file path
    of 257 characters under /f;
  - a pattern whose base is a device name (CON.*), a pattern like any
    other, with and without /f;
  - a file whose path is 260 characters, neither matched nor descended
    into under /f, and the search going on past it;
  - a "\\?\" drive form that names no folder;
  - output that runs past the end of one output block;
  - the command-line rules, through exact command lines: a quoted stretch
    joining what stands next to it, an empty quoted argument, a backslash
    before a quote, a quoted program path with blanks.
"""
from __future__ import annotations

from pathlib import Path

import fixtures
from backends.wine import COMMAND_LINE, PROGRAM_WORD, SYSTEM_TZ
from case import WINE, case
from fixtures import Dir, File

MON_1994 = 786639845   # Mon 1994-12-05 15:04:05 UTC
SUN_1993 = 755092807   # Sun 1993-12-05 12:00:07 UTC

A120 = "a" * 120
B120 = "b" * 120
DEEP = f"\\{A120}\\{B120}"           # "C:" + DEEP is 244 characters
NAME14 = "x" * 10 + ".txt"           # "C:" + DEEP + "\\" + NAME14 is 259
NAME12 = "x" * 8 + ".txt"            # "C:" + DEEP + "\\" + NAME12 is 257
NAME254 = "y" * 254                  # "C:\\M5\\" + NAME254 is 260

# Patterns whose base is a device name, and what each matches in a folder
# whose entries only the file system's own names can hold (a host folder
# under wine): a pattern is matched against the folder's entries, never
# turned into the device.
DEVICE_PATTERNS = [
    ("CON.*", "con.txt\n"), ("con.*", "con.txt\n"), ("nul.?tml", "nul.html\n"),
    ("aux.t*", ""), ("com1.*", ""), ("lpt1.*", "lpt1.c\n"), ("prn.*", ""), ("CONIN$.*", ""),
]
DEVICE_TREE = {"M7/a.txt": (b"a", MON_1994), "M7/sub/con.txt": (b"c", MON_1994),
               "M7/sub/nul.html": (b"n", MON_1994), "M7/sub/lpt1.c": (b"l", MON_1994)}


def own_case(name: str, files: dict, stdout: str, stderr: str = "", status: int = 0,
             args: list[str] | None = None, env: dict | None = None,
             command_line: str | None = None, program_word: str | None = None,
             cwd: str = "\\"):
    """A wine-only case on a fixture of its own: files maps a path ("/"
    between folders) to (bytes, time), or (None, time) for a folder."""
    def build(root: Path) -> None:
        tree: dict = {}
        for path, (data, when) in files.items():
            parts = path.rstrip("/").split("/")
            node = tree
            for part in parts[:-1]:
                node = node.setdefault(part, Dir({}, when)).entries
            node[parts[-1]] = Dir({}, when) if data is None else File(data, when)
        fixtures.make_tree(root, tree)

    build.__name__ = "win32_" + name
    fixtures.builder(build)
    extra = dict(env or {})
    if command_line is not None:
        extra[COMMAND_LINE] = command_line
    if program_word is not None:
        extra[PROGRAM_WORD] = program_word
    return case(name, build.__name__, cwd, args or [], stdout, stderr, status, env=extra,
                builds=WINE)


ROWS = [
    dict(name="win32_long_name_split",
         files={"my.long.file.name.txt": (b"hello\n", MON_1994),
                ".profile": (b"", MON_1994),
                "Read Me": (b"", MON_1994)},
         args=["/b", "/F", "#F|#f|#e|\\n", "C:\\my.long*", "C:\\.prof*", "C:\\Read*"],
         stdout="my.long.file.name.txt|my|.txt|\n\n.profile|.profile||\n\nRead Me|Read Me||\n\n"),

    dict(name="win32_odd_seconds_default_template",
         files={"my.long.file.name.txt": (b"hello\n", MON_1994)},
         args=["C:\\my.long*"],
         stdout="\n\tListing Of C:\\\n\n"
                "my.long.file.name.txt         6   05/12/94    03:04:05PM\n"
                "\n\tEnd of Listing for C:\\\n\n\n"),

    dict(name="win32_x_form",
         files={"sunday.txt": (b"", SUN_1993)},
         args=["/b", "/F", "!ctime( '%x|%c|%S' )\\n", "C:\\sunday.txt*"],
         stdout="Sun Dec 05|Sun Dec 05 12:00:07 1993|07\n\n"),

    dict(name="win32_zone_without_tz_is_the_systems",
         files={"f.txt": (b"", MON_1994)},
         env={SYSTEM_TZ: "Asia/Tokyo"},
         args=["/b", "/F", "!ctime( '%c|%Z|' )\\n", "C:\\f.txt*"],
         stdout="Tue Dec 06 00:04:05 1994||\n\n"),

    dict(name="win32_zone_tz_wins",
         files={"f.txt": (b"", MON_1994)},
         env={"TZ": "EST5EDT", SYSTEM_TZ: "Asia/Tokyo"},
         args=["/b", "/F", "!ctime( '%c|%Z|' )\\n", "C:\\f.txt*"],
         stdout="Mon Dec 05 10:04:05 1994|EST|\n\n"),

    # The root's time is 0, which in a zone west of UTC comes out before
    # 1970 local standard time: shown as 1970-01-01 00:00:00.
    dict(name="win32_root_time_before_1970",
         files={"SUB/": (None, MON_1994)},
         env={SYSTEM_TZ: "EST5EDT"},
         args=["/b", "/F", "#F !ctime( '%c' )\\n", "C:\\SUB\\..*"],
         stdout=". Mon Dec 05 10:04:05 1994\n.. Thu Jan 01 00:00:00 1970\n\n"),

    dict(name="win32_full_path_of_259",
         files={f"{A120}/{B120}/{NAME14}": (b"", MON_1994)},
         args=["/b", "/F", "#P\\n", f"C:{DEEP}\\*.txt"],
         stdout=f"C:{DEEP.upper()}\\{NAME14}\n\n"),

    dict(name="win32_resolved_path_of_260_refused",
         files={f"{A120}/{B120}/{NAME14}": (b"", MON_1994)},
         args=["/b", f"C:{DEEP}\\{'y' * 15}"],
         stdout="",
         stderr="Error: 38 - GPC(): _fullpath(): Filename too long\n",
         status=1),

    dict(name="win32_256_path_arguments",
         files={"f.txt": (b"", MON_1994)},
         args=["/b"] + ["C:\\none*"] * 256,
         stdout="\n" * 256),

    dict(name="win32_257_path_arguments_refused",
         files={"f.txt": (b"", MON_1994)},
         args=["/b"] + ["C:\\f.txt*"] * 257,
         stdout="",
         stderr="Error: 0 - main(): too many path arguments\n",
         status=1),

    # Names that no second search finds: the status comes from the search
    # that found the entry. A character the code page lacks is a "?".
    dict(name="win32_cyrillic_name",
         files={"\u0444\u0430\u0439\u043b.txt": (b"hello", MON_1994)},
         args=["/b", "/F", "#F|#s\\n", "C:\\*.txt"],
         stdout="????.txt|5\n\n"),

    dict(name="win32_cjk_name",
         files={"\u65e5\u672c\u8a9e.txt": (b"hi", MON_1994)},
         args=["/b", "/F", "#F|#s\\n", "C:\\*.txt"],
         stdout="???.txt|2\n\n"),

    dict(name="win32_name_ending_in_a_dot",
         files={"end.": (b"abc", MON_1994)},
         args=["/b", "/F", "#F|#s\\n", "C:\\end*"],
         stdout="end.|3\n\n"),

    dict(name="win32_name_ending_in_a_blank",
         files={"end ": (b"abcd", MON_1994)},
         args=["/b", "/F", "#F|#s\\n", "C:\\end*"],
         stdout="end |4\n\n"),

    # A folder whose name no path finds is descended into through its short
    # name, and lists its own entries.
    dict(name="win32_folder_outside_the_code_page_descended",
         files={"\u0414\u043e\u043c/in.txt": (b"abc", MON_1994)},
         args=["/r", "/b", "/D", "/F", "#F|#s\\n", "C:\\"],
         stdout="???|0\nin.txt|3\n\n"),

    dict(name="win32_folder_ending_in_a_dot_descended",
         files={"dotdir./x.txt": (b"x", MON_1994)},
         args=["/r", "/b", "/D", "/F", "#F|#s\\n", "C:\\"],
         stdout="dotdir.|0\nx.txt|1\n\n"),

    dict(name="win32_long_prefix_path",
         files={"sub/f.txt": (b"ab", MON_1994)},
         args=["/r", "/b", "/D", "/F", "#P|#s\\n", "\\\\?\\C:\\"],
         stdout="\\\\?\\C:\\sub|0\n\\\\?\\C:\\SUB\\f.txt|2\n\n"),

    # A file is never descended into: its path of 257 characters is listed,
    # though a scan path holds 255.
    dict(name="win32_file_path_of_257_under_f",
         files={f"{A120}/{B120}/{NAME12}": (b"", MON_1994)},
         args=["/f", "/b", "/F", "#P\\n", "C:\\*.txt"],
         stdout=f"C:{DEEP.upper()}\\{NAME12}\n\n"),

    # A pattern that matches nothing in its folder gives the header and the
    # trailer, and the next argument is listed; from the folder itself, a
    # drive's current folder and the parent, the pattern stays a pattern.
    dict(name="win32_device_pattern_matches_nothing",
         files=DEVICE_TREE,
         args=["/D", "/F", "#F\\n", "C:\\M7\\CON.*", "C:\\M7\\a*"],
         stdout="\n\tListing Of C:\\M7\n\n\n\tEnd of Listing for C:\\M7\n\n\n"
                "\n\tListing Of C:\\M7\n\na.txt\n\n\tEnd of Listing for C:\\M7\n\n\n"),
    dict(name="win32_device_pattern_relative_forms",
         files=DEVICE_TREE,
         args=["/b", "/F", "#P\\n", "con.*", "C:nul.?tml", "..\\sub\\lpt1.*", "C:\\M7\\a*"],
         cwd="\\M7\\sub",
         stdout="C:\\M7\\SUB\\con.txt\n\nC:\\M7\\SUB\\nul.html\n\n"
                "C:\\M7\\SUB\\lpt1.c\n\nC:\\M7\\a.txt\n\n"),
] + [
    dict(name=f"win32_device_pattern_{pattern}_searched",
         files=DEVICE_TREE,
         args=["/f", "/b", "/D", "/F", "#F\\n", f"C:\\M7\\{pattern}", "C:\\M7\\a*"],
         stdout=found + "\na.txt\n\n")
    for pattern, found in DEVICE_PATTERNS
] + [
    # The subdirectory search passes a file by without building its path:
    # the 260-character path of one that is not matched is never refused.
    dict(name="win32_unmatched_file_path_of_260_under_f",
         files={"M5/a.txt": (b"a", MON_1994), f"M5/{NAME254}": (b"", MON_1994),
                "M5/sub/b.txt": (b"b", MON_1994)},
         args=["/f", "/b", "/D", "/F", "#P\\n", "C:\\M5\\*.txt"],
         stdout="C:\\M5\\a.txt\nC:\\M5\\SUB\\b.txt\n\n"),

    # The status call takes "\\?\X:" for the drive's root, as after that
    # prefix a drive has no current folder; the stream's search of it,
    # "\\?\X:*.*", finds nothing, which is the failure reported.
    dict(name="win32_long_prefix_bare_drive",
         files={"f.txt": (b"ab", MON_1994)},
         args=["/b", "/F", "#P|#s\\n", "\\\\?\\C:"],
         stdout="",
         stderr="Error: 2 - open directory: No such file or directory\n",
         status=1),

    # Standard output goes out in blocks of 64 KiB: 20 arguments of 4005
    # bytes each (a line, its CR LF and the argument's own) cross a block's
    # end inside the 17th line.
    dict(name="win32_output_past_one_block",
         files={"f.txt": (b"", MON_1994)},
         args=["/b", "/F", "#-4000F|\\n"] + ["C:\\f.txt*"] * 20,
         stdout=("f.txt" + " " * 3995 + "|\n\n") * 20),

    # Exact command lines, after the program's own name.
    dict(name="win32_quotes_join_their_neighbours",
         files={"a b.txt": (b"", MON_1994)},
         command_line='/b /F "#F"|\\n C:\\a" "b*',
         stdout="a b.txt|\n\n"),

    dict(name="win32_backslash_before_quote",
         files={"f.txt": (b"", MON_1994)},
         command_line='/b /F \\"#F\\"\\n C:\\f*',
         stdout='"f.txt"\n\n'),

    dict(name="win32_empty_quoted_argument",
         files={"f.txt": (b"", MON_1994)},
         command_line='/b /F #F\\n ""',
         stdout="",
         stderr="Error: 2 - GPC(): _fullpath(): No such file or directory\n",
         status=1),

    dict(name="win32_unclosed_quote_runs_to_the_end",
         files={"f.txt": (b"", MON_1994)},
         command_line='/b C:\\f* /F "[#F] x\\n',
         stdout="[f.txt] x\n\n"),

    # A quoted program path with a blank is one word, not an argument.
    dict(name="win32_quoted_program_name",
         files={"f.txt": (b"", MON_1994)},
         program_word='"C:\\my tools\\orlix32.exe"',
         command_line="/b /F #F\\n C:\\f*",
         stdout="f.txt\n\n"),
]

CASES = [own_case(**row) for row in ROWS]
