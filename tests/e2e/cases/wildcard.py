"""The wildcard mode: matching entries, the descent of "/r" into matched
directories, and the subdirectory search of "/f" at every depth."""
from case import (EOL, VDOS, case, error, header, listing, NOT_FOUND)

R = ["/F", "#r|#F\\n"]

CASES = [
    # The order of output of a subdirectory search: every subdirectory gets
    # its header and trailer, matches or not, after the directory's matches.
    case("search subdirectories order", "wild", "\\WORK", ["/f"] + R + ["C:\\WORK\\*.C"],
         listing("C:\\WORK", "C:\\WORK\\*.C|A.C\n",
                 listing("C:\\WORK\\SUB", "C:\\WORK\\SUB\\*.C|C.C\n"),
                 listing("C:\\WORK\\SUB2")) + EOL),
    case("search subdirectories from a relative pattern", "wild", "\\WORK", ["/f"] + R + ["*.C"],
         listing("C:\\WORK", "*.C|A.C\n",
                 listing("C:\\WORK\\SUB", "C:\\WORK\\SUB\\*.C|C.C\n"),
                 listing("C:\\WORK\\SUB2")) + EOL),
    case("pattern in the root with search", "wild", "\\WORK", ["/f"] + R + ["C:\\*.C"],
         listing("C:\\", "C:\\*.C|ROOT.C\n",
                 listing("C:\\WORK", "C:\\WORK\\*.C|A.C\n",
                         listing("C:\\WORK\\SUB", "C:\\WORK\\SUB\\*.C|C.C\n"),
                         listing("C:\\WORK\\SUB2"))) + EOL),
    case("pattern in the root, scan paths", "wild", "\\WORK",
         ["/f", "/b", "/F", "#r|#P\\n", "C:\\*.C"],
         "C:\\*.C|C:\\ROOT.C\nC:\\WORK\\*.C|C:\\WORK\\A.C\nC:\\WORK\\SUB\\*.C|C:\\WORK\\SUB\\C.C\n"
         + EOL),
    case("bare search at every depth", "wild", "\\WORK", ["/f", "/b"] + R + ["*.C"],
         "*.C|A.C\nC:\\WORK\\SUB\\*.C|C.C\n" + EOL),
    case("pattern that matches nothing, next argument goes on", "wild", "\\WORK",
         R + ["*.ZZZ", "SUB2"],
         listing("C:\\WORK") + EOL + listing("C:\\WORK\\SUB2", "SUB2|.\nSUB2|..\nSUB2|D.TXT\n") + EOL),
    case("question mark pattern", "wild", "\\WORK", ["/b"] + R + ["SUB?"],
         "SUB?|SUB\nSUB?|SUB2\n" + EOL),
    case("pattern in a missing directory", "wild", "\\WORK", R + ["C:\\NOPE\\*.C", "SUB"],
         listing("C:\\NOPE") + EOL + listing("C:\\WORK\\SUB", "SUB|.\nSUB|..\nSUB|C.C\n") + EOL),
    case("pattern in a missing directory with search", "wild", "\\WORK",
         ["/f"] + R + ["C:\\NOPE\\*.C", "SUB"],
         header("C:\\NOPE"), error(2, "open directory", NOT_FOUND), 1),
    case("search after matches in a missing directory stops", "wild", "\\WORK",
         ["/f"] + R + ["*.C", "NOPE\\*.C"],
         listing("C:\\WORK", "*.C|A.C\n",
                 listing("C:\\WORK\\SUB", "C:\\WORK\\SUB\\*.C|C.C\n"),
                 listing("C:\\WORK\\SUB2")) + EOL + header("C:\\WORK\\NOPE"),
         error(2, "open directory", NOT_FOUND), 1),

    # "*.*" matches "." and ".."; they are shown unless /D and never entered.
    case("star dot star shows the dot entries", "wild", "\\WORK", ["/b"] + R + ["SUB\\*.*"],
         "SUB\\*.*|.\nSUB\\*.*|..\nSUB\\*.*|C.C\n" + EOL),
    case("star dot star with /D", "wild", "\\WORK", ["/b", "/D"] + R + ["SUB\\*.*"],
         "SUB\\*.*|C.C\n" + EOL),
    case("star dot star with recurse", "wild", "\\WORK", ["/r"] + R + ["*.*"],
         listing("C:\\WORK", "*.*|.\n*.*|..\n*.*|A.C\n*.*|B.TXT\n*.*|SUB\n",
                 listing("C:\\WORK\\SUB", "SUB|.\nSUB|..\nSUB|C.C\n"),
                 "*.*|SUB2\n",
                 listing("C:\\WORK\\SUB2", "SUB2|.\nSUB2|..\nSUB2|D.TXT\n")) + EOL),
    case("star dot star with search", "wild", "\\WORK", ["/f"] + R + ["*.*"],
         listing("C:\\WORK", "*.*|.\n*.*|..\n*.*|A.C\n*.*|B.TXT\n*.*|SUB\n*.*|SUB2\n",
                 listing("C:\\WORK\\SUB", "C:\\WORK\\SUB\\*.*|.\nC:\\WORK\\SUB\\*.*|..\n"
                                          "C:\\WORK\\SUB\\*.*|C.C\n"),
                 listing("C:\\WORK\\SUB2", "C:\\WORK\\SUB2\\*.*|.\nC:\\WORK\\SUB2\\*.*|..\n"
                                           "C:\\WORK\\SUB2\\*.*|D.TXT\n")) + EOL),
    case("star dot star with recurse, search and /D", "wild", "\\WORK",
         ["/r", "/f", "/D", "/b"] + R + ["*.*"],
         "*.*|A.C\n*.*|B.TXT\n*.*|SUB\nSUB|C.C\n*.*|SUB2\nSUB2|D.TXT\n"
         "C:\\WORK\\SUB\\*.*|C.C\nC:\\WORK\\SUB2\\*.*|D.TXT\n" + EOL),

    # "/r" on a pattern descends into a matched directory in the plain mode,
    # by the argument with its last component replaced by the found name.
    case("recurse into a matched directory", "wild_dirs", "\\WORK", ["/r"] + R + ["*.C"],
         listing("C:\\WORK", "*.C|A.C\n*.C|DIR.C\n",
                 listing("C:\\WORK\\DIR.C", "DIR.C|.\nDIR.C|..\nDIR.C|E.C\nDIR.C|F.TXT\n"))
         + EOL),
    case("recurse into a matched directory keeps the relative form", "wild_dirs", "\\WORK\\SUB",
         ["/r", "/b"] + R + ["..\\*.C"],
         "..\\*.C|A.C\n..\\*.C|DIR.C\n..\\DIR.C|.\n..\\DIR.C|..\n..\\DIR.C|E.C\n..\\DIR.C|F.TXT\n"
         + EOL),
    case("recurse and search together", "wild_dirs", "\\WORK", ["/r", "/f"] + R + ["*.C"],
         listing("C:\\WORK", "*.C|A.C\n*.C|DIR.C\n",
                 listing("C:\\WORK\\DIR.C", "DIR.C|.\nDIR.C|..\nDIR.C|E.C\nDIR.C|F.TXT\n"),
                 listing("C:\\WORK\\DIR.C", "C:\\WORK\\DIR.C\\*.C|E.C\n"),
                 listing("C:\\WORK\\SUB", "C:\\WORK\\SUB\\*.C|G.C\n")) + EOL),
    case("wildcard fields as typed", "wild_dirs", "\\WORK", ["/F", "#v|#d|#D|#V|#P|#r|#F\\n", "sub\\*.c"],
         listing("C:\\WORK\\SUB", "C:|\\WORK\\SUB|C:\\WORK\\SUB|C:\\WORK\\SUB\\|"
                                  "C:\\WORK\\SUB\\G.C|sub\\*.c|G.C\n") + EOL),

    # A hidden directory is searched and entered like any other.
    case("hidden directory is searched", "hidden_dir", "\\WORK", ["/f"] + R + ["*.C"],
         listing("C:\\WORK", "*.C|A.C\n",
                 listing("C:\\WORK\\HID~1", "C:\\WORK\\HID~1\\*.C|X.C\n")) + EOL, builds=VDOS),
    case("hidden directory is entered", "hidden_dir", "\\WORK", ["/r", "/b", "/D"] + R,
         "|A.C\n|HID~1\nHID~1|X.C\n", builds=VDOS),
]
