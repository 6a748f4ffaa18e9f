// bench/engine_muparser_peer.cpp — engine_rate's work in muparser (Debian's libmuparser-dev):
// one expression parsed once, evaluated for each x value of a file in turn, ROUNDS times over
// the file. Prints the nanoseconds of one evaluation and the sum of all results.
//     engine_muparser_peer EXPRESSION VALUES.f64 ROUNDS
#include <muParser.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s EXPRESSION VALUES ROUNDS\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary | std::ios::ate);
    std::vector<double> xs(static_cast<std::size_t>(file.tellg()) / sizeof(double));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(xs.data()), static_cast<std::streamsize>(xs.size() * sizeof(double)));
    const long rounds = std::atol(argv[3]);
    double x = 0;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.SetExpr(argv[1]);
    double sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long r = 0; r < rounds; ++r)
        for (double value : xs) {
            x = value;
            sum += parser.Eval();
        }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.6g %.17g\n", elapsed.count() * 1e9 / (static_cast<double>(rounds) * xs.size()), sum);
    return 0;
}
