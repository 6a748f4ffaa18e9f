#!/usr/bin/env python3
"""precise while one long MPFR operation runs: Ctrl+C in a pseudo-terminal stops it at once
(the menu comes back).
Usage: precise_checks.py --program PATH --workspace DIR
"""
import os
import sys
import time

from pty_support import Terminal, base_env, run_checks

# sin(π/6)·2 is 1, which no interval tells from the edge of floor: the precision climbs, and
# each sine near the top takes about a second, well past the bound below.
LONG = ["autorun.tvinf", "precise", "floor(sin(M_PI/6)*2)", "100000"]
BOUND = 0.5  # seconds; the program answers within 0.2 s, the rest is this loaded machine's


def check_ctrl_c(program, work, home):
    t = Terminal(program, work, base_env(home), LONG)
    time.sleep(1.0)
    os.write(t.fd, b"\x03")
    pressed = time.time()
    t.read_until(b"Eval Error: 20.", timeout=5)
    took = time.time() - pressed
    assert took < BOUND, "Ctrl+C answered after %.2f s" % took
    t.read_until(b"Exit from PROGRAM.")
    t.exit_from_menu()


if __name__ == "__main__":
    sys.exit(run_checks([check_ctrl_c], "tarvex-precise-"))
