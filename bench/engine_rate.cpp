// bench/engine_rate.cpp — evaluations of one expression over the x values of a file, for the
// comparison with muparser (engine_compare.py): the expression is parsed once, then evaluated
// for each value in turn, ROUNDS times over the file. Prints the nanoseconds of one evaluation
// and the sum of all results.
//     engine_rate EXPRESSION VALUES.f64 ROUNDS
#include <cstdio>
#include <cstdlib>
#include <string>

#include "expr/engine_lists.h"
#include "expr/evaluator.h"
#include "expr/parser.h"
#include "rate_harness.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s EXPRESSION VALUES ROUNDS\n", argv[0]);
        return 2;
    }
    const std::vector<double> xs = read_values(argv[2]);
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
    double result = 0;
    time_rounds(xs, std::atol(argv[3]), [&](double value) {
        *x = value;
        evaluate_expression(e, &result);
        return result;
    });
    free_expression(e);
    free_value_list(variables);
    free_engine_lists();
    return 0;
}
