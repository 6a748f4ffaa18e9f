#!/usr/bin/env python3
"""Ctrl+C and Ctrl+Z in a pseudo-terminal, as a user of a shell expects them: a line read
ends at once at Ctrl+C and its text is dropped ("get" still copies the last printed matrix
into the current one); a script stops after the line during which
Ctrl+C came, even when that line's evaluation was the one cut short; a menu, a lettered list
and the repetition question are shown again after a stop and continue, with the terminal in
its normal mode while stopped.
Usage: ctrl_c_terminal.py --program PATH --workspace DIR
"""
import os
import signal
import sys
import termios
import time

from pty_support import Terminal, base_env, run_checks

# The promise: the next prompt within 0.3 s of Ctrl+C, no Enter. A loaded machine may delay one
# attempt; a read that waits for Enter never shows it, so the best of a few attempts is judged.
PROMPT_WITHIN = 0.3
ATTEMPTS = 3


def seconds_until(t, marker, since):
    t.read_until(marker)
    return time.time() - since


def check_line_ends_at_ctrl_c(program, work, home):
    t = Terminal(program, work, base_env(home, {"NO_COLOR": "1"}))
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"a")
    delays = []
    for _ in range(ATTEMPTS):
        t.read_until(b"Enter an Expression")
        t.send(b"2+2")
        t.read_until(b"2+2")
        pressed = time.time()
        os.write(t.fd, b"\x03")        # no Enter after it
        t.read_until(b"^C\r\n")
        delays.append(seconds_until(t, b"or press C to go Back to Main Menu.", pressed))
        t.send(b"x")                   # any key: the Base Calculator again
    assert min(delays) < PROMPT_WITHIN, "next prompt after %r s" % delays
    t.read_until(b"Enter an Expression")
    t.send(b"3+3\r")                   # the dropped text left nothing behind
    t.read_until(b"Result is: 6.00.")
    assert b"4.00" not in t.seen
    t.read_until(b"or press C to go Back to Main Menu.")
    t.send(b"C")
    t.read_until(b"Exit from PROGRAM.")
    t.exit_from_menu()


def check_get_and_ctrl_c_copy_the_last_printed_matrix(program, work, home):
    files = {"typing.tvinf": "lay.INI\na.tvmat\n", "a.tvmat": "7; 8; \n9; 6; \n",
             "lay.INI": "[boolean keys]\nlists_items_autosaving=0\n"}
    for name, text in files.items():
        with open(os.path.join(work, name), "w") as f:
            f.write(text)
    t = Terminal(program, work, base_env(home, {"NO_COLOR": "1"}), ["typing.tvinf"])
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"d")
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"a")
    t.read_until(b"Enter one Programs Macro-List Command.")
    t.send(b"tran 1,2\r")              # the last printed matrix: [1; 2]
    t.read_until(b"or press C to go Back to Main Menu.")
    t.send(b"x")
    t.read_until(b"Enter one Programs Macro-List Command.")
    t.send(b"medit 0\r")
    t.read_until(b"Enter [1,1] Matrix Element.")
    t.send(b"get")
    t.read_until(b"\nget")
    t.send(b"\x03")                    # the copy is made; its message follows the line break
    t.read_until(b"^C\r\n")
    after_ctrl_c = t.mark
    t.read_until(b"Current Matrix has been equalled\r\nto Last Matrix Printed.")
    assert b"Enter" not in t.seen[after_ctrl_c:t.mark]
    t.send(b"set\r")                   # the element prompt asked again: the copy is current
    t.read_until(b"You are correctly using Current Matrix.")
    t.read_until(b"or press C to go Back to Main Menu.")
    t.send(b"C")
    t.read_until(b"Exit from PROGRAM.")
    t.end_input()


