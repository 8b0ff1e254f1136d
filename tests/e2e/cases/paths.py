"""Path resolution and the plain listing: where every path field comes from.

The resolution examples run on the "gpc" drive (lower-case host names, so
DOS builds only) from C:\\WORK with the TELL template, which shows Drive,
Dir, DisplayDir, DirPrefix, FullPath, RelPath and the name of each entry.
"""
from case import (EOL, DOS, TELL, case, default_line, error, header, listing, NOT_FOUND, tell)
from fixtures import CUT_CHAIN, T0

T = ["/F", TELL]

CASES = [
    # The resolution examples, one argument each.
    case("gpc root", "gpc", "\\WORK", T + ["C:\\"],
         listing("C:\\", tell("C:", "", "C:\\", "DOS", "WORK")) + EOL, builds=DOS),
    case("gpc directory", "gpc", "\\WORK", T + ["C:\\DOS"],
         listing("C:\\DOS", tell("C:", "\\DOS", "C:\\DOS", ".", "..", "FORMAT.COM")) + EOL,
         builds=DOS),
    case("gpc file named without wildcards", "gpc", "\\WORK", T + ["c:\\dos\\format.com"],
         header("C:\\DOS"), error(2, "open directory", NOT_FOUND), 1, builds=DOS),
    case("gpc wildcard", "gpc", "\\WORK", T + ["C:\\DOS\\*.COM"],
         listing("C:\\DOS", tell("C:", "\\DOS", "C:\\DOS\\*.COM", "FORMAT.COM")) + EOL,
         builds=DOS),
    case("gpc dot", "gpc", "\\WORK", T + ["."],
         listing("C:\\WORK", tell("C:", "\\WORK", "", ".", "..", "NOTES.TXT", "SUB")) + EOL,
         builds=DOS),
    case("gpc relative lower case", "gpc", "\\WORK", T + ["sub"],
         listing("C:\\WORK\\SUB", tell("C:", "\\WORK\\SUB", "sub", ".", "..", "X.TXT")) + EOL,
         builds=DOS),
    case("gpc wildcard as typed in lower case", "gpc", "\\WORK", T + ["c:\\dos\\*.com"],
         listing("C:\\DOS", tell("C:", "\\DOS", "c:\\dos\\*.com", "FORMAT.COM")) + EOL,
         builds=DOS),
    case("gpc missing path", "gpc", "\\WORK", T + ["C:\\NOPE"],
         "", error(2, "GPC(): stat()", NOT_FOUND), 1, builds=DOS),

    # The order of output: each entry's line, then at once the complete
    # listing of that entry when it is descended into.
    case("order of output with recurse", "order", "\\", ["/r", "/F", "#r|#F\\n", "C:\\A"],
         listing("C:\\A", "C:\\A|.\nC:\\A|..\nC:\\A|B\n",
                 listing("C:\\A\\B", "C:\\A\\B|.\nC:\\A\\B|..\nC:\\A\\B|G.TXT\n"),
                 "C:\\A|F.TXT\n") + EOL),
    case("order of output with recurse and /D", "order", "\\", ["/r", "/D", "/F", "#r|#F\\n", "C:\\A"],
         listing("C:\\A", "C:\\A|B\n", listing("C:\\A\\B", "C:\\A\\B|G.TXT\n"),
                 "C:\\A|F.TXT\n") + EOL),
    case("order of output with recurse, default template", "order", "\\A", ["/r", "/D"],
         listing("C:\\A", default_line("B", None, T0),
                 listing("C:\\A\\B", default_line("G.TXT", 1, T0)),
                 default_line("F.TXT", 2, T0))),

    # Resolution rules seen through the fields.
    case("relative with dot dot", "small", "\\WORK\\SUB", T + ["..\\SUB\\.\\DEEP"],
         listing("C:\\WORK\\SUB\\DEEP",
                 tell("C:", "\\WORK\\SUB\\DEEP", "..\\SUB\\.\\DEEP", ".", "..", "Y.TXT")) + EOL),
    case("bare drive is its current directory", "small", "\\WORK",
         ["/b", "/D", "/F", "#D|#r|#F\\n", "C:"],
         "C:\\WORK|C:|A.TXT\nC:\\WORK|C:|B.TXT\nC:\\WORK|C:|SUB\n" + EOL),
    case("trailing separator dropped", "small", "\\", ["/b", "/D", "/F", "#D|#r|#F\\n", "WORK\\"],
         "C:\\WORK|WORK\\|A.TXT\nC:\\WORK|WORK\\|B.TXT\nC:\\WORK|WORK\\|SUB\n" + EOL),
    case("absolute without drive", "small", "\\WORK\\SUB",
         ["/b", "/D", "/F", "#D|#r|#F\\n", "\\WORK"],
         "C:\\WORK|\\WORK|A.TXT\nC:\\WORK|\\WORK|B.TXT\nC:\\WORK|\\WORK|SUB\n" + EOL),
    case("forward slash kept as typed", "small", "\\", ["/b", "/D", "/F", TELL, "C:/WORK/SUB"],
         tell("C:", "/WORK/SUB", "C:/WORK/SUB", "DEEP", "X.TXT") + EOL, builds=DOS),

    # Descent arguments keep the form of the argument.
    case("recurse from dot gives bare names", "small", "\\WORK",
         ["/r", "/b", "/D", "/F", "#r|#F\\n"],
         "|A.TXT\n|B.TXT\n|SUB\nSUB|DEEP\nSUB\\DEEP|Y.TXT\nSUB|X.TXT\n"),
    case("recurse relative stays relative", "small", "\\",
         ["/r", "/b", "/D", "/F", "#r|#F\\n", "work"],
         "work|A.TXT\nwork|B.TXT\nwork|SUB\nwork\\SUB|DEEP\nwork\\SUB\\DEEP|Y.TXT\n"
         "work\\SUB|X.TXT\n" + EOL),
    case("recurse from root doubles the separator", "small", "\\",
         ["/r", "/b", "/D", "/F", "#r|#F\\n", "C:\\"],
         "C:\\|WORK\nC:\\\\WORK|A.TXT\nC:\\\\WORK|B.TXT\nC:\\\\WORK|SUB\n"
         "C:\\\\WORK\\SUB|DEEP\nC:\\\\WORK\\SUB\\DEEP|Y.TXT\nC:\\\\WORK\\SUB|X.TXT\n" + EOL),
    # The DOS build's resolution passes the doubled separator through, so it
    # stands in Dir, DisplayDir, DirPrefix and FullPath too.
    case("recurse from root, fields of the doubled separator", "small", "\\",
         ["/r", "/D", "/F", TELL, "C:\\"],
         listing("C:\\", tell("C:", "", "C:\\", "WORK"),
                 listing("C:\\\\WORK", tell("C:", "\\\\WORK", "C:\\\\WORK", "A.TXT", "B.TXT", "SUB"),
                         listing("C:\\\\WORK\\SUB",
                                 tell("C:", "\\\\WORK\\SUB", "C:\\\\WORK\\SUB", "DEEP"),
                                 listing("C:\\\\WORK\\SUB\\DEEP",
                                         tell("C:", "\\\\WORK\\SUB\\DEEP",
                                              "C:\\\\WORK\\SUB\\DEEP", "Y.TXT")),
                                 tell("C:", "\\\\WORK\\SUB", "C:\\\\WORK\\SUB", "X.TXT")))) + EOL,
         builds=DOS),
    case("search subdirectories changes nothing in the plain mode", "small", "\\WORK",
         ["/f", "/b", "/F", "#F\\n", "SUB"], ".\n..\nDEEP\nX.TXT\n" + EOL),

    # An 8.3 DOS cuts each typed component: a longer last component is cut
    # to 8 + 4 before it becomes the pattern and names the directory.
    case("long last component cut to 8.3", "cut_names", "\\",
         ["/b", "/F", "#D|#F\\n", "C:\\LONGFILENAME.TEXT"],
         "C:\\LONGFILE.TEX|.\nC:\\LONGFILE.TEX|..\nC:\\LONGFILE.TEX|IN.TXT\n" + EOL, builds=DOS),
    case("79-character argument resolves", "cut_names", "\\",
         ["/b", "/D", "/F", "#D|#F\\n", "C:\\" + "A" * 76],
         "C:\\AAAAAAAA|IN.TXT\n" + EOL, builds=DOS),

    # DOS cuts a component to 8 + 3 but never at a second dot: a component
    # with one names nothing, and a pattern with one matches nothing.
    case("pattern with a second dot matches nothing", "second_dot", "\\",
         ["/b", "/F", "#F\\n", "*.*.*"], EOL, builds=DOS),
    case("second dot in the last component", "second_dot", "\\",
         ["/b", "/F", "#F\\n", "C:\\ABC.DEF.Q"], "", error(2, "GPC(): stat()", NOT_FOUND), 1,
         builds=DOS),
    case("second dot in a directory part", "second_dot", "\\",
         ["/b", "/F", "#F\\n", "C:\\ABC.DEF.Q\\*.*"], EOL, builds=DOS),
    case("second dot after a full base and extension", "second_dot", "\\",
         ["/b", "/F", "#P\\n", "C:\\ABCDEFG.CDE.Q"], "", error(2, "GPC(): stat()", NOT_FOUND), 1,
         builds=DOS),
    case("extension over 3 characters is cut, not refused", "second_dot", "\\",
         ["/b", "/F", "#P\\n", "C:\\ABCDEFG.CDEX"],
         "C:\\ABCDEFG.CDE\\.\nC:\\ABCDEFG.CDE\\..\nC:\\ABCDEFG.CDE\\X\n" + EOL, builds=DOS),

    # A directory part of 66 characters that the DOS build's Dir keeps but
    # for its closing separator still names its directory: the listing and
    # the subdirectory search go on as usual.
    case("directory part cut of its separator only", "dir_cut", "\\",
         ["/b", "/D", "/F", "#D|#F\\n", f"C:\\{CUT_CHAIN}\\X\\*.*"],
         f"C:\\{CUT_CHAIN}\\X|F.TXT\n" + EOL),
    case("directory part cut of its separator only, subdirectory search", "dir_cut", "\\",
         ["/f", "/b", "/D", "/F", "#D|#F\\n", f"C:\\{CUT_CHAIN}\\X\\*.TXT"],
         f"C:\\{CUT_CHAIN}\\X|F.TXT\n" + EOL),
    case("file in a directory part cut of its separator only", "dir_cut", "\\",
         ["/b", "/D", "/F", "#D|#F\\n", f"C:\\{CUT_CHAIN}\\X\\F.TXT"],
         "", error(2, "open directory", NOT_FOUND), 1),
]
