// bench/engine_rate.cpp — evaluations of one expression over the x values of a file, for the
// comparison with muparser (engine_compare.py): the expression is parsed once, then evaluated
// for each value in turn, ROUNDS times over the file. Prints the nanoseconds of one evaluation
// and the sum of all results.
//     engine_rate EXPRESSION VALUES.f64 ROUNDS
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "expr/engine_lists.h"
#include "expr/evaluator.h"
#include "expr/parser.h"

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
    init_engine_lists();
    ValueList* variables = nullptr;
    create_value_list(&variables);
    add_value(variables, "x", 0.0);
    double* x = nullptr;
    get_value_address(variables, "x", &x);
    Expression* e = nullptr;
    create_expression(&e, program_functions, variables, program_constants, nullptr, nullptr);
    const std::string text = std::string(argv[1]) + ";";
    if (failed(parse_expression(e, text.c_str()))) return 2;
    double sum = 0, result = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long r = 0; r < rounds; ++r)
        for (double value : xs) {
            *x = value;
            evaluate_expression(e, &result);
            sum += result;
        }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.6g %.17g\n", elapsed.count() * 1e9 / (static_cast<double>(rounds) * xs.size()), sum);
    free_expression(e);
    free_value_list(variables);
    free_engine_lists();
    return 0;
}
