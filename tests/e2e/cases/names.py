"""Host names that DOS cannot show as they are, seen through the virtual
DOS: each is listed by its stable 8.3 alias and found by it, alone or inside
a longer path. Every other DOS has aliases of its own making, so these cases
are the virtual DOS's."""
from case import (EOL, VDOS, case, error, header, listing, NOT_FOUND)

N = ["/F", "#F\\n"]

# The folder C:\WORK of the "long_names" drive as the virtual DOS shows it:
# aliases in ascending order of their DOS names.
WORK = (".\n..\nAB~1.C\nLONGDI~1\nLONGFI~1.TEX\nMYFILE~1.TXT\nPROFIL~1\n"
        "README~1.TXT\nREADME~2.TXT\n")

CASES = [
    case("aliases of host names", "long_names", "\\WORK", N, listing("C:\\WORK", WORK), builds=VDOS),
    case("aliases with recurse", "long_names", "\\WORK", ["/r", "/b", "/D", "/F", "#r|#F|#s\\n"],
         "|AB~1.C|4\n|LONGDI~1|0\nLONGDI~1|INNERF~1.TXT|5\n|LONGFI~1.TEX|4\n|MYFILE~1.TXT|5\n"
         "|PROFIL~1|6\n|README~1.TXT|5\n|README~2.TXT|10\n", builds=VDOS),
    # Names that upper-case alike are aliased in the order of the host names.
    case("names that differ only in case", "long_names", "\\WORK",
         ["/b", "/F", "#F|#s\\n", "README~?.TXT"],
         "README~1.TXT|5\nREADME~2.TXT|10\n" + EOL, builds=VDOS),
    case("alias as a path argument", "long_names", "\\WORK", N + ["longdi~1"],
         listing("C:\\WORK\\LONGDI~1", ".\n..\nINNERF~1.TXT\n") + EOL, builds=VDOS),
    case("alias inside a path", "long_names", "\\", ["/b", "/F", "#P|#s\\n", "C:\\WORK\\LONGDI~1\\*.TXT"],
         "C:\\WORK\\LONGDI~1\\INNERF~1.TXT|5\n" + EOL, builds=VDOS),
    case("alias of a file named without wildcards", "long_names", "\\WORK", N + ["MYFILE~1.TXT"],
         header("C:\\WORK"), error(2, "open directory", NOT_FOUND), 1, builds=VDOS),
    case("hidden alias matched by a pattern", "long_names", "\\WORK", ["/b", "/F", "#F|#s\\n", "P*"],
         "PROFIL~1|6\n" + EOL, builds=VDOS),
    # A character outside ASCII is one "_" in an alias, never cut in half;
    # an 8.3 host name keeps its bytes.
    case("aliases of names outside ASCII", "utf8_names", "\\WORK", ["/b", "/D", "/F", "#F|#s\\n"],
         "AB___~1.TXT|2\nCAF_AU~1.DOC|4\nNA\xc3\xafVE.C|5\n", builds=VDOS),
    case("alias outside ASCII found by a pattern", "utf8_names", "\\",
         ["/b", "/F", "#P\\n", "C:\\WORK\\caf_au~1.*"], "C:\\WORK\\CAF_AU~1.DOC\n" + EOL,
         builds=VDOS),
    case("long host name is not a DOS name", "long_names", "\\WORK", N + ["C:\\WORK\\LONGDIRECTORY"],
         "", error(2, "GPC(): stat()", NOT_FOUND), 1, builds=VDOS),
]
