#!/usr/bin/env python3
"""The numeric tools in a pseudo-terminal: Ctrl+C stops a long integral through the engine's
breaker and the program goes on; results come in the user colour, as the Base Calculator's.
Usage: numtools_checks.py --program PATH --workspace DIR
"""
import re
import sys
import time

from pty_support import Terminal, base_env, run_checks

# Each evaluation runs a loop of a million steps, and 1/x needs every one of the 1000 subintervals:
# minutes of work unless Ctrl+C stops it.
SLOW = "for(i=0,below(i,1000000),i=i+1,0)+1/x"


def check_ctrl_c_stops_a_long_integral(program, work, home):
    t = Terminal(program, work, base_env(home, {"NO_COLOR": "1"}), ["autorun.tvinf", "integ", SLOW, "0", "1"])
    time.sleep(1.0)
    sent = time.time()
    t.send(b"\x03")
    t.read_until(b"Integration stopped.", 20)
    assert time.time() - sent < 10, "the breaker answers within seconds"
    assert b"Integral is" not in t.seen
    t.read_until(b"Exit from PROGRAM.")
    t.exit_from_menu()


def colour_before(seen, text):
    at = seen.index(text)
    escapes = re.findall(rb"\x1b\[[0-9;]*m", seen[:at])
    return escapes[-1] if escapes else None


def check_results_in_the_user_colour(program, work, home):
    t = Terminal(program, work, base_env(home), ["autorun.tvinf", "calc", "2+2"])
    t.read_until(b"Exit from PROGRAM.")
    user = colour_before(t.seen, b"Result is")
    t.exit_from_menu()
    for words, text in ((["integ", "x", "0", "1"], b"Integral is: 0.50."),
                        (["solve", "x-1", "0", "3"], b"Root is: 1.00."),
                        (["roots", "1,0,1"], b"0.00 - 1.00i")):
        t = Terminal(program, work, base_env(home), ["autorun.tvinf", *words])
        t.read_until(b"Exit from PROGRAM.")
        assert colour_before(t.seen, text) == user, (words, t.seen[-400:])
        t.exit_from_menu()


if __name__ == "__main__":
    sys.exit(run_checks([check_ctrl_c_stops_a_long_integral, check_results_in_the_user_colour],
                        "tarvex-numtools-"))
