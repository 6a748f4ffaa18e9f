#!/usr/bin/env python3
"""What a transcript cannot lay out: devices, FIFOs and pipes as item, startup and script
files, a one-line file of 300 MB and a file whose read fails, each under a limit of the address
space; a layout whose precision no settings program would take; SIGTERM and Ctrl+C during
varlist and matrix loads.

Item and startup files must be regular: a device or a FIFO is refused at once with a message
(status 1 with -q) and nothing waits. A script may come from a FIFO or a pipe.
Usage: file_kinds.py --program PATH --workspace DIR
"""
import os
import resource
import signal
import subprocess
import sys
import threading
import time

from pty_support import base_env, run_checks

LIMIT_KB = 204_800  # `ulimit -v 204800`
NO_COLOR = {"NO_COLOR": "1"}


def sanitized(program):
    # The sanitizers reserve more address space than the limit allows.
    with open(program, "rb") as f:
        return b"__asan_init" in f.read()


def run(program, work, home, args, pass_fds=()):
    """Runs to its end (20 s at most); (output, status, peak resident kB)."""
    def limited():
        if not sanitized(program):
            resource.setrlimit(resource.RLIMIT_AS, (LIMIT_KB * 1024, LIMIT_KB * 1024))
    p = subprocess.Popen([program, "-q"] + args, cwd=work, env=base_env(home, NO_COLOR), stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, preexec_fn=limited,
                         pass_fds=pass_fds)
    timer = threading.Timer(20, p.kill)
    timer.start()
    output = p.stdout.read()
    _, status, usage = os.wait4(p.pid, 0)
    timer.cancel()
    p.returncode = os.waitstatus_to_exitcode(status)
    assert p.returncode != -signal.SIGKILL, "still running after 20 s: %r" % output[-300:]
    return output, p.returncode, usage.ru_maxrss


def refused(name, kind, script=False):
    what = b"neither a regular file nor a pipe" if script else b"not a regular file"
    return b"File:\n" + name + b"\nis " + kind + b", " + what + b": not read.\nERRORE: "


def check_devices_and_fifos_as_item_and_startup_files(program, work, home):
    for name in ("z.tvvl", "z.tvmat", "z.INI"):
        os.symlink("/dev/zero", os.path.join(work, name))
    for name in ("f.tvvl", "f.tvmat", "f.LOG", "f.tvinf"):
        os.mkfifo(os.path.join(work, name))
    cases = [("z.tvvl", b"a character device"), ("z.tvmat", b"a character device"),
             ("z.INI", b"a character device"), ("f.tvvl", b"a FIFO"), ("f.tvmat", b"a FIFO"),
             ("f.LOG", b"a FIFO")]
    for name, kind in cases:
        output, status, _ = run(program, work, home, [name, "calc", "1+1"])
        assert status == 1, (name, status, output)
        assert refused(name.encode(), kind) in output, (name, output)
        assert b"Result is: 2.00." in output, (name, output)
    output, status, _ = run(program, work, home, ["f.tvinf"])
    assert status == 1, status  # with -q one refused file; a missing one stays fatal (254)
    assert refused(b"f.tvinf", b"a FIFO") in output, output
    # colors.INI of either kind: told once, at its load; the defaults serve, nothing waits.
    for target in (None, "/dev/zero"):
        colours = os.path.join(work, "colors.INI")
        if os.path.lexists(colours):
            os.remove(colours)
        if target:
            os.symlink(target, colours)
        else:
            os.mkfifo(colours)
        kind = b"a character device" if target else b"a FIFO"
        output, status, _ = run(program, work, home, ["autorun.tvinf", "calc", "1+1"])
        assert status == 1, (kind, status, output)
        assert output.count(b"./colors.INI") == 1 and refused(b"./colors.INI", kind) in output, output
        assert b"Result is: 2.00." in output, output
    # cload of such a file: refused as at start-up, and not told as loaded.
    os.remove(colours)
    p = subprocess.run([program, "-q", "autorun.tvinf", "cload"], cwd=work, input=b"f.tvinf\n",
                       env=base_env(home, NO_COLOR), capture_output=True, timeout=20)
    assert p.returncode == 1 and refused(b"f.tvinf", b"a FIFO") in p.stderr, p
    assert b"correctly loaded" not in p.stdout, p


