#!/usr/bin/env python3
"""bench/listing_compare.py — the factorial and Fibonacci listings against a plain C program
writing the same lines.

Tarvex runs `calc COUNT fact 1` and `calc COUNT fibo 1` (the operation form, so a layout with
the calculator's parser off) from a startup file and leaves; the listing ends where the values
pass the double range (171 factorials, 1477 Fibonacci numbers). The C program (built here with
cc -O2) computes the same values exactly in wide integers over the limbs in use, rounds each
to the nearest double once from its top 64 bits and a sticky bit, and prints the same
"N: VALUE;" lines with printf. The lines of both are compared before
timing; then interleaved pairs on one core, CPU seconds of each whole process.

    bench/listing_compare.py [--tarvex build-bench/tarvex] [--count 100000] [--pairs 101]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pairs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

PEER = r"""
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { LIMBS = 40 };  /* 1280 bits: past the double range */
typedef struct { uint32_t limb[LIMBS]; int used; } wide;  /* limbs above `used` are 0 */

/* Nearest double, ties to even: the top 64 bits, every bit below them folded into the last
   one (64 bits carry more than the 53 + 2 that rounding needs), converted once. */
static double to_double(const wide *w) {
    int top_limb = w->used - 1;
    while (top_limb > 0 && !w->limb[top_limb]) --top_limb;
    if (top_limb < 2) return (double)(((uint64_t)w->limb[1] << 32) | w->limb[0]);
    const int lead = 32 - __builtin_clz(w->limb[top_limb]);  /* bits in the top limb */
    const int n = top_limb * 32 + lead;
    if (n > 1024) return INFINITY;
    /* The 96 bits of the top three limbs, shifted so that the first one is bit 95. */
    const unsigned __int128 three = ((unsigned __int128)w->limb[top_limb] << 64) |
                                    ((unsigned __int128)w->limb[top_limb - 1] << 32) | w->limb[top_limb - 2];
    const unsigned __int128 aligned = three << (32 - lead);
    uint64_t top = (uint64_t)(aligned >> 32);
    uint32_t rest = (uint32_t)aligned;
    for (int i = top_limb - 3; i >= 0 && !rest; --i) rest |= w->limb[i];
    if (rest) top |= 1;
    return ldexp((double)top, n - 64);
}
static void add(wide *out, const wide *a, const wide *b) {
    const int used = a->used > b->used ? a->used : b->used;
    uint64_t carry = 0;
    for (int i = 0; i < used; ++i) {
        carry += (uint64_t)a->limb[i] + b->limb[i];
        out->limb[i] = (uint32_t)carry;
        carry >>= 32;
    }
    out->used = used;
    if (carry && used < LIMBS) out->limb[out->used++] = (uint32_t)carry;
}
static void multiply(wide *w, uint32_t k) {
    uint64_t carry = 0;
    for (int i = 0; i < w->used; ++i) {
        carry += (uint64_t)w->limb[i] * k;
        w->limb[i] = (uint32_t)carry;
        carry >>= 32;
    }
    if (carry && w->used < LIMBS) w->limb[w->used++] = (uint32_t)carry;
}

int main(int argc, char **argv) {
    const int factorials = argv[1][1] == 'a';
    const long count = atol(argv[2]) + (factorials ? 1 : 0);
    const int precision = atoi(argv[3]);
    wide a, b, c;
    memset(&a, 0, sizeof a);
    memset(&b, 0, sizeof b);
    memset(&c, 0, sizeof c);
    a.used = b.used = 2;
    b.limb[0] = 1;  /* fibonacci: a = F(i), b = F(i + 1); factorial: b = i! */
    for (long i = 0; i < count; ++i) {
        if (factorials && i > 1) multiply(&b, (uint32_t)i);
        const double value = to_double(factorials ? &b : &a);
        if (isinf(value)) { fputs("\nOUTPUT OVERFLOW ERROR.\n\n", stdout); break; }
        printf("%ld: %.*f;\n", i + 1, precision, value);
        if (!factorials) { add(&c, &a, &b); a = b; b = c; }
    }
    return 0;
}
"""

LAYOUT_CHANGE = ("base_calculator_parser=1", "base_calculator_parser=0")
LINE = re.compile(r"^\d+: [-0-9.]+;$|^OUTPUT OVERFLOW ERROR\.$", re.M)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tarvex", default=os.path.join(ROOT, "build-bench", "tarvex"))
    parser.add_argument("--count", type=int, default=100000)
    parser.add_argument("--pairs", type=int, default=101)
    parser.add_argument("--cpu", default=pairs.default_cpu())
    args = parser.parse_args()
    pairs.pin(args.cpu)
    tarvex = os.path.abspath(args.tarvex)
    with tempfile.TemporaryDirectory() as work:
        shutil.copytree(os.path.join(ROOT, "share", "workspace"), work, dirs_exist_ok=True)
        with open(os.path.join(work, "default.INI")) as f:
            layout = f.read()
        with open(os.path.join(work, "listing.INI"), "w") as f:
            f.write(layout.replace(*LAYOUT_CHANGE))
        with open(os.path.join(work, "listing.tvinf"), "w") as f:
            f.write("default.tvvl\nlisting.INI\n")
        keys = os.path.join(work, "exit.keys")
        with open(keys, "w") as f:
            f.write("H\n")
        source = os.path.join(work, "peer.c")
        with open(source, "w") as f:
            f.write(PEER)
        peer = os.path.join(work, "peer")
        subprocess.run(["cc", "-O2", "-o", peer, source, "-lm"], check=True)
        precision = int(re.search(r"program_precision=(\d+)", layout).group(1))
        for name, op in (("factorial", "fact"), ("Fibonacci", "fibo")):
            ours_argv = [tarvex, "listing.tvinf", "calc", str(args.count), op, "1"]
            theirs_argv = [peer, op, str(args.count), str(precision)]
            mine = subprocess.run(ours_argv, stdin=open(keys, "rb"), cwd=work,
                                  capture_output=True).stdout.decode()
            other = subprocess.run(theirs_argv, capture_output=True, check=True).stdout.decode()
            mine_lines, other_lines = LINE.findall(mine), LINE.findall(other)
            if mine_lines != other_lines or not mine_lines:
                sys.exit("%s listing: tarvex and the C program differ (%d and %d lines)"
                         % (name, len(mine_lines), len(other_lines)))
            s = pairs.summary(*pairs.interleave(pairs.command(ours_argv, stdin=keys, cwd=work),
                                                pairs.command(theirs_argv), args.pairs))
            print(pairs.line("%s listing, %d lines" % (name, len(mine_lines) - 1), "plain C", s,
                             1.2, 1e-3, "ms"), flush=True)


if __name__ == "__main__":
    main()
