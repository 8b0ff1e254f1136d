"""What the two stack checks share: the template nested to a bound, and the
judgement of one probe run.

Each check (tests/dos/dosbox_checks.py for orlix.com in DOSBox,
tests/win32/wine_stack_check.py for orlix32.exe under wine) runs a build
that reports how much of its stack was never touched, on the deepest chain
of folders its paths allow, with templates nested to the bound and past it.
"""
from __future__ import annotations

import re


def nested(levels: int, inner: str) -> str:
    """A template whose "ifeq" calls nest `levels` deep around `inner`, each
    comparing a field with itself, so that inner is what every level gives."""
    text = inner
    for _ in range(levels):
        text = f"!ifeq( '#e' '#e' '{text}' 'n' )"
    return text


def judge(run, result, untouched: int, size: int, margin: int, min_depth: int,
          shows_inner: bool) -> bool:
    """Prints the run's report; whether it left at least margin bytes of the
    stack untouched, went min_depth levels deep, and showed the innermost
    text at every level exactly when the template is nested no deeper than
    the bound."""
    headers = re.findall(rb"Listing Of (\S+)", result.stdout)
    reached = max((h.count(b"\\") for h in headers), default=0)
    inner = result.stdout.count(b"@@")
    report = (f"{' '.join(run.args)}: {untouched} of {size} bytes untouched "
              f"({size - untouched} used), {reached} levels deep, status {result.status}")
    if untouched < margin or reached < min_depth or (inner >= min_depth) != shows_inner:
        print("FAIL", report, f"innermost text shown {inner} times")
        print(result.stderr.decode("latin-1"))
        return False
    print(report)
    return True
