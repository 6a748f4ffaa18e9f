// expr/functions_statistics.cpp — sums, products and means over all arguments, the mid value
// and the median. Arguments are taken in order; the first failing one ends the call.
// "Inverse Operations" makes sum add the negated terms and product multiply the reciprocals.
#include <cmath>

#include "calc/integer_math.h"
#include "calc/vector_stats.h"
#include "expr/argument_values.h"
#include "expr/integer_conversions.h"
#include "expr/internal_function_impls.h"
#include "settings/layout.h"

namespace {

// Folds arguments first … last into `total` with `add`.
template <class Add>
EngineError fold(const CallFrame& f, int first, double& total, Add add) {
    for (int i = first; i < f.arg_count; ++i) {
        double v = 0.0;
        if (auto code = f.arg(i, v); failed(code)) return code;
        add(total, v);
    }
    return EngineError::Ok;
}

EngineError mean(const CallFrame& f) {
    double sum = 0.0;
    if (auto code = fold(f, 0, sum, [](double& s, double v) { s += v; }); failed(code)) return code;
    return f.store(sum / f.arg_count);
}

template <class Compute>
EngineError over_array(const CallFrame& f, Compute compute) {
    ArgumentValues values;
    if (auto code = values.evaluate(f, 0, static_cast<std::size_t>(f.arg_count)); failed(code)) return code;
    return f.store(compute(values.size(), values.data()));
}

}  // namespace

EngineError fn_sum(const CallFrame& f) {
    const bool inverse = setting_on(BoolSetting::InverseOperations);
    double sum = 0.0;
    if (auto code = fold(f, 0, sum, [&](double& s, double v) { s += inverse ? -v : v; }); failed(code))
        return code;
    return f.store(sum);
}

EngineError fn_product(const CallFrame& f) {
    const bool inverse = setting_on(BoolSetting::InverseOperations);
    double product = 1.0;
    if (auto code = fold(f, 0, product, [&](double& p, double v) { p *= inverse ? 1.0 / v : v; });
        failed(code))
        return code;
    return f.store(product);
}

EngineError fn_media(const CallFrame& f) { return mean(f); }
EngineError fn_avg(const CallFrame& f) { return mean(f); }

EngineError fn_geomedia(const CallFrame& f) {
    double product = 1.0;
    if (auto code = fold(f, 0, product, [](double& p, double v) { p *= v; }); failed(code)) return code;
    return f.store(std::pow(product, 1.0 / f.arg_count));
}

EngineError fn_armedia(const CallFrame& f) {
    double reciprocals = 0.0;
    if (auto code = fold(f, 0, reciprocals, [](double& s, double v) { s += 1.0 / v; }); failed(code))
        return code;
    return f.store(f.arg_count / reciprocals);
}

// powmedia(p, x1 … xk) = (x1^p + … + xk^p)^(1/p), p a whole number of 64 bits.
EngineError fn_powmedia(const CallFrame& f) {
    double p = 0.0;
    if (auto code = f.arg(0, p); failed(code)) return code;
    const auto exponent = engine_int::checked_u64(p);
    if (!exponent) return EngineError::MathDomainError;
    double sum = 0.0;
    if (auto code = fold(f, 1, sum, [&](double& s, double v) { s += int_power_unsigned(v, *exponent); });
        failed(code))
        return code;
    return f.store(std::pow(sum, 1.0 / static_cast<double>(*exponent)));
}

EngineError fn_cval(const CallFrame& f) { return over_array(f, vector_mid_value); }
EngineError fn_mediana(const CallFrame& f) { return over_array(f, vector_median); }
