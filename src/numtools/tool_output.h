// numtools/tool_output.h — what the numeric tools print and keep: complex values one a line
// (real when the imaginary part is negligible), the vectors beside them, and a result into ANS.
#pragma once
#include <complex>
#include <string>
#include <vector>

// The imaginary part a value may keep and still print as real: this fraction of its modulus.
inline constexpr double real_tolerance = 1e-12;

// The value with a negligible imaginary part made exactly real.
std::complex<double> as_printed(std::complex<double> z);

// The positions of `values` ascending by real part, then imaginary part (of the values as
// printed).
std::vector<std::size_t> sorted_order(const std::vector<std::complex<double>>& values);

// "%.*f", "%.*f + %.*fi" or "%.*f - %.*fi" at the layout's precision.
std::string complex_text(std::complex<double> z);

// The values one a line in the user colour, between blank lines, in `order`; with `vectors`
// each value's vector follows on its own line, its components separated by "; ".
void print_complex_lines(const std::vector<std::complex<double>>& values,
                         const std::vector<std::size_t>& order,
                         const std::vector<std::vector<std::complex<double>>>* vectors = nullptr);

// The result into the current varlist's ANS as the expression prompt keeps its results: when
// "Save last Results" is on, then the automatic save.
void keep_in_ans(double value);

// After the work stopped on a stop request: a terminating signal ends the program here;
// Ctrl+C is cleared and `message` printed.
void report_stop(const char* message);
