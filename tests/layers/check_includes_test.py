#!/usr/bin/env python3
"""The include checker over small trees: what it lets through and what it refuses."""
import pathlib
import subprocess
import sys
import tempfile

CHECKER = pathlib.Path(__file__).with_name("check_includes.py")

# (title, {path: text}, text expected in the report, or None when the tree passes)
CASES = [
    ("a file includes its own header and lower layers",
     {"platform/keys.h": "", "shell/out.h": '#include "platform/keys.h"\n',
      "shell/out.cpp": '#include "shell/out.h"\n#include "platform/keys.h"\n'},
     None),
    ("two sources use each other's headers",
     {"items/a.h": "", "items/a.cpp": '#include "items/b.h"\n',
      "items/b.h": "", "items/b.cpp": '#include "items/a.h"\n'},
     None),
    ("a header includes the header of a higher layer",
     {"platform/keys.h": '#include "shell/out.h"\n', "shell/out.h": ""},
     "platform/keys.h:1: platform (rank 0) includes shell/out.h of shell (rank 1)"),
    ("a source includes a header that includes the source's own header",
     {"items/lists.h": "", "items/lists.cpp": '#include "items/lists.h"\n#include "items/var.h"\n',
      "items/var.h": '#include "items/lists.h"\n'},
     "items/lists.cpp and items/var.h include each other"),
    ("two headers include each other",
     {"expr/a.h": '#include "expr/b.h"\n', "expr/b.h": '#include "expr/a.h"\n'},
     "expr/a.h and expr/b.h include each other"),
]


def run(tree: dict) -> subprocess.CompletedProcess:
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            file = pathlib.Path(root, path)
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(text, encoding="utf-8")
        return subprocess.run([sys.executable, str(CHECKER), root], capture_output=True, text=True)


def main() -> int:
    failures = 0
    for title, tree, expected in CASES:
        result = run(tree)
        ok = result.returncode == 0 if expected is None else (
            result.returncode == 1 and expected in result.stdout.splitlines())
        if not ok:
            failures += 1
            print(f"FAIL {title}: status {result.returncode}\n{result.stdout}")
    print(f"{len(CASES) - failures}/{len(CASES)} include-rule cases pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
