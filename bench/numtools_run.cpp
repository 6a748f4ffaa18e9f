// bench/numtools_run.cpp — the numeric tools' routines on the lines of standard input, for
// numtools_compare.py: each line a tab-separated request, each answer one line.
//   integ EXPR A B    -> value error evaluations      (EXPR through the engine, as `integ`)
//   solve EXPR A B    -> x evaluations
//   roots C0,C1,...   -> re im re im ...
//   eig N A11,A12,... -> re im re im ...
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "expr/engine_lists.h"
#include "numtools/adaptive_quadrature.h"
#include "numtools/bracket_root.h"
#include "numtools/eigen_decomposition.h"
#include "numtools/function_of_x.h"
#include "numtools/polynomial_roots.h"

namespace {

// Empty parts between separators are kept, but a trailing separator adds none: "1,,2" gives three
// parts, "1," gives one. Empty text gives no parts at all, which is how main recognises a blank
// line.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

// Text with no leading number reads as 0, and anything after the number is ignored.
double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// With no values it still ends the line, so the request keeps its one answer line.
void print_values(const ComplexVector& values) {
    for (const auto& z : values) std::printf("%.17g %.17g ", z.real(), z.imag());
    std::printf("\n");
}

}  // namespace

int main() {
    init_engine_lists();
    const auto go_on = [] { return true; };
    for (std::string line; std::getline(std::cin, line);) {
        const std::vector<std::string> w = split(line, '\t');
        if (w.empty()) continue;
        if ((w[0] == "integ" || w[0] == "solve") && w.size() == 4) {
            FunctionOfX f;
            // An expression that does not parse ends the whole run with status 1, leaving later
            // requests unread.
            if (!f.parse(w[1])) return 1;
            // Shared by integrate and find_root. A domain error that math_failure classes as
            // underflow counts as the value 0 at that x; any other failed code is passed on as
            // false.
            const auto value = [&f](double x, double& y) {
                const EngineError code = f.value(x, y);
                if (code == EngineError::MathDomainError && f.math_failure(x) == FunctionOfX::MathFailure::Underflow) {
                    y = 0;
                    return true;
                }
                return !failed(code);
            };
            if (w[0] == "integ") {
                const QuadratureResult r = integrate(value, number(w[2]), number(w[3]));
                std::printf("%.17g %.3e %ld\n", r.value, r.error, r.evaluations);
            } else {
                const RootResult r = find_root(value, number(w[2]), number(w[3]));
                std::printf("%.17g %ld\n", r.x, r.evaluations);
            }
        } else if (w[0] == "roots" && w.size() == 2) {
            std::vector<double> c;
            for (const std::string& s : split(w[1], ',')) c.push_back(number(s));
            print_values(polynomial_roots(c, go_on).roots);
        } else if (w[0] == "eig" && w.size() == 3) {
            const std::size_t n = static_cast<std::size_t>(std::atoi(w[1].c_str()));
            const std::vector<std::string> e = split(w[2], ',');
            std::vector<std::vector<double>> a(n, std::vector<double>(n));
            // Elements come row by row: with n = 3, i = 5 lands in a[1][2]. Elements missing from
            // the list stay 0 and surplus ones are ignored.
            for (std::size_t i = 0; i < n * n && i < e.size(); ++i) a[i / n][i % n] = number(e[i]);
            print_values(eigen_decompose(a, n, false, go_on).values);
        } else {
            std::fprintf(stderr, "numtools_run: unknown request: %s\n", line.c_str());
            return 1;
        }
        // Output to a pipe is held in a buffer, so without this flush a caller that waits for each
        // answer before sending the next request would hang.
        std::fflush(stdout);
    }
    return 0;
}
