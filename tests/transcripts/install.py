#!/usr/bin/env python3
"""Install check: `cmake --install` into a temporary prefix, then what a new user does with the
installed program: `tarvex --init` in a fresh directory, a session there from a pipe, and the
hint shown when Tarvex is started outside a workspace. The manual page is checked with groff.
Usage: install.py --build DIR
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile


def run(argv, cwd, stdin=b""):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": cwd, "LC_ALL": "C",
           "TZ": "UTC", "NO_COLOR": "1", "TARVEX_FIXED_CLOCK": "1"}
    return subprocess.run(argv, cwd=cwd, input=stdin, capture_output=True, env=env, timeout=60)


def check(condition, message, result=None):
    if not condition:
        detail = ""
        if result is not None:
            detail = "\nstdout: %r\nstderr: %r" % (result.stdout[-600:], result.stderr[-600:])
        raise AssertionError(message + detail)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="tarvex-install-") as top:
        prefix = os.path.join(top, "prefix")
        r = subprocess.run(["cmake", "--install", options.build, "--prefix", prefix],
                           capture_output=True)
        check(r.returncode == 0, "cmake --install failed", r)
        program = os.path.join(prefix, "bin", "tarvex")
        for path in ["bin/tarvex", "share/tarvex/workspace/autorun.tvinf",
                     "share/tarvex/workspace/descriptions/suite.NFO",
                     "share/doc/tarvex/expressions.html", "share/man/man1/tarvex.1"]:
            check(os.path.isfile(os.path.join(prefix, path)), "not installed: " + path)

        man = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-z",
                              os.path.join(prefix, "share/man/man1/tarvex.1")],
                             capture_output=True)
        check(man.returncode == 0 and man.stderr == b"", "the manual page has warnings", man)

        home = os.path.join(top, "home")
        os.mkdir(home)
        r = run([program], home, b"x\n")
        check(r.returncode == 254, "outside a workspace the start-up fails", r)
        check(b"Run tarvex --init to create a workspace here" in r.stdout, "the hint", r)

        work = os.path.join(top, "work")
        os.mkdir(work)
        r = run([program, "--init"], work)
        check(r.returncode == 0 and os.path.isfile(os.path.join(work, "autorun.tvinf")),
              "tarvex --init", r)
        r = run([program], work, b"A\n2*(3+4)\nC\nH\nx\n")
        check(r.returncode == 0 and b"Result is: 14.00." in r.stdout, "a session there", r)

        with open(os.path.join(work, "autorun.tvinf"), "rb") as f:
            before = f.read()
        r = run([program, "--init", "."], work)
        check(r.returncode == 1 and b"exists already" in r.stderr, "--init refuses", r)
        with open(os.path.join(work, "autorun.tvinf"), "rb") as f:
            check(f.read() == before, "--init left the existing file alone")

        r = run([program, "--init", "elsewhere"], home)
        check(r.returncode == 0 and
              os.path.isfile(os.path.join(home, "elsewhere", "exprhelp", "expressions.html")),
              "tarvex --init DIR", r)
    print("ok install")
    return 0


if __name__ == "__main__":
    sys.exit(main())
