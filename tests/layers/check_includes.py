#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer, or when two folders include
each other. The folders of src/ are layers, lowest first; a file may include its own folder and
the folders ranked below it. Sub-folders share their parent's rank (expr/functions is expr)."""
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
    "items": 6,
    "cmdline": 7,
    "calc": 8, "advcalc": 8, "linalg": 8, "setprog": 8, "plot": 8, "numtools": 8,
    "app": 9,
    "main.cpp": 10,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path: str) -> str:
    return path.split("/", 1)[0] if "/" in path else path


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    errors = []
    edges = set()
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
    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
