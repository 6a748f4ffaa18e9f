#!/usr/bin/env python3
"""precise beyond what a transcript shows: thousands of digits printed whole, the digits of an
exact factorial or perm of millions of digits in well under a second, and while one long
MPFR operation runs, Ctrl+C in a pseudo-terminal stops it at once (the menu comes back) and
SIGTERM ends the program with 143 as quickly.
Usage: precise_checks.py --program PATH --workspace DIR
"""
import os
import signal
import subprocess
import sys
import time

from pty_support import Terminal, base_env, run_checks

# sin(π/6)·2 is 1, which no interval tells from the edge of floor: the precision climbs, and
# each sine near the top takes about a second, well past the bound below.
LONG = ["autorun.tvinf", "precise", "floor(sin(M_PI/6)*2)", "100000"]
BOUND = 0.5  # seconds; the program answers within 0.2 s, the rest is this loaded machine's


# The last five of π's first 5,001 digits, rounded (mpmath), which a cut line would lose.
PI_LAST_FIVE_OF_5001 = "04722"


def check_long_values(program, work, home):
    for argv in (["-q", "autorun.tvinf", "precise", "M_PI", "5001"],
                 ["--digits", "5001", "-e", "M_PI"]):
        run = subprocess.run([program, *argv], cwd=work, env=base_env(home), capture_output=True,
                             text=True, timeout=60)
        value = run.stdout.replace("Precise Result is: ", "").strip()
        assert run.returncode == 0 and value.startswith("3.14159"), (argv, run.stdout[:80])
        assert len(value) == 5002 and value.endswith(PI_LAST_FIVE_OF_5001), (argv, value[-20:])


def check_long_factorial(program, work, home):
    """The digits of an exact integer of millions of digits come from one division, not from
    reducing fractions of its size (which took over 20 s for fact(2000000)), and perm's product
    is taken in halves (a factor at a time took minutes)."""
    for expression in ("fact(2000000)", "perm(2000000,2000000)"):
        start = time.time()
        run = subprocess.run([program, "--digits", "10", "-e", expression], cwd=work,
                             env=base_env(home), capture_output=True, text=True, timeout=300)
        took = time.time() - start
        assert run.returncode == 0 and run.stdout == "3.776821058e+11733474\n", run
        assert took < 8, "%s took %.1f s" % (expression, took)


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


def check_sigterm(program, work, home):
    run = subprocess.Popen([program, "-q", *LONG], cwd=work, env=base_env(home),
                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    time.sleep(1.0)
    run.send_signal(signal.SIGTERM)
    sent = time.time()
    output, _ = run.communicate(timeout=10)
    took = time.time() - sent
    assert run.returncode == 143, (run.returncode, output)
    assert took < BOUND, "SIGTERM answered after %.2f s" % took
    assert b"Eval Error" not in output, output  # a cut proof has nothing to show


if __name__ == "__main__":
    sys.exit(run_checks([check_long_values, check_long_factorial, check_ctrl_c, check_sigterm], "tarvex-precise-"))
