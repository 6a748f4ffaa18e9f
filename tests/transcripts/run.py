#!/usr/bin/env python3
"""Transcript runner: drives the real program from a pipe and compares what it prints.

A transcript file holds one or more runs. Sections start with a line "--- NAME" and hold the
lines up to the next section; a run starts with "=== run: TITLE". Sections written before the
first run are shared by every run of the file (a run's own section of the same name wins).

  --- file: PATH        a file laid out in the run's fresh temporary directory
  --- args              the program's arguments, one per line
  --- env               extra environment variables, NAME=VALUE per line
  --- input             what is piped in (one key or one line per line)
  --- output            the expected standard output and error, through one pipe
  --- status            the expected exit status (0 when absent)
  --- expect-file: PATH a file expected afterwards, with this exact content

A section name followed by " -n" has no line break after its last line. Blank lines at the end
of a section other than "output" only separate it from the next one. Comparison is exact.

Fragments: screens that many runs print (the main menu, the shutdown lines) are written once
in fragments.tvf beside this file (or the file named by --fragments). There each fragment is
a section "--- NAME" holding every line up to the next section, blank lines included; lines
before the first section are comments. In an output section a line "@@ NAME" stands for the
lines of fragment NAME, and a fragment may use other fragments the same way. A line of output
that itself starts with "@@" is written with one more "@" in front ("@@@..."). The expanded
text is compared byte for byte; an unknown fragment fails the run.

With --update the output sections are rewritten from what the program printed; a fragment
line stays wherever the new output still holds that fragment's lines at that place, and the
rest is written out line by line. With --update --use-fragments every place of the new output
that holds a whole fragment is written as its "@@" line (this converts a transcript). With
--locale NAME (for example de_DE.UTF-8) every run happens in that locale, made with localedef
into a temporary LOCPATH: the output must not change.
"""
import argparse
import difflib
import os
import subprocess
import sys
import tempfile


def parse(path):
    shared, runs, current, section = {}, [], None, None
    with open(path, "rb") as f:
        data = f.read().decode("utf-8", "surrogateescape")
    lines = data.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for line in lines:
        if line.startswith("=== run:"):
            current = {"title": line[8:].strip(), "sections": {}}
            runs.append(current)
            section = None
            continue
        if line.startswith("--- "):
            name = line[4:]
            no_newline = name.endswith(" -n")
            if no_newline:
                name = name[:-3]
            section = {"lines": [], "no_newline": no_newline, "header": line}
            target = current["sections"] if current else shared
            target[name.strip()] = section
            continue
        if section is None:
            continue  # comments before any section
        section["lines"].append(line)
    return shared, runs


class TranscriptError(Exception):
    pass


def load_fragments(path):
    """Reads the fragments file: NAME -> its lines. A missing file defines none."""
    fragments, current = {}, None
    if not os.path.exists(path):
        return fragments
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8", "surrogateescape").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for line in lines:
        if line.startswith("--- "):
            name = line[4:].strip()
            if not name or name in fragments:
                raise TranscriptError("%s: fragment %r is empty-named or defined twice"
                                      % (path, name))
            current = fragments[name] = []
        elif current is not None:
            current.append(line)
    for name, body in fragments.items():
        if not expand(body, fragments, (name,)):
            raise TranscriptError("%s: fragment %r has no lines" % (path, name))
    return fragments


def is_reference(line):
    return line.startswith("@@") and not line.startswith("@@@")


def expand(lines, fragments, using=()):
    """The output lines that `lines` stand for: fragment lines expanded, "@@@" unescaped."""
    out = []
    for line in lines:
        if not line.startswith("@@"):
            out.append(line)
        elif line.startswith("@@@"):
            out.append(line[1:])
        else:
            name = line[2:].strip()
            if name not in fragments:
                raise TranscriptError("unknown fragment %r" % name)
            if name in using:
                raise TranscriptError("fragment %r uses itself" % name)
            out.extend(expand(fragments[name], fragments, using + (name,)))
    return out


def text_of(section, fragments=None):
    if section is None:
        return ""
    lines = list(section["lines"])
    if section["header"].startswith("--- output"):
        lines = expand(lines, fragments or {})
    else:
        while lines and lines[-1] == "":
            lines.pop()
    body = "\n".join(lines)
    if lines and not section["no_newline"]:
        body += "\n"
    return body