def check_scripts_from_devices_fifos_and_pipes(program, work, home):
    os.symlink("/dev/zero", os.path.join(work, "z.tvsc"))
    output, status, _ = run(program, work, home, ["z.tvsc"])
    assert status == 1, (status, output)
    assert refused(b"z.tvsc", b"a character device", script=True) in output, output

    # A FIFO whose writer comes after the reader opened it.
    fifo = os.path.join(work, "s.fifo")
    os.mkfifo(fifo)
    def write_later():
        time.sleep(0.3)
        with open(fifo, "wb") as f:
            f.write(b"calc 2+3\n")
    writer = threading.Thread(target=write_later)
    writer.start()
    output, status, _ = run(program, work, home, ["s.fifo"])
    writer.join()
    assert (output, status) == (b"Result is: 5.00.\n", 0), (output, status)

    # A pipe, as `tarvex <(...)` names it, and /dev/stdin.
    read_end, write_end = os.pipe()
    os.write(write_end, b"calc 3+4\n")
    os.close(write_end)
    output, status, _ = run(program, work, home, ["/dev/fd/%d" % read_end], pass_fds=(read_end,))
    os.close(read_end)
    assert (output, status) == (b"Result is: 7.00.\n", 0), (output, status)
    p = subprocess.run([program, "-q", "/dev/stdin"], cwd=work, env=base_env(home, NO_COLOR),
                       input=b"calc 4+5\n", capture_output=True, timeout=20)
    assert (p.stdout, p.returncode) == (b"Result is: 9.00.\n", 0), p

    # SIGTERM while the script waits for a writer that never comes: the usual end at once.
    os.remove(fifo)
    os.mkfifo(fifo)
    p = subprocess.Popen([program, "-q", "s.fifo"], cwd=work, env=base_env(home, NO_COLOR),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    p.send_signal(signal.SIGTERM)
    assert p.wait(timeout=5) == 128 + signal.SIGTERM


def check_line_bound_and_read_errors(program, work, home):
    # 300 MB of NUL bytes without a line break (a sparse file): reported and skipped, the
    # memory held stays far below the file; the varlist is lossy, so never saved over.
    big = os.path.join(work, "big.tvvl")
    with open(big, "wb") as f:
        f.truncate(300 << 20)
    os.symlink("/proc/self/mem", os.path.join(work, "mem.tvvl"))
    # A matrix row of 16 Mi elements, 32 MiB: within the line bound, refused for its columns
    # before 128 MiB of doubles are held.
    with open(os.path.join(work, "wide.tvmat"), "wb") as f:
        f.write(b"0 " * (16 << 20) + b"\n")
    with open(os.path.join(work, "autorun.tvinf"), "ab") as f:
        f.write(b"big.tvvl\nmem.tvvl\nwide.tvmat\n")
    output, status, peak_kb = run(program, work, home, ["autorun.tvinf", "calc", "x=5"])
    assert status == 1, (status, output)
    assert b"File:\nbig.tvvl\nline 1 is longer than 33554432 bytes: skipped.\nERRORE: " in output, output
    assert b"File:\nmem.tvvl\ncould not be read at line 1.\nERRORE: Input/output error" in output, output
    assert b"Matrix File:\nwide.tvmat\nholds more than 65535 rows or columns: not loaded" in output
    assert b"Result is: 5.00." in output, output
    if not sanitized(program):
        assert peak_kb < 100_000, "peak %d kB" % peak_kb
    assert os.path.getsize(big) == 300 << 20
    with open(big, "rb") as f:
        assert f.read(1 << 20) == b"\0" * (1 << 20), "never saved over"


def check_layout_precision_out_of_range(program, work, home):
    layout = os.path.join(work, "default.INI")
    with open(layout, "rb") as f:
        text = f.read()
    assert b"program_precision=2" in text
    text = text.replace(b"program_precision=2", b"program_precision=99999999999")
    with open(layout, "wb") as f:
        f.write(text)
    output, status, _ = run(program, work, home, ["autorun.tvinf", "calc", "a=1"])
    assert status == 1, (status, output)
    assert output.count(b"holds program_precision = 99999999999.\n"
                        b"Must be an integer between 0 and 15: the default 2 is kept") == 1, output
    assert b"Result is: 1.00." in output, output
    with open(os.path.join(work, "default.tvvl"), "rb") as f:
        assert b"a = 1.00;\n" in f.read()
    with open(layout, "rb") as f:
        assert f.read() == text, "the layout is kept as it is"


def check_signal_during_an_item_load(program, work, home):
    # The varlist, current and the last item, runs slow lines (seconds in all) or a line that
    # never ends; a signal cuts its load, so the load is lossy: the assignment that follows
    # never reaches the file. SIGTERM ends the run as it ends it anywhere; Ctrl+C (SIGINT)
    # stops only the load, and the command runs.
    slow = b"".join(b"v%d = 0;\nfor(i=0,below(i,10^7),i=i+1,v%d=v%d+sin(i));\n" % (k, k, k)
                    for k in range(30))
    endless = b"x = 1;\ny = for(i=0,1,i=i,0);\nz = 2;\n"
    with open(os.path.join(work, "autorun.tvinf"), "wb") as f:
        f.write(b"default.INI\nslow.tvvl\n")
    for text, sig, status, shown in [(slow, signal.SIGTERM, 128 + signal.SIGTERM, b""),
                                     (endless, signal.SIGTERM, 128 + signal.SIGTERM, b""),
                                     (endless, signal.SIGINT, 1, b"Eval Error: 20.\n"),
                                     (slow, signal.SIGINT, 1, b"Eval Error: 20.\n")]:
        with open(os.path.join(work, "slow.tvvl"), "wb") as f:
            f.write(text)
        p = subprocess.Popen([program, "-q", "autorun.tvinf", "calc", "zz=1"], cwd=work,
                             env=base_env(home, NO_COLOR), stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        time.sleep(0.5)
        p.send_signal(sig)
        try:
            output = p.communicate(timeout=5)[0]
        except subprocess.TimeoutExpired:
            p.kill()
            raise AssertionError("%s did not stop the load of %r" % (sig.name, text[:20]))
        assert p.returncode == status, (sig, text[:20], p.returncode, output)
        assert output.startswith(shown), output
        if sig == signal.SIGINT:
            assert b"Result is: 1.00.\nVarlist File:\nslow.tvvl\nkept as it is" in output, output
        with open(os.path.join(work, "slow.tvvl"), "rb") as f:
            assert f.read() == text, "a varlist cut short is never saved over"
    # A matrix element that never ends: SIGTERM ends the run from inside the load, and the
    # shutdown neither saves the matrix nor reports it as unreadable.
    matrix = b"1 for(i=0,1,i=i,0)\n3 4\n"
    with open(os.path.join(work, "slow.tvmat"), "wb") as f:
        f.write(matrix)
    with open(os.path.join(work, "autorun.tvinf"), "wb") as f:
        f.write(b"default.INI\ndefault.tvvl\nslow.tvmat\n")
    p = subprocess.Popen([program, "-q", "autorun.tvinf", "calc", "zz=1"], cwd=work,
                         env=base_env(home, NO_COLOR), stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    time.sleep(0.5)
    p.send_signal(signal.SIGTERM)
    output = p.communicate(timeout=5)[0]
    assert (p.returncode, output) == (128 + signal.SIGTERM, b""), (p.returncode, output)
    with open(os.path.join(work, "slow.tvmat"), "rb") as f:
        assert f.read() == matrix
    # exit(3) in a varlist line ends the run from inside its load in the same way.
    with open(os.path.join(work, "slow.tvvl"), "wb") as f:
        f.write(b"a = 1;\nexit(3);\n")
    with open(os.path.join(work, "autorun.tvinf"), "wb") as f:
        f.write(b"default.INI\nslow.tvvl\n")
    output, status, _ = run(program, work, home, ["autorun.tvinf", "calc", "zz=1"])
    assert (status, output) == (3, b""), (status, output)
    with open(os.path.join(work, "slow.tvvl"), "rb") as f:
        assert f.read() == b"a = 1;\nexit(3);\n"


def main():
    return run_checks([check_devices_and_fifos_as_item_and_startup_files,
                       check_scripts_from_devices_fifos_and_pipes, check_line_bound_and_read_errors,
                       check_layout_precision_out_of_range, check_signal_during_an_item_load],
                      "tarvex-special-files-")


if __name__ == "__main__":
    sys.exit(main())