def check_ctrl_c_after_text_asks_again(program, work, home):
    # Text typed, then Ctrl+C: the element is asked again (an empty line would leave), with the
    # line editor and with the terminal's own line reading (no TERM: a dumb terminal) alike.
    for term in ("xterm", None):
        env = base_env(home, {"NO_COLOR": "1"})
        if term is None:
            del env["TERM"]
        t = Terminal(program, work, env)
        t.read_until(b"Exit from PROGRAM.")
        t.send(b"b")
        t.read_until(b"Exit from PROGRAM.")
        t.send(b"a")                   # Second Grade Equations Solver
        t.read_until(b"Enter [1,1] Matrix Element.")
        t.send(b"5")
        t.read_until(b"5")
        t.send(b"\x03")
        t.read_until(b"^C")
        t.send(b"7\r")
        t.read_until(b"[1,1] Matrix Element correctly inserted: 7.00.")
        t.read_until(b"Enter [1,2] Matrix Element.")
        t.end_input()
        assert not termios.tcgetattr(t.fd)[3] & termios.NOFLSH, "TERM=%s: terminal mode left" % term


def check_history_keeps_lines_as_entered(program, work, home):
    # Recalled lines edited and then left (Up again, Ctrl+C) were never entered: the history
    # file keeps them as they were.
    t = Terminal(program, work, base_env(home, {"NO_COLOR": "1"}))
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"a")
    for line in (b"2+2", b"3+3"):
        t.read_until(b"Enter an Expression")
        t.send(line + b"\r")
        t.read_until(b"or press C to go Back to Main Menu.")
        t.send(b"x")
    t.read_until(b"Enter an Expression")
    for keys in (b"\x1b[A", b"99", b"\x1b[A", b"77"):
        t.send(keys)
    t.read_until(b"2+277")
    t.send(b"\x03")
    t.read_until(b"or press C to go Back to Main Menu.")
    t.send(b"C")
    t.read_until(b"Exit from PROGRAM.")
    t.end_input()
    with open(os.path.join(work, ".tarvex_history"), "rb") as f:
        assert f.read() == b"2+2\n3+3\n"


def check_script_stops_in_a_long_line(program, work, home):
    # Each line takes a while (its evaluation is what Ctrl+C cuts short); the last one never runs.
    lines = ["calc npnum(%d)" % (200001 + i) for i in range(29)] + ["calc 777777"]
    with open(os.path.join(work, "long.tvsc"), "w") as f:
        f.write("\n".join(lines) + "\n")
    t = Terminal(program, work, base_env(home, {"NO_COLOR": "1"}))
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"d")                       # Scripts, then Execute Scriptfile: its dialog
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"b")
    t.read_until(b"File number or name (empty line cancels):")
    t.send(b"long.tvsc\r")
    t.read_until(b"Result is: ")       # the first line's result: the second line is running
    time.sleep(0.05)
    os.kill(t.pid, signal.SIGINT)
    t.read_until(b"Eval Error: 20.")
    t.read_until(b"\r\nScript interrupted at line 2: long.tvsc\r\n")
    t.read_until(b"Exit from PROGRAM.")  # the Scripts menu again
    assert b"777777" not in t.seen and t.count(b"Result is: ") == 2, t.seen[-600:]
    t.end_input()


def open_writer(fifo, timeout=10.0):
    """The FIFO's write end, once the program has opened it for reading."""
    end = time.time() + timeout
    while True:
        try:
            return os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
        except OSError:  # ENXIO: no reader yet
            if time.time() > end:
                raise
            time.sleep(0.02)


