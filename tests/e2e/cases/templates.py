"""Entry lines through whole listings: the built-in template, times and
zones, sizes, and the README's example templates."""
from case import EOL, DOS, VDOS, case, default_line, lines, listing, utc
from fixtures import T0

JAN = utc(1994, 1, 15, 12, 0, 0)
JUL = utc(1994, 7, 15, 12, 0, 0)

CASES = [
    case("default template", "times", "\\WORK", ["/D"],
         listing("C:\\WORK",
                 default_line("README.TXT", 1234, T0), default_line("SUBDIR", None, T0),
                 default_line("SUMMER.TXT", 1, JUL), default_line("WINTER.TXT", 1, JAN))),
    case("default template lines spelled out", "times", "\\WORK", ["/b", "/D", "SUBDIR", "."],
         EOL + "README.TXT         1234   05/03/94    03:04:04PM\n"
         "SUBDIR            <DIR>   05/03/94    03:04:04PM\n"
         "SUMMER.TXT            1   15/07/94    12:00:00PM\n"
         "WINTER.TXT            1   15/01/94    12:00:00PM\n" + EOL),
    case("default template on dot entries", "times", "\\WORK", ["SUBDIR"],
         listing("C:\\WORK\\SUBDIR", default_line(".", None, T0), default_line("..", None, T0))
         + EOL),
    # DOS keeps file times to two seconds: 15:04:05 is written as 15:04:04.
    case("odd second shown even", "odd_second", "\\WORK", ["/b", "/D"],
         "README.TXT         1234   05/03/94    03:04:04PM\n", builds=DOS),

    # Zones: EST5EDT shows 12:00 UTC as 07:00 EST in January and 08:00 EDT
    # in July; without an accepted TZ the DOS build is on EST with EDT.
    case("TZ EST5EDT, January and July", "times", "\\WORK",
         ["/b", "/D", "/F", "!ifeq( '#e' '.TXT' '#F !ctime( '%Y-%m-%d %H:%M:%S %Z' )\\n' '' )"],
         "README.TXT 1994-03-05 10:04:04 EST\nSUMMER.TXT 1994-07-15 08:00:00 EDT\n"
         "WINTER.TXT 1994-01-15 07:00:00 EST\n", env={"TZ": "EST5EDT"}),
    # The virtual DOS shows each file's instant in that zone; DOSBox's own
    # clock differs (see its override).
    case("no accepted TZ is EST in the DOS build", "times", "\\WORK",
         ["/b", "/D", "/F", "!ifeq( '#e' '.TXT' '#F !ctime( '%H:%M %Z' )\\n' '' )"],
         "README.TXT 10:04 EST\nSUMMER.TXT 08:00 EDT\nWINTER.TXT 07:00 EST\n",
         env={"TZ": ":UTC"}, builds=DOS),
    case("DOS date form of %x", "times", "\\WORK",
         ["/b", "/D", "/F", "!ifeq( '#e' '.TXT' '#F !ctime( '%x|%c' )\\n' '' )"],
         "README.TXT Sat Mar 5, 1994|Sat Mar 05 15:04:04 1994\n"
         "SUMMER.TXT Fri Jul 15, 1994|Fri Jul 15 12:00:00 1994\n"
         "WINTER.TXT Sat Jan 15, 1994|Sat Jan 15 12:00:00 1994\n", builds=DOS),

    # Template text through a whole listing.
    case("template without a line end", "small", "\\WORK", ["/b", "/D", "/F", "#F;"],
         "A.TXT;B.TXT;SUB;"),
    case("template without a line end, header and trailer", "small", "\\WORK", ["/F", "#F;", "SUB"],
         listing("C:\\WORK\\SUB", ".;..;DEEP;X.TXT;") + EOL),
    case("quote ends the line's template", "small", "\\WORK", ["/b", "/D", "/F", "#F\\n' #s"],
         "A.TXT\nB.TXT\nSUB\n"),
    # A ")" right after a closing quote is taken as its separator: the call
    # runs on to the end and swallows the line break.
    case("closing quote before the parenthesis swallows the line end", "small", "\\WORK",
         ["/b", "/F", "#F !ctime( '%H:%M')\\n", "*.TXT"], "A.TXT 15:04B.TXT 15:04" + EOL),
    case("percent signs and escapes written as they are", "small", "\\WORK",
         ["/b", "/D", "/F", "100% #-6F|#6s|\\t##!!\\\\\\n"],
         "100% A.TXT |     5|\t#!\\\n100% B.TXT |     7|\t#!\\\n100% SUB   |     0|\t#!\\\n"),
    case("name and extension fields", "long_names", "\\WORK", ["/b", "/F", "#f|#e|#F\\n", "LONGDI~1"],
         ".||.\n.|.|..\nINNERF~1|.TXT|INNERF~1.TXT\n" + EOL,
         builds=VDOS),
    case("sizes in full", "sizes", "\\WORK", ["/b", "/D", "/F", "#-10F#12s|#08s\\n"],
         lines("{:<10}{:12d}|{:08d}\n", ("BIG.BIN", 4294967301, 4294967301),
               ("MAX32.BIN", 4294967295, 4294967295), ("MID.BIN", 70000, 70000),
               ("ZERO.BIN", 0, 0))),
    case("ifdir through a listing", "small", "\\WORK",
         ["/b", "/D", "/F", "!ifdir( '[#F]' '#F' )\\n"], "A.TXT\nB.TXT\n[SUB]\n"),

    # Work areas and the line hold 255 characters in the DOS build and 4095
    # in the Windows one: what does not fit is cut.
    case("wide field fills to the end of its area", "small", "\\WORK",
         ["/b", "/F", "#-99999999999999999999F|\\n", "*.TXT"],
         "A.TXT".ljust(255) + "B.TXT".ljust(255) + EOL),
    case("line cut at 255 characters", "small", "\\WORK", ["/b", "/D", "/F@", "D:\\T.TPL"],
         "x" * 255 * 3, aux={"T.TPL": b"x" * 300 + b"#F\\n"}),
    # A padded field that crosses the line's end is cut at the end of the
    # area, like any other text.
    case("padded field across the line's end", "one_file", "\\WORK",
         ["/b", "/D", "/F@", "D:\\T.TPL"], "x" * 250 + "ONE.T",
         aux={"T.TPL": b"x" * 250 + b"#-12F\\n"}),
    # The output's last character alone is still written when the program ends.
    case("last single character of output", "one_file", "\\WORK", ["/b", "/D", "/F", "x"], "x"),
    # A skipped argument is scanned as a template: the 9 and the 0 of a
    # field's width are its width, so the quote after them is the field's
    # letter and closes nothing, and the call runs on to the end.
    case("skipped argument with a field width of 9", "one_file", "\\WORK",
         ["/b", "/D", "/F", "<!ifeq( 'a' 'b' 'c' 'd' '#90' ) T>\\n"], "<"),
    # Two entries of one day: each shows its own hour, whatever the first
    # one's time text held.
    case("%I without %p on two entries of one day", "one_day", "\\WORK",
         ["/b", "/D", "/F", "#F !ctime( '%I:%M' )\\n"], "C1.TXT 05:06\nC2.TXT 09:16\n",
         env={"TZ": "EST5EDT"}),
    case("a conversion the formatting does not know gives 00", "one_day", "\\WORK",
         ["/b", "/D", "/F", "!ctime( '%T|%e|%D' )\\n"], "00|00|00\n00|00|00\n",
         env={"TZ": "EST5EDT"}),
    # The README's example templates.
    case("readme full paths below the current folder", "small", "\\WORK",
         ["/b", "/D", "/F", "#P\\n", "/r"],
         "C:\\WORK\\A.TXT\nC:\\WORK\\B.TXT\nC:\\WORK\\SUB\nC:\\WORK\\SUB\\DEEP\n"
         "C:\\WORK\\SUB\\DEEP\\Y.TXT\nC:\\WORK\\SUB\\X.TXT\n"),
    case("readme name and size of the .TXT files", "small", "\\WORK",
         ["/b", "/F", "#-12F #8s\\n", "*.TXT"],
         lines("{:<12} {:8d}\n", ("A.TXT", 5), ("B.TXT", 7)) + EOL),
    case("readme directories only", "small", "\\WORK", ["/b", "/D", "/F", "!ifdir( '#F\\n' '' )"],
         "SUB\n"),
    case("readme .C files at every depth with dates", "wild", "\\WORK",
         ["/b", "/f", "/F", "!ctime( '%Y-%m-%d %H:%M' )  #P\\n", "*.C"],
         "1994-03-05 15:04  C:\\WORK\\A.C\n1994-03-05 15:04  C:\\WORK\\SUB\\C.C\n" + EOL),
]
