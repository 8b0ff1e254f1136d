"""The virtual DOS's own set-up: drive variables and the host's current
directory. A mistake is named with its cause on standard error, before
anything is listed, with exit status 1; a drive folder given as a relative
path is named as typed, so each message is known in full.

The fixture drive is C: and the case's extra files D:, as everywhere; a
case's environment maps further drives, or takes C: or D: away (None).
"""
from case import EOL, DOS, VDOS, case, error
from fixtures import DEEP_LEVELS

# DirPrefix and name of each entry; a run without a path argument lists the
# current directory, with no line after it.
LIST = ["/b", "/D", "/F", "#V|#F\\n"]
DEEP7 = "\\AAAAAAAA" * 7
DEEP8 = "\\AAAAAAAA" * 8
assert DEEP_LEVELS > 8

NO_LETTER = ("names no drive: a drive variable ends in one letter A to Z, "
             "as ORLIX_DRIVE_C does")
TOO_DEEP = ("orlix: the current folder is too deep for DOS: its directory on C: is longer than "
            "the 63 characters DOS holds; mapping a deeper folder as a drive helps, as "
            "ORLIX_DRIVE_E=\"$PWD\" does\n")
DENIED = error(13, "main(): open template file", "Permission denied")

CASES = [
    case("drive variable naming a missing folder", "small", "\\", LIST,
         "", "orlix: ORLIX_DRIVE_C names NOPE, which does not exist\n", 1,
         env={"ORLIX_DRIVE_C": "NOPE"}, builds=VDOS),
    case("drive variable naming a file", "small", "\\", LIST,
         "", "orlix: ORLIX_DRIVE_C names WORK/A.TXT, which is a file, not a folder\n", 1,
         env={"ORLIX_DRIVE_C": "WORK/A.TXT"}, builds=VDOS),
    case("drive variable naming a path through a file", "small", "\\", LIST,
         "", "orlix: ORLIX_DRIVE_E names WORK/A.TXT/X, which does not exist: "
         "a file stands in its path\n", 1,
         env={"ORLIX_DRIVE_E": "WORK/A.TXT/X"}, builds=VDOS),
    case("drive variable that is empty", "small", "\\", LIST,
         "", "orlix: ORLIX_DRIVE_C is empty: set it to a host folder, or unset it\n", 1,
         env={"ORLIX_DRIVE_C": ""}, builds=VDOS),
    case("drive variable with a digit for its letter", "small", "\\", LIST,
         "", f"orlix: ORLIX_DRIVE_1 {NO_LETTER}\n", 1,
         env={"ORLIX_DRIVE_1": "WORK"}, builds=VDOS),
    case("drive variable with a lower-case letter", "small", "\\", LIST,
         "", f"orlix: ORLIX_DRIVE_e {NO_LETTER}\n", 1,
         env={"ORLIX_DRIVE_e": "WORK"}, builds=VDOS),
    case("drive variable with two letters", "small", "\\", LIST,
         "", f"orlix: ORLIX_DRIVE_EF {NO_LETTER}\n", 1,
         env={"ORLIX_DRIVE_EF": "WORK"}, builds=VDOS),

    # Only Z: is mapped and the host's current directory lies outside it:
    # the lowest mapped letter, Z:, is current at its root.
    case("only Z: mapped, current folder outside it", "small", "\\WORK", LIST,
         "Z:\\|DEEP\nZ:\\|X.TXT\n",
         env={"ORLIX_DRIVE_C": None, "ORLIX_DRIVE_D": None, "ORLIX_DRIVE_Z": "SUB"},
         builds=VDOS),
    case("only Z: mapped, relative path from its root", "small", "\\WORK", LIST + ["DEEP"],
         "Z:\\DEEP\\|Y.TXT\n" + EOL,
         env={"ORLIX_DRIVE_C": None, "ORLIX_DRIVE_D": None, "ORLIX_DRIVE_Z": "SUB"},
         builds=VDOS),

    # DOS holds a current directory of 63 characters: seven levels of
    # AAAAAAAA are 62, eight are 71.
    case("current folder of 62 characters", "deep", DEEP7, LIST,
         f"C:{DEEP7}\\|AAAAAAAA\n", builds=VDOS),
    case("current folder too deep for DOS", "deep", DEEP8, LIST + ["C:\\"],
         "", TOO_DEEP, 1, builds=VDOS),
    case("current folder too deep for DOS, mapped as a drive", "deep", DEEP8,
         LIST, "E:\\|AAAAAAAA\n", env={"ORLIX_DRIVE_E": "."}, builds=VDOS),

    # Only regular files open as template files: a FIFO that no one writes
    # to, a character device and a folder are refused at once.
    case("template file that is a FIFO", "fifo", "\\", ["/F@", "C:\\PIPE", "."],
         "", DENIED, 1, builds=VDOS),
    case("template file that is a character device", "small", "\\", ["/F@", "E:\\NULL", "."],
         "", DENIED, 1, env={"ORLIX_DRIVE_E": "/dev"}, builds=VDOS),
    case("template file that is the root of the current drive", "small", "\\WORK",
         ["/F@", "C:\\", "."], "", DENIED, 1, builds=DOS),
    case("template file that is the root of another drive", "small", "\\WORK",
         ["/F@", "D:\\", "."], "", DENIED, 1, builds=DOS),
]
