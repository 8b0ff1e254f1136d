"""The command line: options, path arguments and their line ends, and the
template taken from "/F" or from a file named by "/F@"."""
from case import (EOL, DOS, WINE, case, error, listing, NOT_FOUND)

N = ["/F", "#F\\n"]
WORK = listing("C:\\WORK", ".\n..\nA.TXT\nB.TXT\nSUB\n")
SUB = listing("C:\\WORK\\SUB", ".\n..\nDEEP\nX.TXT\n")
TPL = "D:\\T.TPL"


def tpl(data: bytes) -> dict[str, bytes]:
    return {"T.TPL": data}


CASES = [
    # Path arguments and the line end after each listing.
    case("no arguments lists the current directory", "small", "\\WORK", N, WORK),
    case("only options list the current directory", "small", "\\WORK", ["/r", "/D"] + N,
         listing("C:\\WORK", "A.TXT\nB.TXT\nSUB\n",
                 listing("C:\\WORK\\SUB", "DEEP\n", listing("C:\\WORK\\SUB\\DEEP", "Y.TXT\n"),
                         "X.TXT\n"))),
    case("/d alone is like no arguments", "small", "\\WORK", ["/d"] + N, WORK),
    case("one path argument", "small", "\\WORK", N + ["SUB"], SUB + EOL),
    case("two path arguments in order", "small", "\\WORK", N + ["SUB", "."], SUB + EOL + WORK + EOL),
    case("the same path twice", "small", "\\WORK", N + [".", "."], WORK + EOL + WORK + EOL),
    case("options after the paths apply to all", "small", "\\WORK", ["/F", "#F\\n", "SUB", ".", "/b"],
         ".\n..\nDEEP\nX.TXT\n" + EOL + ".\n..\nA.TXT\nB.TXT\nSUB\n" + EOL),
    case("/D hides the dot entries", "small", "\\WORK", N + ["/D"],
         listing("C:\\WORK", "A.TXT\nB.TXT\nSUB\n")),

    # Arguments that look like options are paths: /R and /x are absolute
    # paths on the current drive, -r a name in the current directory.
    case("/R is a path", "options", "\\WORK", N + ["/R"],
         listing("C:/R", ".\n..\nIN_R.TXT\n") + EOL, builds=DOS),
    case("/rb is a path", "options", "\\WORK", N + ["/rb"],
         listing("C:/RB", ".\n..\nIN_RB.TXT\n") + EOL, builds=DOS),
    case("/x is a path", "options", "\\WORK", N + ["/x"],
         listing("C:/X", ".\n..\nIN_X.TXT\n") + EOL, builds=DOS),
    case("-r is a path", "options", "\\WORK", N + ["-r"],
         listing("C:\\WORK\\-R", ".\n..\nIN_MR.TXT\n") + EOL),
    case("/F@ joined to its file name is a path", "small", "\\WORK", N + ["/F@D:\\T.TPL"],
         "", error(2, "GPC(): stat()", NOT_FOUND), 1, aux=tpl(b"#F\n")),
    case("/F takes an option as its template", "small", "\\WORK", ["/b", "/F", "/r", "."],
         "/r/r/r/r/r" + EOL),

    # Template files: lines joined, CR dropped, Ctrl-Z ends, NUL adds nothing,
    # 0xFF stays.
    case("template file of two lines", "small", "\\WORK", ["/b", "/D", "/F@", TPL],
         "abcdabcdabcd", aux=tpl(b"ab\ncd")),
    case("template file of two CR LF lines", "small", "\\WORK", ["/b", "/D", "/F@", TPL],
         "abcdabcdabcd", aux=tpl(b"ab\r\ncd\r\n")),
    case("template file of escape lines", "small", "\\WORK", ["/b", "/D", "/F@", TPL],
         "A.TXT|5\nB.TXT|7\nSUB|0\n", aux=tpl(b"#F|\n#s\n\\n\n")),
    case("template file ends at Ctrl-Z", "small", "\\WORK", ["/b", "/D", "/F@", TPL],
         "A.TXT\nB.TXT\nSUB\n", aux=tpl(b"#F\\n\x1a#s\\n\n")),
    case("template file NUL adds nothing", "small", "\\WORK", ["/b", "/D", "/F@", TPL],
         "A.TXT\nB.TXT\nSUB\n", aux=tpl(b"#\x00F\\\x00n")),
    case("template file 0xFF stays", "small", "\\WORK", ["/b", "/D", "/F@", TPL],
         b"\xffA.TXT\n\xffB.TXT\n\xffSUB\n", aux=tpl(b"\xff#F\\n")),
    case("empty template file", "small", "\\WORK", ["/b", "/F@", TPL], "", aux=tpl(b"")),
    case("empty template file keeps header and trailer", "small", "\\WORK", ["/F@", TPL, "SUB"],
         listing("C:\\WORK\\SUB") + EOL, aux=tpl(b"")),

    # The template file's name is a path on the program's own drives.
    case("template file on C:", "small", "\\WORK", ["/b", "/D", "/F@", "C:\\WORK\\SUB\\X.TXT"],
         "xxx"),
    case("template file named relative to the current directory", "small", "\\WORK",
         ["/b", "/D", "/F@", "SUB\\X.TXT"], "xxx"),

    # The last template option wins.
    case("/F after /F@ wins", "small", "\\WORK", ["/b", "/D", "/F@", TPL, "/F", "[#F]"],
         "[A.TXT][B.TXT][SUB]", aux=tpl(b"file#F\\n")),
    case("/F@ after /F wins", "small", "\\WORK", ["/b", "/D", "/F", "[#F]", "/F@", TPL],
         "fileA.TXT\nfileB.TXT\nfileSUB\n", aux=tpl(b"file#F\\n")),
    case("/F twice, the second wins", "small", "\\WORK", ["/b", "/D", "/F", "1", "/F", "2#F "],
         "2A.TXT 2B.TXT 2SUB "),
    case("/F@ twice, the second file alone", "small", "\\WORK",
         ["/b", "/D", "/F@", TPL, "/F@", "D:\\U.TPL"], "uA.TXTuB.TXTuSUB",
         aux={"T.TPL": b"long template that must not leak #s\\n", "U.TPL": b"u#F"}),

    # The Windows command line keeps an empty quoted argument: an empty template.
    case("/F with an empty template", "small", "\\WORK", ["/F", "", "SUB"],
         listing("C:\\WORK\\SUB") + EOL, builds=WINE),
]
