#!/usr/bin/env python3
"""What a transcript cannot show: SIGTERM and SIGHUP in a pseudo-terminal and in a pipe, a
reader that goes away, exhausted memory under a limit of the address space, files too large
to read or too lossy to save, and saves on a full and on a read-only disk.

The signal runs change a colour on the command line (ccol 1 10), so the colours file written
at the shutdown shows that the exit-time saves ran.
Usage: shutdown.py --program PATH --workspace DIR
"""
import os
import pty
import resource
import select
import shutil
import signal
import subprocess
import sys
import termios
import time

from pty_support import GOODBYE, base_env, run_checks

CHANGED_COLOUR = b"errors_color=10"
MENU_END = b"Exit from PROGRAM."
NO_COLOR = {"NO_COLOR": "1"}


def read_until(fd, seen, marker, timeout=10.0):
    end = time.time() + timeout
    while marker not in seen:
        left = end - time.time()
        if left <= 0:
            raise AssertionError("timed out waiting for %r; last output: %r" % (marker, seen[-300:]))
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                raise AssertionError("output ended waiting for %r; last: %r" % (marker, seen[-300:]))
            seen += chunk
    return seen


def drain_and_wait(fd, pid, timeout=10.0):
    """Reads what is left until the program ends; returns (output, exit status)."""
    seen, end = b"", time.time() + timeout
    while time.time() < end:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                chunk = b""
            seen += chunk
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            return seen, os.waitstatus_to_exitcode(status)
    os.kill(pid, signal.SIGKILL)
    raise AssertionError("program did not end; last output: %r" % seen[-300:])


def colours_saved(work):
    with open(os.path.join(work, "colors.INI"), "rb") as f:
        return CHANGED_COLOUR in f.read()


def check_signals_in_a_terminal(program, work, home):
    # (signal, keys before it, what the program waits in, TERM): a raw key read, a readline
    # line and a line of a dumb terminal (read without the line editor).
    cases = [(signal.SIGTERM, b"", b"", "xterm"), (signal.SIGHUP, b"a", b"1+2", "xterm"),
             (signal.SIGTERM, b"a", b"1+2", "dumb")]
    for sig, keys, typed, term in cases:
        if os.path.exists(os.path.join(work, "colors.INI")):
            os.remove(os.path.join(work, "colors.INI"))
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(work)
            os.execve(program, [program, "autorun.tvinf", "ccol", "1", "10"],
                      base_env(home, dict(NO_COLOR, TERM=term)))
        seen = read_until(fd, b"", MENU_END)
        if keys:
            time.sleep(0.15)
            os.write(fd, keys)
            seen = read_until(fd, seen, b"Enter an Expression")
            time.sleep(0.15)
            os.write(fd, typed)          # a line half typed, never entered
            seen = read_until(fd, seen, typed)
        time.sleep(0.15)
        os.kill(pid, sig)
        rest, status = drain_and_wait(fd, pid)
        assert GOODBYE in rest, "shutdown ran after %s: %r" % (sig.name, rest[-300:])
        assert status == 128 + sig, "%s ends with %d, got %d" % (sig.name, 128 + sig, status)
        assert colours_saved(work), "colors.INI written after %s" % sig.name
        lflag = termios.tcgetattr(fd)[3]
        assert lflag & termios.ECHO and lflag & termios.ICANON, "terminal mode restored"
        os.close(fd)


def check_sigterm_in_a_pipe(program, work, home):
    p = subprocess.Popen([program, "autorun.tvinf", "ccol", "1", "10"], cwd=work,
                         env=base_env(home, NO_COLOR), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT)
    read_until(p.stdout.fileno(), b"", MENU_END)   # flushed before the read that now waits
    p.send_signal(signal.SIGTERM)
    rest, _ = p.communicate(timeout=10)
    assert GOODBYE in rest and p.returncode == 143, (p.returncode, rest[-200:])
    assert colours_saved(work)


