"""Failures: one "Error: N - ..." line on standard error, exit status 1, and
what was written before it kept on standard output."""
from backend import CLOSED_PIPE, FULL_DISK
from case import (EOL, DOS, VDOS, WINE, case, error, header, kept, listing, NOT_FOUND)
from fixtures import CUT_CHAIN, DEEP_LEVELS, MANY_FILES

NAMES = ["/b", "/D", "/F", "#F\\n"]
DOT_WORK = listing("C:\\WORK", ".\n..\nA.TXT\nB.TXT\nSUB\n")

# The 2047 characters that a template file may hold: the name on its line,
# then a quote, which ends the line's template, and filler that is never
# expanded.
FULL_TEMPLATE = b"#F\\n'" + b"x" * 2042
assert len(FULL_TEMPLATE) == 2047

# 79 characters that name C:\WORK\SUB from C:\WORK.
ARG79 = ".\\.\\.\\" + "SUB\\..\\" * 10 + "SUB"
assert len(ARG79) == 79

# The virtual DOS's refusal of a command line that no DOS command tail holds.
TAIL_TOO_LONG = "orlix: the command line is longer than the 126 characters DOS allows\n"

# The DOS build's Dir holds 65 characters: seven levels of "\\AAAAAAAA".
DOS_DIR_LEVELS = 65 // len("\\AAAAAAAA")
# The descent must reach the level whose Dir does not fit.
assert DEEP_LEVELS > DOS_DIR_LEVELS + 1


# Standard output that cannot be written, in the DOS build's words.
NO_ROOM = error(28, "write standard output", "No space left on the drive")
# Lines of 99 characters and CR LF: more than a block of output in every
# build (orlix32's 64 KiB too), so the failure is met while entries are
# listed.
WIDE = "#-99F\\n"
WIDE_LINES = "".join(f"{name:<99}\n" for name in
                     ["A"] + [f"F{n:04d}.TXT" for n in range(1, MANY_FILES + 1)])
# 99 lines of 20 characters and CR LF: less than a block of output, so the
# failure is met where the output is written out at the end.
NARROW_LINES = "".join(f"{f'F{n:04d}.TXT':<20}\n" for n in range(1, 100))


def deep_output() -> str:
    """The lines of /r /b /D /F "#r|#F\\n" from the root of the "deep" drive:
    each level's AAAAAAAA, up to the level whose Dir no longer fits."""
    return "".join("\\".join(["AAAAAAAA"] * level) + "|AAAAAAAA\n"
                   for level in range(DOS_DIR_LEVELS + 1))


