#!/usr/bin/env python3
"""Checks the transcript runner's fragments: expansion, exact comparison, and an update that
keeps the fragment lines still matching. The program under test is python3 printing a file
the transcript lays out, so that each case states the printed text directly."""
import os
import subprocess
import sys
import tempfile

RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run.py")
FRAGMENTS = """# comment
--- menu
Menu:
- A

--- bye
@@ menu
Bye.
"""
PRINTER = "--- args\n-c\nimport sys; sys.stdout.write(open('out.txt').read())\n"


def transcript(printed, expected):
    return ("=== run: case\n--- file: out.txt -n\n%s\n%s--- output -n\n%s\n"
            % (printed, PRINTER, expected))


def run(work, text, *options):
    path = os.path.join(work, "case.tvt")
    with open(path, "w") as f:
        f.write(text)
    proc = subprocess.run([sys.executable, RUNNER, "--program", sys.executable,
                           "--fragments", os.path.join(work, "fragments.tvf")]
                          + list(options) + [path],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    with open(path) as f:
        return proc.returncode, proc.stdout, f.read()


def main():
    failures = []

    def check(what, condition, detail=""):
        if not condition:
            failures.append("%s %s" % (what, detail))

    with tempfile.TemporaryDirectory(prefix="tarvex-runner-") as work:
        with open(os.path.join(work, "fragments.tvf"), "w") as f:
            f.write(FRAGMENTS)
        # (printed, expected section, passes): nested fragments, blank lines kept, escapes.
        cases = [
            ("x\nMenu:\n- A\n\nBye.", "x\n@@ bye", True),
            ("Menu:\n- A\n\ny", "@@ menu\ny", True),
            ("Menu:\n- A\ny", "@@ menu\ny", False),       # the fragment's blank line is missing
            ("Menu:\n- A\n\n", "@@ menu", False),          # one line break too many
            ("@@ menu", "@@@ menu", True),                 # a printed "@@" line, escaped
            ("@@ menu", "@@ menu", False),
            ("y", "@@ nowhere", False),
        ]
        for printed, expected, passes in cases:
            status, out, _ = run(work, transcript(printed, expected))
            check("compare %r against %r:" % (printed, expected), (status == 0) == passes, out)

        # Update: the first menu still matches and stays; the second changed and is written out;
        # the printed "@@" line is escaped. The rewritten file then passes.
        old = transcript("Menu:\n- A\n\nz\nMenu:\n- B\n\n@@x",
                         "@@ menu\nz\n@@ menu\n@@@x")
        status, out, text = run(work, old, "--update")
        want = "--- output -n\n@@ menu\nz\nMenu:\n- B\n\n@@@x\n"
        check("update:", status == 0 and text.endswith(want), text)
        check("updated file passes:", run(work, text)[0] == 0)

        # An update with --use-fragments writes every whole fragment as its line (the longest
        # first), and not a fragment cut short at the end.
        status, out, text = run(work, transcript("Menu:\n- A\n\nBye.\nMenu:\n- A", "old"),
                                "--update", "--use-fragments")
        want = "--- output -n\n@@ bye\nMenu:\n- A\n"
        check("use fragments:", status == 0 and text.endswith(want), text)
        check("converted file passes:", run(work, text)[0] == 0)

    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
