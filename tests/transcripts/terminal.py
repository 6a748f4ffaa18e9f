#!/usr/bin/env python3
"""Terminal checks: the program in a pseudo-terminal, driven key by key as a person drives it.

Covers what a pipe never exercises: raw single-key reads (no Enter), colours and NO_COLOR,
the title sequence, Ctrl+C at key prompts, line prompts, the file dialog and in scripts.
Also: the launcher of `make run` keeps the keyboard's signals away from make.
Usage: terminal.py --program PATH --workspace DIR
"""
import os
import shutil
import signal
import sys

from pty_support import Terminal, base_env, run_checks


def check_colours_and_raw_keys(program, work, home):
    t = Terminal(program, work, base_env(home))
    t.read_until(b"Exit from PROGRAM.")
    assert b"\x1b[96mTarvex V5.00 by " in t.seen, "credits colour (43) is bright cyan"
    assert b"\x1b]0;Tarvex Final Built - [" in t.seen, "title sequence"
    t.send(b"d")                       # one key, no Enter: the Scripts menu
    t.read_until(b"CmdLine Informations;")
    t.send(b"\x1b[A")                  # an arrow key is read whole and ignored
    t.send(b"f")
    t.read_until(b"- H: Exit from PROGRAM.", 5)
    t.exit_from_menu()


def check_no_colour(program, work, home):
    t = Terminal(program, work, base_env(home, {"NO_COLOR": "1"}))
    t.read_until(b"Exit from PROGRAM.")
    assert b"\x1b[9" not in t.seen and b"\x1b[3" not in t.seen, "no colour with NO_COLOR"
    t.end_input()


def check_interrupt_question(program, work, home):
    with open(os.path.join(work, "descriptions", "suite.NFO"), "w") as f:
        f.write("x" * 200000)
    t = Terminal(program, work, base_env(home, {"NO_COLOR": "1"}))
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"g")                       # PROGRAM Informations: a long file
    t.read_until(b"suite.NFO:")
    os.kill(t.pid, signal.SIGINT)
    t.read_until(b"or C to stop Execution.")
    t.send(b"C")
    t.read_until(b"- H: Exit from PROGRAM.")
    t.exit_from_menu()


def check_ctrl_c_never_swallows_later_input(program, work, home):
    t = Terminal(program, work, base_env(home, {"NO_COLOR": "1"}))
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"\x03")                    # at the menu: taken there, the menu is shown again
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"a")
    t.read_until(b"Enter an Expression")
    t.send(b"2+2\r")
    t.read_until(b"Result is: 4.00.")
    t.read_until(b"or press C to go Back to Main Menu.")
    t.send(b"\x03")                    # at the repetition question: back to the menu
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"a")
    t.read_until(b"Enter an Expression")
    t.send(b"3+3\r")                   # evaluated: no Ctrl+C was left over for it
    t.read_until(b"Result is: 6.00.")
    t.read_until(b"or press C to go Back to Main Menu.")
    t.send(b"x")
    t.read_until(b"Enter an Expression")
    t.send(b"5+5")
    t.send(b"\x03")                    # while the line is typed: it ends, and is not evaluated
    t.read_until(b"or press C to go Back to Main Menu.")
    assert b"Result is: 10.00." not in t.seen
    t.send(b"C")
    t.read_until(b"Exit from PROGRAM.")
    t.exit_from_menu()


def check_ctrl_c_cancels_the_file_dialog(program, work, home):
    t = Terminal(program, work, base_env(home, {"NO_COLOR": "1"}), ["autorun.tvinf", "tvload"])
    t.read_until(b"File number or name (empty line cancels):")
    t.send(b"s")
    t.read_until(b"\ns")
    t.send(b"\x03")                    # no Enter: the dialog's cancel path runs at once
    t.read_until(b"^C\r\n")
    after_ctrl_c = t.mark
    t.read_until(b"Failed to select tvinf File")
    assert b"File number or name" not in t.seen[after_ctrl_c:t.mark], "not asked again"
    t.read_until(b"Bad address")
    t.read_until(b"Exit from PROGRAM.")
    t.end_input()


