#!/usr/bin/env python3
"""Writes the Base Calculator benchmark's inputs into a directory: COUNT small independent
expressions as a Tarvex script of `calc` lines (calc_bench.tvsc), the same expressions for
`bc -l` (calc_bench.bc), and the menu keys that type them at the calculator's prompt
(calc_bench.keys), for a build whose script runner is not there yet. Also the startup file
and the layout the runs use."""
import os
import sys


def expression(i):
    a, b, c = i % 1000, (i * 7) % 97 + 1, (i * 13) % 89 + 1
    return "(%d+%d)*%d/%d-%d.5" % (a, b, c, b, a % 10)


def main():
    directory, count = sys.argv[1], int(sys.argv[2])
    os.makedirs(directory, exist_ok=True)
    lines = [expression(i) for i in range(count)]

    def write(name, text):
        with open(os.path.join(directory, name), "w") as f:
            f.write(text)

    write("calc_bench.tvsc", "".join("calc %s\n" % e for e in lines))
    write("calc_bench.bc", "".join("%s\n" % e for e in lines))
    # A: the calculator; each expression, then any key repeats it; C goes back, H leaves.
    write("calc_bench.keys", "A\n" + "X\n".join("%s\n" % e for e in lines) + "C\nH\n")
    write("autorun.tvinf", "bench.tvvl\nbench.INI\n")
    write("bench.tvvl", "")
    write("bench.INI", "[boolean keys]\n"
                       "show_varlist_after_operations=0\n"
                       "show_average_time_after_operations=0\n"
                       "lists_items_autosaving=0\n"
                       "request_programs_repetitions=1\n")


if __name__ == "__main__":
    main()