def check_sigterm_during_a_script(program, work, home):
    # Seconds of script lines that read nothing: the script stops between two lines.
    write_repeated(os.path.join(work, "long.tvsc"), b"calc 1+1\n", 3_000_000)
    p = subprocess.Popen([program, "long.tvsc"], cwd=work, env=base_env(home, NO_COLOR),
                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    signalled = time.time()
    p.send_signal(signal.SIGTERM)
    assert p.wait(timeout=20) == 143, p.returncode
    assert time.time() - signalled < 2.0, "ended at the next line, not at the script's end"


def check_closed_output(program, work, home):
    # The reader takes 100 bytes and goes away, as `| head -c 100` does; the next key makes the
    # program write into the closed pipe.
    p = subprocess.Popen([program, "autorun.tvinf", "ccol", "1", "10"], cwd=work,
                         env=base_env(home, NO_COLOR), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT)
    head = b""
    while len(head) < 100:
        head += os.read(p.stdout.fileno(), 100 - len(head))
    time.sleep(0.3)                    # the program now waits at the main menu
    p.stdout.close()
    p.stdin.write(b"G\nA\n1+1\n")      # output fails at once; the later lines are never read
    p.stdin.flush()
    p.stdin.close()
    assert p.wait(timeout=10) == 141, p.returncode
    assert colours_saved(work)


def run_piped(program, work, home, args, keys=b"H\n", limit_kb=None):
    """Runs to the end from a pipe, under a limit of the address space; (output, status)."""
    def limit():
        if limit_kb:
            resource.setrlimit(resource.RLIMIT_AS, (limit_kb * 1024, limit_kb * 1024))
    p = subprocess.Popen([program] + args, cwd=work, env=base_env(home, NO_COLOR), stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, preexec_fn=limit)
    output, _ = p.communicate(keys, timeout=60)
    return output, p.returncode


def write_repeated(path, piece, count):
    with open(path, "wb") as f:
        block = piece * max(1, (1 << 20) // len(piece))
        per_block = len(block) // len(piece)
        for _ in range(count // per_block):
            f.write(block)
        f.write(piece * (count % per_block))


def sanitized(program):
    # The sanitizers reserve more address space than any such limit and add their own memory.
    with open(program, "rb") as f:
        return b"__asan_init" in f.read()


def check_exhausted_memory(program, work, home):
    # Under `ulimit -v 600000`: a matrix of 2,000 rows of 65,535 elements (a gigabyte of
    # doubles) runs out of memory while loading; 256 MiB of NUL bytes as the layout and the
    # colours file are refused for their size before any of it.
    if sanitized(program):
        print("skipped under the sanitizers:", "check_exhausted_memory")
        return
    write_repeated(os.path.join(work, "big.tvmat"), b"0 " * 65535 + b"\n", 2000)
    for name in ("big.INI", "colors.INI"):
        write_repeated(os.path.join(work, name), b"\0" * (1 << 20), 256)
    with open(os.path.join(work, "autorun.tvinf"), "ab") as f:
        f.write(b"big.tvmat\nbig.INI\n")
    output, status = run_piped(program, work, home, ["autorun.tvinf", "ccol", "1", "10"],
                                  limit_kb=600_000)
    assert status == 0, (status, output[-300:])
    assert b"An error occured during Heap Dynamic Memory Allocation.\nERRORE: Cannot allocate" \
        in output, output[:600]
    for name in (b"big.INI", b"./colors.INI"):
        assert b"File:\n" + name + b"\nis larger than the 4194304 bytes" in output, name
    assert GOODBYE in output
    for name in ("big.INI", "colors.INI"):
        with open(os.path.join(work, name), "rb") as f:
            chunks = iter(lambda: f.read(1 << 20), b"")
            assert all(c == b"\0" * len(c) for c in chunks), name + " never saved over"
        assert os.path.getsize(os.path.join(work, name)) == 256 << 20
    assert os.path.getsize(os.path.join(work, "big.tvmat")) == 2000 * (2 * 65535 + 1)


def check_files_that_did_not_load_whole(program, work, home):
    # Autosaving is on in the default layout. A matrix of 70,000 rows is refused, a ragged one
    # and a varlist of NUL bytes load lossily: none of the three files is written by the
    # session, though its calc assigns into that varlist (which says so once).
    files = {"big.tvmat": b"1\n" * 70000, "ragged.tvmat": b"1 2\n3\n",
             "nul.tvvl": b"\0" * 4096 + b"\n"}
    for name, text in files.items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(text)
    with open(os.path.join(work, "autorun.tvinf"), "wb") as f:
        f.write(b"nul.tvvl\nbig.tvmat\nragged.tvmat\ndefault.INI\n")
    output, status = run_piped(program, work, home, ["autorun.tvinf", "calc", "x=5"])
    assert status == 0, status
    assert b"Matrix File:\nbig.tvmat\nholds more than 65535 rows or columns: not loaded" in output
    assert b"ragged.tvmat\ndid not load whole: row 2 does not hold 2 numbers" in output
    assert output.count(b"Varlist File:\nnul.tvvl\nkept as it is: it did not load whole") == 1
    for name, text in files.items():
        with open(os.path.join(work, name), "rb") as f:
            assert f.read() == text, name + " untouched"


def check_saves_on_a_full_and_a_read_only_disk(program, work, home):
    # A tiny file system of our own, where the system lets us mount one (root in a container).
    disk = os.path.join(work, "disk")
    os.mkdir(disk)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", disk],
                      stderr=subprocess.DEVNULL).returncode != 0:
        print("skipped without mount:", "check_saves_on_a_full_and_a_read_only_disk")
        return
    try:
        shutil.copy(os.path.join(work, "default.INI"), disk)
        with open(os.path.join(disk, "autorun.tvinf"), "wb") as f:
            f.write(b"default.INI\nm.tvmat\n")
        with open(os.path.join(disk, "m.tvmat"), "wb") as f:
            f.write(b"1 2\n")
        big = ";".join([",".join(["1.5"] * 40)] * 200)   # more than the disk has left
        with open(os.path.join(disk, "filler"), "wb") as f:
            try:
                f.write(b"\0" * (64 << 10))
            except OSError:
                pass
        cases = [(None, big, b"No space left on device"),
                 (["mount", "-o", "remount,ro", disk], "1,2;3,4", b"Read-only file system")]
        for remount, matrix, cause in cases:
            if remount:
                subprocess.run(remount, check=True)
            output, status = run_piped(program, disk, home, ["autorun.tvinf", "medit", "0", matrix])
            assert status == 0, status
            assert b"Not possible to write/create File File:\nm.tvmat.\nERRORE: " + cause in output, \
                output[-600:]
            with open(os.path.join(disk, "m.tvmat"), "rb") as f:
                assert f.read() == b"1 2\n", "the old file is kept"
            assert not [n for n in os.listdir(disk) if ".tmp-" in n], "no temporary file left"
    finally:
        subprocess.run(["umount", disk])


def check_oversized_startup_file(program, work, home):
    write_repeated(os.path.join(work, "autorun.tvinf"), b"default.tvvl\n", 400_000)  # 5 MiB
    output, status = run_piped(program, work, home, [], keys=b"\n")
    assert status == 254, status
    assert b"File:\nautorun.tvinf\nis larger than the 4194304 bytes a settings, colours or" \
        b" startup file may hold: not read.\nERRORE: File too large\n" in output, output[:400]
    assert b"FATAL ERROR: Unable to force tvinf File opening: autorun.tvinf" in output


def check_memory_in_proportion(program, work, home):
    # A colours file of 16 MiB of short lines is refused after reading at most 4 MiB of it;
    # one just under the limit costs little more than its own size. (The peak counts this
    # script's own pages, shared at the fork: it runs first, while they are few.)
    if sanitized(program):
        print("skipped under the sanitizers:", "check_memory_in_proportion")
        return
    for lines, peak_limit_kb in (((16 << 20) // 2, 40_000), ((4 << 20) // 2 - 100, 40_000)):
        write_repeated(os.path.join(work, "colors.INI"), b"a\n", lines)
        p = subprocess.Popen([program], cwd=work, env=base_env(home, NO_COLOR), stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        p.stdin.write(b"H\n")
        p.stdin.close()
        _, status, usage = os.wait4(p.pid, 0)
        assert os.waitstatus_to_exitcode(status) == 0
        assert usage.ru_maxrss < peak_limit_kb, "peak %d kB for %d lines" % (usage.ru_maxrss, lines)


def main():
    return run_checks([check_memory_in_proportion, check_signals_in_a_terminal, check_sigterm_in_a_pipe,
                       check_sigterm_during_a_script,
                       check_closed_output, check_exhausted_memory, check_oversized_startup_file,
                       check_files_that_did_not_load_whole, check_saves_on_a_full_and_a_read_only_disk],
                      "tarvex-shutdown-")


if __name__ == "__main__":
    sys.exit(main())
