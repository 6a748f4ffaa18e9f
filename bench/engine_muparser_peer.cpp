// bench/engine_muparser_peer.cpp — engine_rate's work in muparser (Debian's libmuparser-dev):
// one expression parsed once, evaluated for each x value of a file in turn, ROUNDS times over
// the file. Prints the nanoseconds of one evaluation and the sum of all results.
//     engine_muparser_peer EXPRESSION VALUES.f64 ROUNDS
#include <muParser.h>

#include <cstdio>
#include <cstdlib>

#include "rate_harness.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s EXPRESSION VALUES ROUNDS\n", argv[0]);
        return 2;
    }
    const std::vector<double> xs = read_values(argv[2]);
    double x = 0;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.SetExpr(argv[1]);
    time_rounds(xs, std::atol(argv[3]), [&](double value) {
        x = value;
        return parser.Eval();
    });
    return 0;
}
