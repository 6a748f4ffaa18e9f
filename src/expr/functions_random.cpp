// expr/functions_random.cpp — the linear congruential generator over a referenced seed.
#include <cstdint>

#include "expr/integer_conversions.h"
#include "expr/internal_function_impls.h"

namespace {

// s' = s·214013 + 2531011 with 32-bit wrap-around; the seed keeps s' as a signed value.
std::uint32_t advance_seed(double* seed) {
    const auto s = static_cast<std::uint32_t>(engine_int::to_i32(*seed));
    const std::uint32_t next = s * 214013u + 2531011u;
    *seed = static_cast<double>(static_cast<std::int32_t>(next));
    return next;
}

}  // namespace

EngineError fn_rand(const CallFrame& f) {
    const std::uint32_t next = advance_seed(f.refs[0]);
    *f.result = static_cast<double>((next >> 16) & 32767u) / 32768.0;
    return EngineError::Ok;
}
