// calc/operations_conversions.cpp — operations 54–65: temperature scales and speed units;
// trunc(b), 0 or 1, picks the direction of the conversion.
#include "calc/operation_support.h"
#include "numlib/truncation.h"
#include "numlib/unit_conversions.h"

namespace {

using Conversion = double (*)(double, std::uint8_t);

constexpr Conversion conversions[] = {
    celsius_fahrenheit, celsius_kelvin,     celsius_rankine,    celsius_reaumur,
    celsius_newton,     celsius_delisle,    celsius_romer,      fahrenheit_kelvin,
    fahrenheit_rankine, fahrenheit_reaumur, reaumur_rankine,    speed_conversion,
};
static_assert(std::size(conversions) == 65 - 54 + 1);

}  // namespace

OperationResult run_conversion(const OperationRequest& r) {
    return conversions[r.number - op::celsius_fahrenheit](r.a, static_cast<std::uint8_t>(truncate_to_u64(r.b)));
}
