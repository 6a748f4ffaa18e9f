#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer, when two folders include each
other, or when files include each other in a circle. The folders of src/ are layers, lowest
first; a file may include its own folder and the folders ranked below it. Sub-folders share
their parent's rank (expr/functions is expr). A file and a header include each other when the
file includes the header and the header includes the file's own header (items/item_lists.cpp
including items/varlist_payload.h, which includes items/item_lists.h)."""
import pathlib
import re
import sys

# {folder, rank}: lowest first. The program folders share one rank and never include
# one another.
LAYERS = {
    "platform": 0,
    "shell": 1,
    "settings": 2,
    "numlib": 3,
    "matrix": 4,
    "expr": 5,
    "input": 6,
    "items": 7,
    "cmdline": 8,
    "calc": 9, "advcalc": 9, "linalg": 9, "setprog": 9, "plot": 9, "precise": 9, "numtools": 9,
    "app": 10,
    "main.cpp": 11,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path: str) -> str:
    return path.split("/", 1)[0] if "/" in path else path


def own_header(path: str) -> str:
    return path.rsplit(".", 1)[0] + ".h"


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    errors = []
    edges = set()
    includes = {}  # file -> the headers of src/ it includes
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        rel = file.relative_to(src).as_posix()
        here = folder_of(rel)
        if here not in LAYERS:
            errors.append(f"{rel}: folder '{here}' has no rank in the layer table")
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            includes.setdefault(rel, set()).add(m.group(1))
            there = folder_of(m.group(1))
            if there not in LAYERS:
                errors.append(f"{rel}:{number}: includes '{m.group(1)}' outside the layers")
                continue
            if there == here:
                continue
            edges.add((here, there))
            if LAYERS[there] >= LAYERS[here]:
                errors.append(f"{rel}:{number}: {here} (rank {LAYERS[here]}) includes "
                              f"{m.group(1)} of {there} (rank {LAYERS[there]})")
    for a, b in sorted(edges):
        if (b, a) in edges and a < b:
            errors.append(f"folders {a} and {b} include each other")
    for file in sorted(includes):
        for header in sorted(includes[file]):
            if header != own_header(file) and own_header(file) in includes.get(header, ()):
                errors.append(f"{file} and {header} include each other")
    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
