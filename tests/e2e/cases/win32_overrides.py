"""Where orlix32 under wine differs from a shared case, and why."""
from case import Skip, dos_text, error

EOL = "\n"
# What the small fixture's C:\WORK yields under wine, without "." and "..".
SMALL_WORK = ["A.TXT", "B.TXT", "SUB"]
# The Windows build's template work areas and line hold 4095 characters.
AREA = 4095

OVERRIDES = {
    # The rules by which names match a pattern are the platform's: wine's
    # FindFirstFileA matches "?" with exactly one character.
    "question mark pattern": dict(stdout=dos_text("SUB?|SUB2\n" + EOL)),
    # Paths and the RelPath buffer hold 259 characters in this build, not 79;
    # its own cases test the 259- and 260-character paths.
    "argument of 80 characters": Skip("an 80-character argument fits orlix32's 260"),
    "descent outgrows the argument capacity": Skip("the descent fits orlix32's 260"),
    # The areas are 4096 bytes here, where a path alone reaches 259.
    "wide field fills to the end of its area":
        dict(stdout=dos_text("".join(n.ljust(AREA) for n in ("A.TXT", "B.TXT")) + EOL)),
    # The padded field crosses the 4095 characters of this build's line.
    "padded field across the line's end":
        dict(aux_files={"T.TPL": b"#-4090F#-12F\\n"},
             stdout=dos_text("ONE.TXT".ljust(4090) + "ONE.T")),
    "line cut at 255 characters":
        dict(stdout=dos_text("".join("x" * 300 + n + "\n" for n in SMALL_WORK))),
    # The platform's text for the full disk's error number.
    "full disk met while listing":
        dict(stderr=dos_text(error(28, "write standard output", "No space left on device"))),
    "full disk met at the end":
        dict(stderr=dos_text(error(28, "write standard output", "No space left on device"))),
}
