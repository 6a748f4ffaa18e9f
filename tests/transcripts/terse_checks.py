#!/usr/bin/env python3
"""Tarvex in shell scripts, with standard output and standard error read apart: `-e` values
and errors, `-e -` from standard input, the workspace that `-e` sees and leaves untouched, a
command as the first argument, and the shipped workspace's layout read before its varlist.
Usage: terse_checks.py --program PATH --workspace DIR
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

from pty_support import Terminal, base_env

# A small workspace: degree mode on, autosaving on (so a save would show).
LAYOUT = ("[boolean keys]\r\nlists_items_autosaving=1\r\n"
          "degrees_entering_on_trigonometric_operations=1\r\n")
WORKSPACE = {"autorun.tvinf": "lay.INI\nv.tvvl\n", "lay.INI": LAYOUT, "v.tvvl": "y = 5.00;\n"}

# args, standard input, expected standard output, standard error and status. "ws" runs in
# the small workspace, "empty" in a directory without files.
CASES = [
    ("empty", ["-e", "0.1+0.2", "-e", "2+2", "-e", "1/3", "-e", "10^21", "-e", "2^0.5"], "",
     "0.30000000000000004\n4\n0.3333333333333333\n1e+21\n1.4142135623730951\n", "", 0),
    ("empty", ["-e", "x=2", "-e", "1/0", "-e", "x*3", "-e", "2+*3"], "", "2\n6\n",
     "1/0: division by zero (Eval Error 18)\n"
     "2+*3: operator without an operand (Parse Error 2,2)\n", 1),
    ("empty", ["-p", "3", "-e", "x=1/3", "-e", "-", "-e", "x"], "x*3\n\nfoo(1)\r\nx+1\n",
     "0.333\n1.000\n1.333\n0.333\n", "foo(1): unknown function (Parse Error 0,2)\n", 1),
    # Built-in defaults without a workspace: radians.
    ("empty", ["-e", "sin(M_PI_2)", "-e", "sqrt(-1)", "-e", "10^308*10", "-e", "0-10^308*10",
               "-e", "10^308*10*0"], "", "1\ninf\n-inf\nnan\n",
     "sqrt(-1): math domain or range error (Eval Error 23)\n", 1),
    # The workspace's varlist and layout: y, degrees.
    ("ws", ["-e", "y", "-e", "sin(90)", "-e", "y=y+1"], "", "5\n1\n6\n", "", 0),
    ("ws", ["-e", "1", "-e", "exit(3)", "-e", "2"], "", "1\n", "", 3),
    ("ws", ["-e"], "", "", "tarvex: -e needs an expression (tarvex --help lists the options)\n", 2),
    ("ws", ["-e", "1", "calc", "2"], "", "",
     "tarvex: -e takes no file or command after it (tarvex --help lists the options)\n", 2),
    ("ws", ["-p", "x", "-e", "1"], "", "",
     "tarvex: -p needs a number of decimals from 0 to 100 (tarvex --help lists the options)\n",
     2),
]


def env_for(home):
    return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "LC_ALL": "C",
            "TZ": "UTC", "NO_COLOR": "1", "TARVEX_FIXED_CLOCK": "1"}


def run(program, args, cwd, stdin=""):
    return subprocess.run([program, *args], cwd=cwd, input=stdin.encode(), capture_output=True,
                          env=env_for(cwd), timeout=60)


def snapshot(directory):
    """Every file under `directory` with its bytes and modification time."""
    files = {}
    for root, _, names in os.walk(directory):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, directory)] = (f.read(), os.stat(path).st_mtime_ns)
    return files


def lay_out(directory, files):
    os.makedirs(directory)
    for name, text in files.items():
        with open(os.path.join(directory, name), "w", newline="") as f:
            f.write(text)


def check(condition, message, result=None):
    if not condition:
        if result is not None:
            message += "\nstdout: %r\nstderr: %r\nstatus: %d" % (
                result.stdout[-800:], result.stderr[-800:], result.returncode)
        raise AssertionError(message)


def check_terse_cases(program, top):
    for number, (where, args, stdin, out, err, status) in enumerate(CASES):
        directory = os.path.join(top, "case%d" % number)
        lay_out(directory, WORKSPACE if where == "ws" else {})
        before = snapshot(directory)
        r = run(program, args, directory, stdin)
        title = "tarvex %s" % " ".join(args)
        check((r.stdout.decode(), r.stderr.decode(), r.returncode) == (out, err, status),
              title + ": expected %r %r %d" % (out, err, status), r)
        # No exit-time saves, no colours file, no history, no log.
        check(snapshot(directory) == before, title + ": the workspace changed", r)


def check_terse_in_terminal(program, top):
    """In a terminal -e still prints the value alone: no title, no colours, no history."""
    directory = os.path.join(top, "terminal")
    lay_out(directory, WORKSPACE)
    term = Terminal(program, directory, base_env(directory), ["-e", "2+2"])
    status = term.wait()
    check(status == 0 and term.seen == b"4\r\n", "-e in a terminal: %r" % term.seen)
    check(not os.path.exists(os.path.join(directory, ".tarvex_history")), "history written")


def check_command_first(program, workspace, top):
    work = os.path.join(top, "shipped")
    shutil.copytree(workspace, work)
    r = run(program, ["-q", "calc", "2+2"], work)
    check(r.returncode == 0 and r.stdout == b"Result is: 4.00.\n" and r.stderr == b"",
          "tarvex -q calc 2+2 in a workspace", r)
    r = run(program, ["det", "1,2;3,4"], work)
    check(r.returncode == 0 and b"-2.00" in r.stdout and b"FATAL" not in r.stdout + r.stderr,
          "tarvex det '1,2;3,4' in a workspace", r)
    # A file of the command's name is still the startup file: "2+2" is then the command.
    with open(os.path.join(work, "calc"), "w") as f:
        f.write("default.INI\n")
    r = run(program, ["-q", "calc", "2+2"], work)
    check(r.returncode == 1 and b"SubProgram hasn't been found" in r.stdout + r.stderr,
          "an existing file named calc is the startup file", r)
    # Without autorun.tvinf: the fatal start-up message and its hint.
    bare = os.path.join(top, "bare")
    os.makedirs(bare)
    r = run(program, ["calc", "2+2"], bare, "x\n")
    check(r.returncode == 254 and b"Run tarvex --init" in r.stdout + r.stderr,
          "a command without autorun.tvinf", r)


def check_layout_first(program, workspace, top):
    """The user's settings hold from the first start-up line: the varlist is read under the
    shipped layout, so switching "Average Time" off leaves start-up without that block."""
    work = os.path.join(top, "layout-first")
    shutil.copytree(workspace, work)
    layout = os.path.join(work, "default.INI")
    with open(layout, "rb") as f:
        text = f.read()
    with open(layout, "wb") as f:
        f.write(text.replace(b"show_average_time_after_operations=1",
                             b"show_average_time_after_operations=0"))
    r = run(program, [], work, "H\nx\n")
    check(r.returncode == 0 and r.stdout.startswith(b"Tarvex V5.00 by ") and
          b"Average Time" not in r.stdout, "start-up under the shipped layout", r)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--workspace", required=True)
    options = parser.parse_args()
    program = os.path.abspath(options.program)
    with tempfile.TemporaryDirectory(prefix="tarvex-terse-") as top:
        check_terse_cases(program, top)
        check_terse_in_terminal(program, top)
        check_command_first(program, options.workspace, top)
        check_layout_first(program, options.workspace, top)
    print("ok terse checks")
    return 0


if __name__ == "__main__":
    sys.exit(main())
