// expr/functions/functions_statistics.cpp — sums, products and means over all arguments, the mid value
// and the median. "Inverse Operations" makes sum add the negated terms and product multiply
// the reciprocals.
#include <cmath>

#include "numlib/integer_math.h"
#include "numlib/vector_stats.h"
#include "expr/integer_conversions.h"
#include "expr/functions/internal_function_impls.h"
#include "settings/layout.h"

// With the setting on, sum(2, 3) is 0 − 2 − 3 = −5.
double pure_sum(double* x, int n) noexcept {
    const double sign = setting_on(BoolSetting::InverseOperations) ? -1.0 : 1.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += sign * x[i];
    return sum;
}

double pure_product(double* x, int n) noexcept {
    // Read once before the loop, so every factor is treated the same way; with it on, product(2,
    // 4) is 1/2 · 1/4 = 0.125.
    const bool inverse = setting_on(BoolSetting::InverseOperations);
    double product = 1.0;
    for (int i = 0; i < n; ++i) product *= inverse ? 1.0 / x[i] : x[i];
    return product;
}

// The plain mean does not consult the inverse setting, unlike pure_sum.
double pure_media(double* x, int n) noexcept {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += x[i];
    return sum / n;
}
double pure_avg(double* x, int n) noexcept { return pure_media(x, n); }

// The n-th root of the whole product: 2 and 8 give 16^(1/2) = 4, and a single zero makes the
// result 0.
double pure_geomedia(double* x, int n) noexcept {
    double product = 1.0;
    for (int i = 0; i < n; ++i) product *= x[i];
    return std::pow(product, 1.0 / n);
}

// Harmonic mean, the count over the summed reciprocals: 2 and 6 give 2 / (1/2 + 1/6) = 3.
double pure_armedia(double* x, int n) noexcept {
    double reciprocals = 0.0;
    for (int i = 0; i < n; ++i) reciprocals += 1.0 / x[i];
    return n / reciprocals;
}

double pure_cval(double* x, int n) noexcept { return vector_mid_value(static_cast<std::size_t>(n), x); }
double pure_mediana(double* x, int n) noexcept { return vector_median(static_cast<std::size_t>(n), x); }

// powmedia(p, x1 … xk) = (x1^p + … + xk^p)^(1/p), p a whole number of 64 bits.
EngineError fn_powmedia(const CallFrame& f) {
    double p = 0.0;
    if (auto code = f.arg(0, p); failed(code)) return code;
    // Checked before the loop, so an unusable p ends the call with no x evaluated.
    const auto exponent = engine_int::checked_u64(p);
    if (!exponent) return EngineError::MathDomainError;
    double sum = 0.0;
    for (int i = 1; i < f.arg_count; ++i) {
        double v = 0.0;
        // The total stays local until the end, so a failing x leaves no partial sum in the result.
        if (auto code = f.arg(i, v); failed(code)) return code;
        sum += int_power_unsigned(v, *exponent);
    }
    // The root uses the converted exponent, matching the powers above, and the sum is not divided
    // by the count: p = 2 with 3 and 4 gives 25^(1/2) = 5.
    return f.store(std::pow(sum, 1.0 / static_cast<double>(*exponent)));
}
