// bench/engine_muparser_peer.cpp — the expressions of engine_bench in muparser, each parsed
// once and evaluated in a loop with a variable changing. Prints one line per expression: its
// name and the evaluations per second.
#include <muParser.h>

#include <chrono>
#include <cstdio>

namespace {

double evaluations_per_second(const char* text) {
    double a = 1, b = 2, c = 3, d = 4, e = 5, f = 6;
    mu::Parser parser;
    parser.DefineVar("a", &a);
    parser.DefineVar("b", &b);
    parser.DefineVar("c", &c);
    parser.DefineVar("d", &d);
    parser.DefineVar("e", &e);
    parser.DefineVar("f", &f);
    parser.SetExpr(text);
    volatile double sink = 0;
    const long rounds = 20000000;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < rounds; ++i) {
        a += 1e-9;
        sink = sink + parser.Eval();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<double>(rounds) / elapsed.count();
}

}  // namespace

int main() {
    std::printf("fourteen_nodes %.6g\n", evaluations_per_second("-(a+1)*(b-c) + d*e - f"));
    std::printf("with_functions %.6g\n", evaluations_per_second("sin(a)*2 + a^2/3 - max(a,1)"));
    return 0;
}