CASES = [
    # Resolution and status.
    case("missing path after a listing", "small", "\\WORK", ["/F", "#F\\n", ".", "C:\\NOPE", "."],
         DOT_WORK + EOL, error(2, "GPC(): stat()", NOT_FOUND), 1),
    case("wildcard in a directory component", "wild", "\\WORK", ["C:\\W*\\A.C"],
         "", error(2, "GPC(): stat()", NOT_FOUND), 1),
    case("file named without wildcards", "small", "\\WORK", ["A.TXT"],
         header("C:\\WORK"), error(2, "open directory", NOT_FOUND), 1),
    # A missing directory typed with a trailing separator: the DOS build's
    # resolution drops the separator, so the status call finds nothing; the
    # Windows resolution keeps it, so the pattern is empty and the stream
    # cannot be opened.
    case("missing directory with a trailing separator in DOS", "small", "\\WORK", ["C:\\NOPE\\"],
         "", error(2, "GPC(): stat()", NOT_FOUND), 1, builds=DOS),
    case("missing directory with a trailing separator in Windows", "small", "\\WORK",
         ["C:\\NOPE\\"], header("C:\\NOPE"), error(2, "open directory", NOT_FOUND), 1,
         builds=WINE),
    case("empty root directory", "empty", "\\", ["C:\\"],
         header("C:\\"), error(2, "open directory", NOT_FOUND), 1),
    case("empty root directory, current directory", "empty", "\\", [],
         header("C:\\"), error(2, "open directory", NOT_FOUND), 1),
    case("dot dot above the root", "small", "\\WORK", ["..\\.."],
         "", error(22, "GPC(): _fullpath()", "Invalid argument"), 1, builds=DOS),
    case("resolved path over 79 characters", "small", "\\", ["C:\\" + "A" * 77],
         "", error(36, "GPC(): _fullpath()", "File name too long"), 1, builds=DOS),
    case("relative path over 79 characters once resolved", "small", "\\WORK", ["B" * 72],
         "", error(36, "GPC(): _fullpath()", "File name too long"), 1, builds=DOS),
    case("invalid drive", "small", "\\WORK", ["Q:\\"],
         "", error(19, "GPC(): _fullpath()", "No such drive"), 1, builds=DOS),
    case("invalid drive after a listing", "small", "\\WORK", ["/F", "#F\\n", ".", "q:"],
         DOT_WORK + EOL, error(19, "GPC(): _fullpath()", "No such drive"), 1, builds=DOS),
    case("descent outgrows the directory capacity", "deep", "\\",
         ["/r", "/b", "/D", "/F", "#r|#F\\n"],
         deep_output(), error(0, "GPC(): directory too long"), 1, builds=DOS),
    # Cut to 65 characters, "\\XY\\" would name X: refused, with or without
    # the subdirectory search.
    case("directory part whose cut names another directory", "dir_cut", "\\",
         ["/b", "/F", "#F\\n", f"C:\\{CUT_CHAIN}\\XY\\*.*"],
         "", error(0, "GPC(): directory too long"), 1, builds=DOS),
    case("directory part whose cut names another directory, subdirectory search", "dir_cut",
         "\\", ["/f", "/b", "/F", "#F\\n", f"C:\\{CUT_CHAIN}\\XY\\*.*"],
         "", error(0, "GPC(): directory too long"), 1, builds=DOS),

    # The RelPath buffer holds an argument of 79 characters; a longer one,
    # or a descent that outgrows it, is refused, never cut.
    case("argument of 79 characters", "small", "\\WORK", NAMES + [ARG79],
         "DEEP\nX.TXT\n" + EOL),
    case("argument of 80 characters", "small", "\\WORK", ["/F", "#F\\n", ARG79 + "\\"],
         header("C:\\WORK\\SUB"), error(0, "ListDirectory(): argument too long"), 1),
    case("descent outgrows the argument capacity", "small", "\\WORK", ["/r"] + NAMES + [ARG79],
         "DEEP\n", error(0, "ListDirectory(): descent path too long"), 1),
    case("search in an empty root directory", "empty", "\\", ["/f", "C:\\*.C"],
         header("C:\\"), error(2, "open directory", NOT_FOUND), 1),

    # The options that take the next argument, with none left.
    case("/F last", "small", "\\WORK", ["/F"],
         "", error(0, "main(): /F needs a template"), 1),
    case("/F last after a path", "small", "\\WORK", [".", "/F"],
         "", error(0, "main(): /F needs a template"), 1),
    case("/F@ last", "small", "\\WORK", ["/F@"],
         "", error(0, "main(): /F@ needs a template file"), 1),
    # The DOS command tail turns an empty quoted argument into none at all,
    # so the template option is left without its template.
    case("/F with an empty argument in DOS", "small", "\\WORK", ["/F", ""],
         "", error(0, "main(): /F needs a template"), 1, builds=DOS),

    # Template files.
    case("template file that does not exist", "small", "\\WORK", ["/F@", "D:\\NONE.TPL", "."],
         "", error(2, "main(): open template file", NOT_FOUND), 1),
    case("template file that is a directory", "small", "\\WORK", ["/F@", "C:\\WORK\\SUB"],
         "", error(13, "main(): open template file", "Permission denied"), 1, builds=DOS),
    case("template file of 2048 characters", "small", "\\WORK", ["/F@", "D:\\T.TPL"],
         "", error(0, "main(): template file too long"), 1,
         aux={"T.TPL": FULL_TEMPLATE + b"y"}),
    case("template file of 2047 characters", "small", "\\WORK", NAMES[:2] + ["/F@", "D:\\T.TPL"],
         "A.TXT\nB.TXT\nSUB\n", aux={"T.TPL": FULL_TEMPLATE}),
    # Carriage returns and line feeds are dropped before the count.
    case("template file of 2047 characters in CR LF lines", "small", "\\WORK",
         NAMES[:2] + ["/F@", "D:\\T.TPL"], "A.TXT\nB.TXT\nSUB\n",
         aux={"T.TPL": b"\r\n".join(FULL_TEMPLATE[i:i + 100]
                                   for i in range(0, 2047, 100)) + b"\r\n"}),

    # The virtual DOS hands the program a DOS command tail, which holds 126
    # characters at most: the virtual DOS refuses a longer one before the
    # program starts, in a line of its own, not in an "Error:" report.
    case("command tail of 126 characters", "small", "\\WORK", ["/b", "/F", "'" + "x" * 119],
         "", builds=VDOS),
    case("command tail of 127 characters", "small", "\\WORK", ["/b", "/F", "'" + "x" * 120],
         "", TAIL_TOO_LONG, 1, builds=VDOS),
    case("command tail over 126 characters with quoting", "small", "\\WORK",
         ["/b", "/F", "#F " + "y" * 118, "."], "", TAIL_TOO_LONG, 1, builds=VDOS),

    # Standard output that cannot be written ends the run with an error, and
    # standard output keeps what the disk took; the run never succeeds.
    # The run ends at the failed write: the descent into C:\Z, whose Dir
    # outgrows the DOS build's, is never reached.
    case("full disk met while listing", "many", "\\", ["/r", "/b", "/D", "/F", WIDE],
         kept(WIDE_LINES), NO_ROOM, 1, output=FULL_DISK),
    case("full disk met at the end", "many", "\\",
         ["/b", "/D", "/F", "#-20F\\n", "A\\F00*.TXT"],
         kept(NARROW_LINES + EOL), NO_ROOM, 1, output=FULL_DISK),
    # A closed pipe ends orlix through the host's SIGPIPE, as any program;
    # to orlix32 it is a failed write like the others.
    case("closed pipe ends the program", "small", "\\WORK", ["/b"],
         "", "", -13, output=CLOSED_PIPE, builds=VDOS),
    case("closed pipe is a failed write", "small", "\\WORK", ["/b"],
         "", error(32, "write standard output", "Broken pipe"), 1, output=CLOSED_PIPE,
         builds=WINE),
]
