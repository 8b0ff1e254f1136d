"""The virtual DOS's clock: a file's instant in the program's own zone, the
TZ of its environment (EST with EDT, daylight time from the first Sunday of
April to the last Sunday of October, when TZ is unset or not accepted),
whatever the host's zone. Files at 12:00 UTC."""
from case import VDOS, case

# Each file's time and zone name; JAN.TXT, MAR.TXT and JUL.TXT in name order.
SHOW = ["/b", "/D", "/F", "#F !ctime( '%Y-%m-%d %H:%M %Z' )\\n"]


def row(name, tz, jan, mar, jul):
    return case(name, "zone_table", "\\WORK", SHOW,
                f"JAN.TXT 2026-01-15 {jan}\nJUL.TXT 2026-07-15 {jul}\nMAR.TXT 2026-03-20 {mar}\n",
                env={"TZ": tz}, builds=VDOS)


CASES = [
    row("zone: TZ unset is EST, EDT in July", None, "07:00 EST", "07:00 EST", "08:00 EDT"),
    row("zone: EST5EDT, March before daylight time", "EST5EDT", "07:00 EST", "07:00 EST",
        "08:00 EDT"),
    row("zone: minutes of the offset play no part", "EST5:30EDT", "07:00 EST", "07:00 EST",
        "08:00 EDT"),
    row("zone: ESTX5 is not accepted", "ESTX5", "07:00 EST", "07:00 EST", "08:00 EDT"),
    row("zone: EST alone is not accepted", "EST", "07:00 EST", "07:00 EST", "08:00 EDT"),
    row("zone: east of UTC, no daylight time", "CET-1", "13:00 CET", "13:00 CET", "13:00 CET"),
    # A host time before 1970-01-01 00:00 local standard time is before the
    # DOS clock begins: the find record holds the clock's first instant.
    # (DOSBox stamps such a file with a date of its own making.)
    case("zone: a host time before 1970 is the DOS clock's first", "before_1970", "\\WORK",
         ["/b", "/D", "/F", "#F !ctime( '%Y-%m-%d %H:%M:%S' )\\n"],
         "OLD.TXT 1980-01-01 00:00:00\n", env={"TZ": "EST5EDT"}, builds=VDOS),
]
