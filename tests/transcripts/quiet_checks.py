#!/usr/bin/env python3
"""Quiet mode against the normal one: for each command of the table, `tarvex -q` prints on
standard output exactly the answer lines of the same command's normal output, on standard
error exactly its error messages, and ends with status 1 when there was an error.

The normal output is read as the rule reads it: what the command printed is what stands
between the start-up (the output of a run without a command) and the credits or the shutdown;
of that, the chrome (menus, timings, the varlist listing), separator lines and empty lines go; an
error is a message closed by its "ERRORE:" cause line (its text runs back to the separator
before it), an engine error line, precise's error line or the usage line; the result line after an evaluation
error goes. A few cases also state their output literally.
Usage: quiet_checks.py --program PATH
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

LAYOUT = """[general settings]
program_precision=2
[boolean keys]
lists_items_autosaving=1
system_input_parser=1
base_calculator_parser=1
advanced_calculator_parser=1
matrixes_items_inserting_parser=1
save_last_results=1
show_varlist_after_operations=1
show_average_time_after_operations=1
domains_checks=1
lazy_execution=1
request_programs_repetitions=1
"""

FILES = {
    "autorun.tvinf": "layout.INI\nvars.tvvl\nm.tvmat\n",
    "layout.INI": LAYOUT,
    "vars.tvvl": "x = 2;\n",
    "m.tvmat": "1;2;\n3;4;\n",
    "job.tvsc": "calc 1+1\nnosuch 2\ncalc 1/0\ndet 1,2;3,4\ncalc x*3\n",
    "stop.tvsc": "secgreqs 1,-6,11\nexit 7\n",
}

# (arguments after the startup file, literal checks: (stream, text that must appear or,
# with a leading "!", must not)[, standard input]).
CASES = [
    (["calc", "2+2"], [("out", "Result is: 4.00.\n")]),
    (["calc", "1/0"], [("err", "Eval Error: 18.\n"), ("out", "!Result")]),
    (["calc", "2+"], [("err", "Parse Error (1,1).\n")]),
    (["calc", "x=6*7"], []),
    (["calc", "6", "+", "7"], []),
    (["secgreqs", "1,-6,11"], [("out", "These Equation has Imaginary ROOTS.\n")]),
    (["secgreqs", "1,-3,2"], []),
    (["csum", "1,2;3,4"], []),
    (["cprod", "1,2;3,4"], []),
    (["date", "1", "2", "2020"], []),
    (["dftables", "3", "1,1", "2,4", "3,9"],
     [("out", "\t1.00\t1.00\t1.00\t3.00\t2.00\n\t2.00\t2.00\t4.00\t5.00\n")]),
    (["intrpl", "3", "1,2,3;1,4,9", "2.5"], []),
    (["geival", "1,2;3,-4"], [("out", "has not converged")]),
    (["geival", "2,0;0,1"], []),
    (["fint", "0", "0", "1", "10"], [("out", "!Select")], "0\n"),
    (["fint", "0"], [], "2\n0\n1\n4\n"),
    (["slinef", "3", "1,2,3;2,4,6"], []),
    (["pcurvef", "3", "1,2,3;1,4,9"], []),
    (["meqslvr", "2,1,3;1,3,5"], []),
    (["sort", "0", "3,1,2"], []),
    (["sort"], [], "B\n"),
    (["norm", "0", "1,2;3,4"], []),
    (["norm"], [("out", "!Select")], "B\n"),
    (["det", "1,2;3,4"], [("out", "DETERMINANT is: -2.00.\n")]),
    (["det", "1,2"], [("err", "USAGE: det [MATRIX];\n")]),
    (["trace", "1,2;3,4"], []),
    (["rank", "1,2;2,4"], []),
    (["svd", "1,2;3,4"], []),
    (["inv", "1,2;3,4"], []),
    (["inv", "1,2;2,4"], []),
    (["tran", "1,2;3,4"], []),
    (["sum", "1,2;3,4", "1,1;1,1"], []),
    (["prod", "1,2;3,4", "1;1"], []),
    (["pow", "1,1;0,1", "3"], []),
    (["mpv", "1,2;3,4", "1;1"], []),
    (["vpv", "1;2", "3,4"], []),
    (["sprod", "1,2", "3;4"], []),
    (["psprod", "1,2;3,4", "2"], []),
    (["sdmat", "1,2;3,4", "2"], []),
    (["ichk", "1,2;3,4"], []),
    (["flu", "4,3;6,3"], []),
    (["mprt", "0"], []),
    (["cmat"], [("out", "!Select")], "A\n"),
    (["aclc"], [("out", "!Select"), ("out", "!SOLVER"), ("out", "1st ROOT = 2.00;\n2nd ROOT = 1.00.\n")],
     "A\n1\n-3\n2\nC\nN\n"),
    (["eprt", "0"], []),
    (["prec", "3"], []),
    (["prec", "99"], []),
    (["plot", "sin(x)"], [("out", "* sin(x)\n"), ("out", "-10.00")]),
    (["plot", "1/x;x", "-2", "2"], []),
    (["plot", "sin(x"], [("err", "Parse Error")]),
    (["plot"], [("err", "USAGE: plot ")]),
    (["precise", "1/3", "20"], [("out", "Precise Result is: 0.33333333333333333333\n")]),
    (["precise", "1", "0"], [("err", "USAGE: precise EXPR [DIGITS];\n")]),
    (["precise", "sqrt(0-1)"], [("err", "precise: sqrt: math domain or range error (Eval Error 23)\n")]),
    (["integ", "ln(x)", "0", "1"], []),
    (["integ", "1/x", "-1", "1"], []),
    (["solve", "x^2+1", "0", "1"], []),
    (["roots", "1,0,1"], []),
    (["eig", "1,2"], [("err", "USAGE: eig MATRIX [-v];\n")]),
    (["nosuchcmd", "1"],
     [("err", "SubProgram hasn't been found in Program Macro-List.\nERRORE: Operation not permitted\n"),
      ("out", "!SubProgram")]),
    (["mopen"], [("out", "!m.tvmat"), ("out", "File number or name (empty line cancels):\n"),
                 ("err", "Failed to select Matrix File.\n")], "\n"),
    (["job.tvsc"], []),
    (["stop.tvsc"], []),
]

ERRORE = re.compile(r"ERRORE: ")
ENGINE_ERROR = re.compile(r"(Parse Error \(-?\d+,-?\d+\)\.|Eval Error: -?\d+\.|Expr Creation Error\.)$")
USAGE = re.compile(r"USAGE: ")
PRECISE_ERROR = re.compile(r"precise: ")  # precise's refusals and engine codes in words
SEPARATOR = re.compile(r"_+$")
VARIABLE = re.compile(r"[A-Za-z_]\w* = .*;$")
CREDITS = "Tarvex V5.00 by the Tarvex developers."
MENU_START = re.compile(r"Select |Press any key to repeat")
MENU_END = re.compile(r"Back|Exit from PROGRAM\.")
DIALOG_TITLES = ("Open File", "Save File As")  # a file dialog's list: its title to its prompt
DIALOG_PROMPT = "File number or name"
STOP_HINT = "Press CTRL + C to stop Program Action."
SHUTDOWN = "Fibonacci Function Memoizer has been properly flushed."


def env_for(home):
    return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C", "TZ": "UTC",
            "HOME": home, "NO_COLOR": "1", "TARVEX_FIXED_CLOCK": "1", "TERM": "dumb"}


def run(program, args, quiet, stdin=""):
    """Runs in a fresh copy of the fixture: (stdout, stderr, status); normal runs merge the
    two streams, as a reader of the screen sees them."""
    with tempfile.TemporaryDirectory(prefix="tarvex-quiet-") as work:
        for name, text in FILES.items():
            with open(os.path.join(work, name), "w") as f:
                f.write(text)
        home = os.path.join(work, ".home")
        os.mkdir(home)
        first = [] if args and args[0].endswith(".tvsc") else ["autorun.tvinf"]
        proc = subprocess.run([program] + (["-q"] if quiet else []) + first + args,
                              cwd=work, env=env_for(home), input=stdin.encode(),
                              stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE if quiet else subprocess.STDOUT, timeout=60)
        err = proc.stderr.decode("utf-8", "replace") if quiet else ""
        return proc.stdout.decode("utf-8", "replace"), err, proc.returncode


def command_part(normal, startup):
    """What the command printed: after the start-up's output, before the credits or the
    shutdown."""
    prefix = startup.split(CREDITS)[0]
    assert normal.startswith(prefix), "the start-up differs:\n%s" % normal[:400]
    body = normal[len(prefix):]
    ends = [body.find(mark) for mark in (CREDITS, SHUTDOWN) if mark in body]
    return body[:min(ends)] if ends else body


def apply_rule(text):
    """(answer lines, error lines, errors seen) of a normal output, by the quiet rule."""
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    kinds = ["answer"] * len(lines)
    errors = 0
    for i, line in enumerate(lines):
        if ERRORE.match(line):  # the message runs back to the separator before it
            errors += 1
            kinds[i] = "error"
            j = i - 1
            while j >= 0 and not SEPARATOR.match(lines[j]):
                kinds[j] = "error"
                j -= 1
        elif ENGINE_ERROR.match(line) or USAGE.match(line) or PRECISE_ERROR.match(line):
            errors += 1
            kinds[i] = "error"
    answers, error_lines = [], []
    after_eval_error = listing = menu = program_title = dialog = False
    for line, kind in zip(lines, kinds):
        if line == "" or SEPARATOR.match(line):
            continue
        if line in DIALOG_TITLES or (dialog and not line.startswith(DIALOG_PROMPT)):
            dialog = True
            continue
        dialog = False
        if menu or MENU_START.match(line):  # a menu: its title through its last row
            menu = not MENU_END.search(line)
            program_title = "Exit from PROGRAM." in line  # the chosen program's name follows
            continue
        if program_title:
            program_title = False
            continue
        if kind == "error":
            error_lines.append(line)
            after_eval_error = line.startswith("Eval Error")
            continue
        if line.startswith("Average Time: ") or line == STOP_HINT:
            continue
        if line == "Variable list items:":
            listing = True
            continue
        if listing and VARIABLE.match(line):
            continue
        listing = False
        if after_eval_error:
            after_eval_error = False
            continue
        answers.append(line)
    return answers, error_lines, errors


def joined(lines):
    return "".join(line + "\n" for line in lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    program = os.path.abspath(parser.parse_args().program)
    startup, _, _ = run(program, [], False)
    failures = 0
    for args, literal, *stdin in CASES:
        normal, _, _ = run(program, args, False, *stdin)
        out, err, status = run(program, args, True, *stdin)
        answers, error_lines, errors = apply_rule(command_part(normal, startup))
        want_status = 7 if "stop.tvsc" in args else (1 if errors else 0)
        problems = []
        if out != joined(answers):
            problems.append("stdout:\n%r\nexpected:\n%r" % (out, joined(answers)))
        if err != joined(error_lines):
            problems.append("stderr:\n%r\nexpected:\n%r" % (err, joined(error_lines)))
        if status != want_status:
            problems.append("status %d, expected %d" % (status, want_status))
        for stream, text in literal:
            seen = out if stream == "out" else err
            if text.startswith("!") and text[1:] in seen:
                problems.append("%s holds %r" % (stream, text[1:]))
            elif not text.startswith("!") and text not in seen:
                problems.append("%s lacks %r" % (stream, text))
        if problems:
            failures += 1
            print("FAIL tarvex -q %s" % " ".join(args))
            for p in problems:
                print("  " + p.replace("\n", "\n  "))
    if failures:
        print("%d of %d quiet cases failed" % (failures, len(CASES)))
        return 1
    print("%d quiet cases passed" % len(CASES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