def check_system_log_title(program, work, home):
    t = Terminal(program, work, base_env(home, {"NO_COLOR": "1"}))
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"e")                       # Edit PROGRAM Settings
    t.read_until(b"System Log Manager;")
    t.send(b"c")
    t.read_until(b"Rename System Log (LOG);")
    t.send(b"b")                       # Create new System Log: the save dialog
    t.read_until(b"Save File As")
    t.send(b"mine.LOG\r")
    t.read_until(b"in the following Path:")
    t.read_until(b" - (mine.LOG) - [")   # the title sequence names the new system log
    t.end_input()


def check_ctrl_c_stops_a_script_after_its_line(program, work, home):
    with open(os.path.join(work, "long.tvsc"), "w") as f:
        f.write("calc 1+1\n" * 200000)  # long enough that a slow (sanitizer) run is still in it
    t = Terminal(program, work, base_env(home, {"NO_COLOR": "1"}), ["long.tvsc"])
    t.read_until(b"Result is: 2.00.")
    os.kill(t.pid, signal.SIGINT)
    t.read_until(b"Script interrupted at line ")
    t.read_until(b": long.tvsc")
    t.read_until(b"Exit from PROGRAM.")
    assert t.count(b"Result is: 2.00.") < 200000
    t.end_input()


def check_make_run_survives_ctrl_c(program, work, home):
    launcher = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "run-tarvex")
    with open(os.path.join(work, "Makefile"), "w") as f:
        f.write("run:\n\t@%s %s\n" % (os.path.abspath(launcher), os.path.dirname(program)))
    make = shutil.which("make")
    env = base_env(home, {"NO_COLOR": "1", "WORKSPACE": os.path.join(work, "ws")})
    t = Terminal(make, work, env, ["-s", "run"])
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"\x03")                    # reaches Tarvex only: make goes on waiting
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"h")
    t.read_until(b"Press any key to continue . . . ")
    t.send(b"x")
    assert t.wait() == 0
    assert b"Interrupt" not in t.seen


def check_terminal_left_as_found(program, work, home):
    t = Terminal(program, work, base_env(home))
    t.read_until(b"Exit from PROGRAM.")
    assert t.seen.index(b"\x1b[22;0t") < t.seen.index(b"\x1b]0;"), "title saved first"
    t.end_input()
    assert t.seen.rstrip().endswith(b"\x1b[23;0t"), "title put back at exit"
    for term in ("dumb", None):          # no escape sequences at all, a line prompt included
        env = base_env(home)
        if term:
            env["TERM"] = term
        else:
            del env["TERM"]
        t = Terminal(program, work, env)
        t.read_until(b"Exit from PROGRAM.")
        t.send(b"a")
        t.read_until(b"Enter an Expression")
        t.send(b"2+2\r")
        t.read_until(b"or press C to go Back to Main Menu.")
        t.send(b"C")
        t.read_until(b"Exit from PROGRAM.")
        t.send(b"h")
        t.read_until(b"Press any key to continue . . . ")
        t.send(b"x")
        assert t.wait() == 0
        assert b"Result is: 4.00." in t.seen
        assert b"\x1b" not in t.seen, "TERM=%s: %r" % (term, t.seen[t.seen.find(b"\x1b"):][:40])


