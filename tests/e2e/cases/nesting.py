"""Function calls nested in templates, through whole listings: the dispatch
on the extension that the README shows, and each build's nesting bound.

Calls nest as deep as the bound of the build: a call at that depth is
evaluated, one a level deeper is scanned as usual and appends nothing, and
the levels around it keep their text. The bounds are written here as the
README states them, not read from the build's profile, so that a change of
either shows.
"""
import fixtures
from case import ALL, DOS, EOL, WINE, case

DOS_NESTING = 8
WIN32_NESTING = 64

# The extension dispatch: four calls, each in the last argument of the one
# around it.
DISPATCH = ("[!ifeq( '#e' '.C' 'c' '!ifeq( '#e' '.H' 'h' '!ifeq( '#e' '.DAT' 'dat' "
            "'!ifeq( '#e' '.TXT' 'txt' 'other' )' )' )' )]")


@fixtures.builder
def extensions(root) -> None:
    """C:\\WORK with a file of each extension that DISPATCH names, and one of
    another; no folder, so that every DOS lists the files in name order."""
    fixtures.make_tree(root, {
        "WORK": {"A.C": b"c", "B.H": b"h", "BIG.DAT": b"dat", "README.TXT": b"txt",
                 "X.DOC": b"doc"},
    })


def chain(levels: int) -> bytes:
    """levels calls, each in the third argument of the one around it, around
    an X, and a line end."""
    return b"!ifeq( 'a' 'a' '[" * levels + b"X" + b"]' 'n' )" * levels + b"\\n"


def chain_lines(levels: int, bound: int) -> str:
    """What chain(levels) gives for each of the three entries of the small
    fixture's C:\\WORK under a bound: the brackets of the calls within the
    bound, and the X only when every call is."""
    shown = min(levels, bound)
    core = "X" if levels <= bound else ""
    return ("[" * shown + core + "]" * shown + "\n") * 3


def bound_cases(build: str, builds: frozenset, bound: int, far: int) -> list:
    """The bound, one past it and far past it (far levels deep) in one build."""
    rows = [("nested to the bound", bound), ("nested one past the bound", bound + 1),
            ("nested far past the bound", far)]
    return [case(f"{name} in the {build} build ({levels} levels)", "small", "\\WORK",
                 ["/b", "/D", "/F@", "D:\\T.TPL"], chain_lines(levels, bound), builds=builds,
                 aux={"T.TPL": chain(levels)})
            for name, levels in rows]


CASES = [
    case("readme extension dispatch", "extensions", "\\WORK", ["/b", "/D", "/F", DISPATCH],
         "[c][h][dat][txt][other]", builds=ALL),
    case("extension dispatch from a file, at every depth", "wild", "\\WORK",
         ["/b", "/D", "/f", "/F@", "D:\\T.TPL", "*.*"],
         "A.C [c]\nB.TXT [txt]\nSUB [other]\nSUB2 [other]\nC.C [c]\nD.TXT [txt]\n" + EOL,
         aux={"T.TPL": b"#F " + DISPATCH.encode() + b"\\n"}),
    # Far past the bound, but within the 2047 characters of a template file.
    *bound_cases("DOS", DOS, DOS_NESTING, 60),
    *bound_cases("Windows", WINE, WIN32_NESTING, 72),
]
