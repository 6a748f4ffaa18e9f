// bench/engine_muparser_peer.cpp — the 14-node expression of engine_bench in muparser: parsed
// once, evaluated in a loop with a variable changing. Prints evaluations per second.
#include <muParser.h>

#include <chrono>
#include <cstdio>

int main() {
    double a = 1, b = 2, c = 3, d = 4, e = 5, f = 6;
    mu::Parser parser;
    parser.DefineVar("a", &a);
    parser.DefineVar("b", &b);
    parser.DefineVar("c", &c);
    parser.DefineVar("d", &d);
    parser.DefineVar("e", &e);
    parser.DefineVar("f", &f);
    parser.SetExpr("-(a+1)*(b-c) + d*e - f");
    volatile double sink = 0;
    const long rounds = 50000000;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < rounds; ++i) {
        a += 1e-9;
        sink = sink + parser.Eval();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.6g\n", static_cast<double>(rounds) / elapsed.count());
    return 0;
}