def make_locale(name, into):
    """Compiles locale `name` (language_TERRITORY.CHARSET) into directory `into`."""
    base, _, charset = name.partition(".")
    subprocess.run(["localedef", "-i", base, "-f", charset or "UTF-8", os.path.join(into, name)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def run_one(program, shared, run, fragments, extra_env=None):
    sections = dict(shared)
    sections.update(run["sections"])
    with tempfile.TemporaryDirectory(prefix="tarvex-transcript-") as work:
        home = os.path.join(work, ".home")
        os.mkdir(home)
        for name, section in sections.items():
            if name.startswith("file:"):
                path = os.path.join(work, name[5:].strip())
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(text_of(section).encode("utf-8", "surrogateescape"))
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C", "TZ": "UTC",
               "HOME": home, "NO_COLOR": "1", "TARVEX_FIXED_CLOCK": "1", "TERM": "dumb"}
        env.update(extra_env or {})
        for line in sections.get("env", {"lines": []})["lines"]:
            if "=" in line:
                k, v = line.split("=", 1)
                env[k] = v
        args = sections.get("args", {"lines": []})["lines"]
        stdin = text_of(sections.get("input")).encode("utf-8", "surrogateescape")
        try:
            proc = subprocess.run([program] + args, input=stdin, cwd=work, env=env,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=30)
            output, status = proc.stdout.decode("utf-8", "surrogateescape"), proc.returncode
        except subprocess.TimeoutExpired:
            return ["timed out"], None
        failures = []
        try:
            expected = text_of(sections.get("output"), fragments)
        except TranscriptError as e:
            return ["output: %s" % e], output
        if output != expected:
            failures.append(diff("output", expected, output))
        want_status = int(text_of(sections.get("status")).strip() or "0")
        if status != want_status:
            failures.append("status: expected %d, got %d" % (want_status, status))
        for name, section in sections.items():
            if name.startswith("expect-file:"):
                path = os.path.join(work, name[12:].strip())
                try:
                    with open(path, "rb") as f:
                        actual = f.read().decode("utf-8", "surrogateescape")
                except OSError:
                    actual = None
                if actual != text_of(section):
                    failures.append(diff(name, text_of(section), actual or "<missing>"))
        return failures, output


def diff(what, expected, actual):
    import difflib
    lines = difflib.unified_diff(expected.splitlines(True), actual.splitlines(True),
                                 "expected " + what, "actual " + what)
    return "".join(repr(l)[1:-1] + "\n" if l.rstrip("\n") != l.rstrip("\n").rstrip() else l
                   for l in lines)


def compress(actual, template, fragments, use_fragments):
    """The lines of an output section for the output lines `actual`. A fragment line of the
    old section `template` is kept where its lines still stand unchanged in `actual`; with
    `use_fragments` every other whole fragment found is written as its line too."""
    old, owner = [], []
    for index, line in enumerate(template):
        try:
            lines = expand([line], fragments)
        except TranscriptError:
            lines = [None]  # matches nothing: the section is written out afresh here
        old.extend(lines)
        owner.extend([index if is_reference(line) else None] * len(lines))
    kept = {}  # position in actual -> (fragment line, number of lines it stands for)
    matcher = difflib.SequenceMatcher(None, old, actual, autojunk=False)
    for i, j, n in matcher.get_matching_blocks():
        k = i
        while k < i + n:
            index = owner[k]
            if index is None or (k > 0 and owner[k - 1] == index):
                k += 1
                continue
            length = 1
            while k + length < len(owner) and owner[k + length] == index:
                length += 1
            if k + length <= i + n:
                kept[j + k - i] = (template[index], length)
            k += length
    candidates = sorted(((expand(["@@ " + name], fragments), name) for name in fragments),
                        key=lambda c: (-len(c[0]), c[1])) if use_fragments else []
    out, pos = [], 0
    while pos < len(actual):
        if pos in kept:
            out.append(kept[pos][0])
            pos += kept[pos][1]
            continue
        for lines, name in candidates:
            if actual[pos:pos + len(lines)] == lines:
                out.append("@@ " + name)
                pos += len(lines)
                break
        else:
            line = actual[pos]
            out.append("@" + line if line.startswith("@@") else line)
            pos += 1
    if expand(out, fragments) != actual:
        raise TranscriptError("rewritten output does not expand to what was printed")
    return out


def update(path, runs, runs_output, fragments, use_fragments=False):
    """Rewrites each run's output section with what the program printed."""
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8", "surrogateescape").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    out, run_index, skipping = [], -1, False
    for line in lines:
        if line.startswith("=== run:"):
            run_index += 1
            skipping = False
        elif line.startswith("--- "):
            skipping = False
            if line[4:].split(" -n")[0].strip() == "output" and run_index >= 0:
                actual = runs_output[run_index]
                if actual is None:
                    out.append(line)
                    continue
                body = actual[:-1] if actual.endswith("\n") else actual
                out.append("--- output" + ("" if actual.endswith("\n") or not actual else " -n"))
                if actual:
                    old = runs[run_index]["sections"].get("output", {"lines": []})["lines"]
                    out.extend(compress(body.split("\n"), old, fragments, use_fragments))
                skipping = True
                continue
        if not skipping:
            out.append(line)
    with open(path, "wb") as f:
        f.write(("\n".join(out) + "\n").encode("utf-8", "surrogateescape"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--update", action="store_true")
    parser.add_argument("--use-fragments", action="store_true")
    parser.add_argument("--fragments",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                             "fragments.tvf"))
    parser.add_argument("--locale")
    parser.add_argument("files", nargs="+")
    options = parser.parse_args()
    failed = 0
    fragments = load_fragments(options.fragments)
    extra_env = {}
    locale_dir = None
    if options.locale:
        locale_dir = tempfile.TemporaryDirectory(prefix="tarvex-locale-")
        make_locale(options.locale, locale_dir.name)
        extra_env = {"LOCPATH": locale_dir.name, "LC_ALL": options.locale,
                     "LANG": options.locale}
    for path in options.files:
        shared, runs = parse(path)
        outputs = []
        for run in runs:
            failures, output = run_one(os.path.abspath(options.program), shared, run, fragments,
                                       extra_env)
            outputs.append(output)
            if failures and not options.update:
                failed += 1
                print("FAIL %s: %s" % (os.path.basename(path), run["title"]))
                for f in failures:
                    print(f)
        if options.update:
            update(path, runs, outputs, fragments, options.use_fragments)
    if failed:
        print("%d run(s) failed" % failed)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
