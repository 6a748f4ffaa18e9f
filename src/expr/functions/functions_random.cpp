// expr/functions/functions_random.cpp — the linear congruential generator over a referenced seed, and
// seeding it from the clock.
#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>

#include "expr/integer_conversions.h"
#include "expr/functions/internal_function_impls.h"
#include "platform/clock.h"

namespace {

// s' = s·214013 + 2531011 with 32-bit wrap-around; the seed keeps s' as a signed value. A
// seed that is no 32-bit integer cannot be advanced.
std::optional<std::uint32_t> advance_seed(double* seed) {
    const auto s = engine_int::checked_i32(*seed);
    if (!s) return std::nullopt;
    const std::uint32_t next = static_cast<std::uint32_t>(*s) * 214013u + 2531011u;
    *seed = static_cast<double>(static_cast<std::int32_t>(next));
    return next;
}

std::uint32_t randomize_calls = 0;

// Clock ticks of the elapsed-time clock, modulo 2^32 (none while the clock is pinned).
std::uint32_t clock_ticks() {
    const double ticks = std::fmod(platform::monotonic_seconds() * CLOCKS_PER_SEC, 4294967296.0);
    return ticks >= 0.0 && ticks < 4294967296.0 ? static_cast<std::uint32_t>(ticks) : 0u;
}

}  // namespace

void reset_random_functions_for_tests() { randomize_calls = 0; }

EngineError fn_rand(const CallFrame& f) {
    const auto next = advance_seed(f.refs[0]);
    if (!next) return EngineError::MathDomainError;
    return f.store(static_cast<double>((*next >> 16) & 32767u) / 32768.0);
}

// random(a, b, &s): a + (b − a)·r/32767, so both bounds are reachable.
EngineError fn_random(const CallFrame& f) {
    double a = 0.0, b = 0.0;
    if (auto code = f.take(a, b); failed(code)) return code;
    const auto next = advance_seed(f.refs[0]);
    if (!next) return EngineError::MathDomainError;
    const double r = static_cast<double>((*next >> 16) & 32767u);
    return f.store(a + (b - a) * (r / 32767.0));
}

// s = (clock ticks + calls + 1024) · (seconds since the epoch) in 32-bit integers; no value.
EngineError fn_randomize(const CallFrame& f) {
    ++randomize_calls;
    const std::uint32_t ticks = clock_ticks();
    const auto seconds = static_cast<std::uint32_t>(platform::now());
    const std::uint32_t seed = (ticks + randomize_calls + 1024u) * seconds;
    *f.refs[0] = static_cast<double>(static_cast<std::int32_t>(seed));
    return EngineError::Ok;
}
