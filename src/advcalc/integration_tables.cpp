// advcalc/integration_tables.cpp — the 39 integrable functions in their menu order. Adding
// one: append a row (the list selector numbers them from 0) and raise integrable_count; a
// count that differs from the rows does not compile.
#include <cmath>

#include "advcalc/integration.h"
#include "numlib/integer_math.h"
#include "numlib/memoizer.h"
#include "numlib/primes.h"
#include "numlib/trigonometry.h"
#include "numlib/truncation.h"

namespace {
// The harmonic sum counts whole terms: negative and NaN arguments sum none.
double harmonic_of(double x) { return harmonic_sum(truncate_to_u64(x)); }
double natural_sum_of(double x) { return static_cast<double>(natural_sum(x)); }
}  // namespace

const IntegrableEntry integrable_functions[] = {
    {"sin", [](double x) { return std::sin(x); }},
    {"cos", [](double x) { return std::cos(x); }},
    {"sinh", [](double x) { return std::sinh(x); }},
    {"cosh", [](double x) { return std::cosh(x); }},
    {"csc", csc},
    {"csch", csch},
    {"sec", sec},
    {"sech", sech},
    {"asin", [](double x) { return std::asin(x); }},
    {"asinh", [](double x) { return std::asinh(x); }},
    {"acos", [](double x) { return std::acos(x); }},
    {"acosh", [](double x) { return std::acosh(x); }},
    {"acsc", acsc},
    {"acsch", acsch},
    {"asec", asec},
    {"asech", asech},
    {"tan", [](double x) { return std::tan(x); }},
    {"tanh", [](double x) { return std::tanh(x); }},
    {"atan", [](double x) { return std::atan(x); }},
    {"atanh", [](double x) { return std::atanh(x); }},
    {"log", [](double x) { return std::log(x); }},
    {"log10", [](double x) { return std::log10(x); }},
    {"log2", [](double x) { return std::log2(x); }},
    {"exp", [](double x) { return std::exp(x); }},
    {"exp2", [](double x) { return std::exp2(x); }},
    {"asum", harmonic_of},
    {"fibo", fibonacci},
    {"fact", factorial},
    {"npnum", nth_prime},
    {"primr", primorial},
    {"fpnsum", prime_sum},
    {"fibnc", fibonaccial},
    {"fsum", fibonacci_sum},
    {"fasum", factorial_sum},
    {"fnnsum", natural_sum_of},
    {"floor", [](double x) { return std::floor(x); }},
    {"ceil", [](double x) { return std::ceil(x); }},
    {"deg", rad_to_deg},
    {"rad", deg_to_rad},
};