def check_script_wait_on_a_fifo_ends_at_ctrl_c(program, work, home):
    # A script from a FIFO waits for its writer's next line: Ctrl+C ends the wait and the
    # script, named by the last line it ran; with no line run yet the script simply ends.
    fifo = os.path.join(work, "f.tvsc")
    os.mkfifo(fifo)
    t = Terminal(program, work, base_env(home, {"NO_COLOR": "1"}))
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"d")
    t.read_until(b"Exit from PROGRAM.")
    for writes in (b"calc 1+1\n", None):
        t.send(b"b")
        t.read_until(b"File number or name (empty line cancels):")
        t.send(b"f.tvsc\r")
        writer = open_writer(fifo)
        if writes:
            os.write(writer, writes)
            t.read_until(b"Result is: 2.00.")
        time.sleep(0.2)
        t.send(b"\x03")
        t.read_until(b"Exit from PROGRAM.", 5)  # the Scripts menu again, the writer still there
        told = t.seen[:t.mark].count(b"Script interrupted at line 1: f.tvsc")
        assert told == 1, t.seen[-600:]
        assert b"has been correctly executed" not in t.seen, t.seen[-600:]
        os.close(writer)
    t.end_input()


# A stop signal to a process whose group is orphaned is discarded, so the program runs as a job
# of its own: a process group of the terminal's session, in the foreground, with its parent
# waiting in another group (as under a shell). The parent notes the job's process id.
JOB = """
import os, signal, sys
pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    os.tcsetpgrp(0, os.getpgrp())
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
    os.execv(sys.argv[1], sys.argv[1:])
with open("job.pid", "w") as f:
    f.write(str(pid))
sys.exit(os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]))
"""


def state_of(pid):
    with open("/proc/%d/stat" % pid) as f:
        return f.read().rsplit(")", 1)[1].split()[0]


def wait_for_state(pid, wanted, timeout=10.0):
    end = time.time() + timeout
    while state_of(pid) not in wanted:
        if time.time() > end:
            raise AssertionError("process %d not in state %s" % (pid, wanted))
        time.sleep(0.02)


def canonical(fd):
    lflag = termios.tcgetattr(fd)[3]
    return lflag & (termios.ICANON | termios.ECHO) == termios.ICANON | termios.ECHO


def stop_and_continue(t, job, heading):
    """Stops the job at a key read and continues it: `heading` is printed once more."""
    end = time.time() + 10
    while canonical(t.fd):             # the key read puts the terminal in raw mode
        assert time.time() < end, "no raw mode at the key read"
        time.sleep(0.02)
    os.kill(job, signal.SIGTSTP)
    wait_for_state(job, "T")
    assert canonical(t.fd), "terminal not in its normal mode while stopped"
    shown = t.count(heading)
    os.kill(job, signal.SIGCONT)
    t.read_until(heading)              # no key pressed: the choices again
    assert t.count(heading) == shown + 1


def check_menu_shown_again_after_stop(program, work, home):
    t = Terminal(sys.executable, work, base_env(home, {"NO_COLOR": "1"}), ["-c", JOB, program])
    t.read_until(b"Exit from PROGRAM.")
    with open(os.path.join(work, "job.pid")) as f:
        job = int(f.read())
    stop_and_continue(t, job, b"Select desired Program:")
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"e")                       # one key, no Enter: raw mode is back
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"k")                       # a lettered list: Enable-Disable Bool Settings
    t.read_until(b"Back to previous SubProgram.")
    stop_and_continue(t, job, b"Select Bool Settings you wish to change:")
    t.read_until(b"Back to previous SubProgram.")
    t.send(b"x")
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"s")                       # the main menu, the Base Calculator, its question
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"a")
    t.read_until(b"Enter an Expression")
    t.send(b"3\r")
    t.read_until(b"or press C to go Back to Main Menu.")
    stop_and_continue(t, job, b"Press any key to repeat")
    t.read_until(b"or press C to go Back to Main Menu.")
    t.send(b"C")
    t.read_until(b"Exit from PROGRAM.")
    t.end_input()


def main():
    return run_checks([check_line_ends_at_ctrl_c, check_get_and_ctrl_c_copy_the_last_printed_matrix,
                       check_ctrl_c_after_text_asks_again, check_history_keeps_lines_as_entered,
                       check_script_stops_in_a_long_line,
                       check_script_wait_on_a_fifo_ends_at_ctrl_c, check_menu_shown_again_after_stop],
                      "tarvex-ctrl-c-")


if __name__ == "__main__":
    sys.exit(main())
