"""What the documentation and package checks share: a tally of named checks
and a way to run a tool with its output kept.

    c = Checks()
    c.expect(ok, "what was checked", "what was seen, printed when it failed")
    sys.exit(c.done())          # prints "N passed, N failed"; 1 when any failed
"""
from __future__ import annotations

import subprocess


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def expect(self, ok: bool, what: str, detail: str = ""):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAIL {what}" + (f"\n  {detail}" if detail else ""), flush=True)

    def done(self) -> int:
        print(f"{self.passed} passed, {self.failed} failed")
        return 1 if self.failed else 0


def run(cmd, timeout: int = 240, **kw) -> subprocess.CompletedProcess:
    """cmd with no input and its output captured, under a time limit."""
    return subprocess.run(cmd, capture_output=True, stdin=subprocess.DEVNULL, timeout=timeout,
                          **kw)
