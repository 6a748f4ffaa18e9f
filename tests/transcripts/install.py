#!/usr/bin/env python3
"""Install check: `cmake --install` into a temporary prefix, then what a new user does with the
installed program: `tarvex --init` in a fresh directory, a session there from a pipe, and the
hint shown when Tarvex is started outside a workspace. The manual page is checked with groff,
the bash completion in bash. Then the Debian package: built with CPack, unpacked with
`dpkg -x` into a scratch root and moved, the program there finds its workspace and help page.
Usage: install.py --build DIR
"""
import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile

COMPLETION = "share/bash-completion/completions/tarvex"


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


def completions(prefix, cwd, words):
    """What the installed bash completion offers for the command line `words` (the last one
    being completed)."""
    script = ('source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tarvex; '
              'printf "%s\\n" "${COMPREPLY[@]}"')
    env = {"PATH": os.path.join(prefix, "bin") + ":" + os.environ.get("PATH", "/usr/bin:/bin")}
    r = subprocess.run(["bash", "-c", script, "bash", os.path.join(prefix, COMPLETION), *words],
                       cwd=cwd, capture_output=True, env=env, timeout=60)
    check(r.returncode == 0, "the completion script failed", r)
    return r.stdout.decode().split()


def check_completion(prefix, work):
    for name in ["job.tvsc", "notes.txt", "m.tvmat"]:
        open(os.path.join(work, name), "w").close()
    cases = [
        # Command names (asked of the program), then startup, item and script files.
        (["tarvex", "-q", "de"], ["det", "def", "default.INI", "default.tvvl", "descriptions/"]),
        (["tarvex", "--ver"], ["--version"]),
        (["tarvex", "-e", ""], []),                       # an expression: nothing offered
        (["tarvex", "--dig"], ["--digits"]),
        (["tarvex", "--digits", ""], []),                 # a number of digits
        (["tarvex", "--digits", "9", "-"], ["-q", "--quiet", "-e", "-p", "--digits", "--init",
                                             "--commands", "-h", "--help", "-V", "--version"]),
        (["tarvex", "autorun.tvinf", "cal"], ["calc"]),     # the command after a startup file
        (["tarvex", "calc", "j"], ["job.tvsc"]),
        (["tarvex", "calc", "n"], []),                    # only Tarvex's own file kinds
    ]
    for words, expected in cases:
        offered = completions(prefix, work, words)
        check(sorted(offered) == sorted(expected),
              "completion of %r: %r, expected %r" % (words, offered, expected))


def check_package(build, top):
    """The .deb: its files, then the unpacked tree run from another place than it was
    unpacked to."""
    packages = os.path.join(top, "packages")
    r = subprocess.run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"),
                        "-B", packages], capture_output=True)
    check(r.returncode == 0, "cpack failed", r)
    debs = glob.glob(os.path.join(packages, "*.deb"))
    check(len(debs) == 1, "one .deb: %r" % debs)
    r = subprocess.run(["dpkg-deb", "--field", debs[0], "Depends"], capture_output=True)
    check(r.returncode == 0 and b"libc6" in r.stdout, "dependencies from the libraries", r)
    unpacked = os.path.join(top, "unpacked")
    r = subprocess.run(["dpkg", "-x", debs[0], unpacked], capture_output=True)
    check(r.returncode == 0, "dpkg -x failed", r)
    for path in ["usr/bin/tarvex", "usr/share/tarvex/workspace/autorun.tvinf",
                 "usr/share/doc/tarvex/expressions.html", "usr/share/man/man1/tarvex.1",
                 "usr/" + COMPLETION]:
        check(os.path.isfile(os.path.join(unpacked, path)), "not in the package: " + path)
    moved = os.path.join(top, "moved")
    os.rename(unpacked, moved)
    program = os.path.join(moved, "usr", "bin", "tarvex")
    home = os.path.join(top, "package-home")
    os.mkdir(home)
    r = run([program, "--version"], home)
    check(r.returncode == 0 and r.stdout == b"Tarvex V5.00\n", "tarvex --version", r)
    r = run([program, "-e", "1+1"], home)
    check(r.returncode == 0 and r.stdout == b"2\n", "tarvex -e 1+1", r)
    work = os.path.join(home, "work")
    r = run([program, "--init", work], home)
    check(r.returncode == 0 and os.path.isfile(os.path.join(work, "autorun.tvinf")),
          "tarvex --init DIR", r)
    # A workspace without its own help page points to the installed one.
    os.remove(os.path.join(work, "exprhelp", "expressions.html"))
    os.remove(os.path.join(work, "base_calculator.NFO"))
    with open(os.path.join(work, "default.INI"), "rb") as f:
        layout = f.read()
    with open(os.path.join(work, "default.INI"), "wb") as f:
        f.write(layout.replace(b"show_programs_descriptions=0", b"show_programs_descriptions=1"))
    r = run([program], work, b"A\nx\nY\nback\nH\nx\n")
    page = os.path.join(moved, "usr", "share", "tarvex", "workspace", "exprhelp",
                        "expressions.html")
    check(r.returncode == 0 and ("\n%s\n" % page).encode() in r.stdout,
          "the installed help page", r)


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
        check_completion(prefix, work)
        check_package(options.build, top)
    print("ok install")
    return 0


if __name__ == "__main__":
    sys.exit(main())
