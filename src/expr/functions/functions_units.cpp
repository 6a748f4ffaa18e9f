// expr/functions/functions_units.cpp — temperature scales and speed: (x, d) with d, the low byte of a
// 16-bit value, choosing the direction of the conversion. All in the errno bracket.
#include <cstdint>

#include "numlib/unit_conversions.h"
#include "expr/integer_conversions.h"
#include "expr/functions/internal_function_impls.h"

namespace {

using Conversion = double (*)(double, std::uint8_t);

// Shared body of the twelve functions below, which differ only in the routine they pass as
// conversion. Both arguments are evaluated before any arithmetic, x first; when x fails, d is not
// evaluated at all.
EngineError convert(const CallFrame& f, Conversion conversion) {
    double x = 0.0, d = 0.0;
    if (auto code = f.take(x, d); failed(code)) return code;
    // A d that yields no direction ends the call here, with f.result not yet written.
    const auto direction = engine_int::checked_low8(d);
    if (!direction) return EngineError::MathDomainError;
    // The result is written even when the routine sets errno, so on MathDomainError f.result
    // already holds the converted value. The lambda captures by reference, which is fine because
    // store_checked runs it before returning.
    return store_checked(f.result, [&] { return conversion(x, *direction); });
}

}  // namespace

EngineError fn_celfah(const CallFrame& f) { return convert(f, celsius_fahrenheit); }
EngineError fn_celkel(const CallFrame& f) { return convert(f, celsius_kelvin); }
EngineError fn_celrank(const CallFrame& f) { return convert(f, celsius_rankine); }
EngineError fn_celrea(const CallFrame& f) { return convert(f, celsius_reaumur); }
EngineError fn_celnew(const CallFrame& f) { return convert(f, celsius_newton); }
EngineError fn_celdel(const CallFrame& f) { return convert(f, celsius_delisle); }
EngineError fn_celrom(const CallFrame& f) { return convert(f, celsius_romer); }
EngineError fn_fahkel(const CallFrame& f) { return convert(f, fahrenheit_kelvin); }
EngineError fn_fahrank(const CallFrame& f) { return convert(f, fahrenheit_rankine); }
EngineError fn_fahrea(const CallFrame& f) { return convert(f, fahrenheit_reaumur); }
EngineError fn_rearank(const CallFrame& f) { return convert(f, reaumur_rankine); }
EngineError fn_speed(const CallFrame& f) { return convert(f, speed_conversion); }
