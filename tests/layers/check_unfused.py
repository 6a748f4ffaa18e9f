#!/usr/bin/env python3
"""Fails when the machine code of the matrix routines holds a fused multiply-add: their results
must have the bits of the plain loops, each multiply rounded before its add.

    check_unfused.py OBJDUMP OBJECT...   (the objects of src/matrix/ are looked at)"""
import re
import subprocess
import sys

FUSED = re.compile(r"\bv?f(n?)m(add|sub|addsub|subadd)[0-9]*[ps][sd]\b")


def main():
    objdump, objects = sys.argv[1], [o for o in sys.argv[2:] if "/src/matrix/" in o]
    if not objects:
        sys.exit("no objects of src/matrix/ given")
    found = []
    for path in objects:
        listing = subprocess.run([objdump, "-d", "--no-show-raw-insn", path], check=True,
                                 capture_output=True, text=True).stdout
        found += ["%s: %s" % (path, line.strip()) for line in listing.splitlines() if FUSED.search(line)]
    if found:
        print("fused multiply-adds in the matrix routines:\n" + "\n".join(found[:20]))
        return 1
    print("%d objects, no fused multiply-add" % len(objects))
    return 0


if __name__ == "__main__":
    sys.exit(main())