def check_ctrl_z_and_fg(program, work, home):
    # A shell with job control, as a user has; a program started by it can be stopped.
    bash = shutil.which("bash")
    env = base_env(home, {"NO_COLOR": "1", "PS1": "shell$ ", "INPUTRC": "/dev/null"})
    t = Terminal(bash, work, env, ["--norc", "--noprofile", "-i"])
    t.read_until(b"shell$ ")
    t.send(b"'%s'\r" % program.encode())
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"\x1a")
    t.read_until(b"Stopped")
    t.read_until(b"shell$ ")
    t.send(b"fg\r")
    t.send(b"a")                       # one key, no Enter: raw mode is back
    t.read_until(b"Enter an Expression")
    t.send(b"12+")
    t.read_until(b"12+")
    t.send(b"\x1a")
    t.read_until(b"Stopped")
    t.read_until(b"shell$ ")
    t.send(b"fg\r")
    t.read_until(b"12+")               # the line typed so far, drawn again
    t.send(b"3\r")
    t.read_until(b"Result is: 15.00.")
    t.read_until(b"or press C to go Back to Main Menu.")
    t.send(b"C")
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"h")
    t.read_until(b"Press any key to continue . . . ")
    t.send(b"x")
    t.read_until(b"shell$ ")
    t.send(b"echo status=$?\r")
    t.read_until(b"status=0")
    t.send(b"exit\r")
    assert t.wait() == 0


def check_completion_and_history(program, work, home):
    t = Terminal(program, work, base_env(home, {"NO_COLOR": "1"}))
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"a")
    t.read_until(b"Enter an Expression")
    t.send(b"sq\t")                   # a function completes with its "("
    t.read_until(b"sqrt(")
    t.send(b"16)+glo\t")              # a variable of the current varlist
    t.read_until(b"global")
    t.send(b"*0\r")
    t.read_until(b"Result is: 4.00.")
    t.read_until(b"or press C to go Back to Main Menu.")
    t.send(b"C")
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"d")
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"a")                       # the command prompt: command names
    t.read_until(b"Enter one Programs Macro-List Command.")
    t.send(b"cal\t")
    t.read_until(b"calc ")
    t.send(b"2+3\r")
    t.read_until(b"Result is: 5.00.")
    t.read_until(b"or press C to go Back to Main Menu.")
    t.send(b"C")
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"f")
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"h")
    t.read_until(b"Press any key to continue . . . ")
    t.send(b"x")
    assert t.wait() == 0
    with open(os.path.join(work, ".tarvex_history"), "rb") as f:
        assert f.read() == b"sqrt(16)+global*0\ncalc 2+3\n"

    t = Terminal(program, work, base_env(home, {"NO_COLOR": "1"}))  # the next session
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"a")
    t.read_until(b"Enter an Expression")
    t.send(b"\x1b[A\x1b[A\r")          # Up twice: the line of the last session's first prompt
    t.read_until(b"Result is: 4.00.")
    t.read_until(b"or press C to go Back to Main Menu.")
    t.send(b"C")
    t.read_until(b"Exit from PROGRAM.")
    t.end_input()


def check_description_in_pager(program, work, home):
    layout = os.path.join(work, "default.INI")
    with open(layout) as f:
        text = f.read()
    with open(layout, "w") as f:
        f.write(text.replace("show_programs_descriptions=0", "show_programs_descriptions=1"))
    env = base_env(home, {"NO_COLOR": "1",
                          "PAGER": "sh -c 'echo \"paged: $1\"' pager",
                          "VISUAL": "sh -c 'echo \"edited: $1\"' editor"})
    t = Terminal(program, work, env)
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"a")
    t.read_until(b"paged: base_calculator.NFO")
    t.read_until(b"Enter an Expression")
    assert b"edited:" not in t.seen
    t.end_input()


def main():
    return run_checks([check_colours_and_raw_keys, check_no_colour, check_interrupt_question,
                       check_system_log_title,
                       check_ctrl_c_never_swallows_later_input, check_ctrl_c_cancels_the_file_dialog,
                       check_ctrl_c_stops_a_script_after_its_line, check_make_run_survives_ctrl_c,
                       check_terminal_left_as_found, check_ctrl_z_and_fg, check_completion_and_history,
                       check_description_in_pager], "tarvex-terminal-")


if __name__ == "__main__":
    sys.exit(main())
