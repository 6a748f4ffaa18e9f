// expr/whole_power.cpp — x^k for a small whole k with the library pow's bits, at the cost of a
// few multiplications: x^k in double-double, rounded, whenever that rounding is the only
// result pow can give.
//
// The bound: this machine's C library is glibc 2.36 (Debian 2.36-9+deb12u14), whose pow
// states its worst-case error in its source as 0.54 ULP over its whole range — 0.509 ULP of
// its exp step (0.511 without FMA) plus |y·ln x| · 1.5·2^-68 · 2^53 from its log step, which
// for results within 2^±900 stays under 0.54. So pow's result is the double nearest to the
// exact x^k unless x^k lies within 0.04 ULP of a midpoint between two doubles. The
// double-double power is within 2^-40 ULP of x^k (below); when its low part leaves more than
// that band (narrower for powers near 1, never under 0.02 ULP) plus a margin to the
// midpoint, its rounding is pow's result, and otherwise pow is asked.
#include "expr/power.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <utility>
#include <cstring>

namespace {

struct DoubleDouble {
    double hi, lo;  // hi = the rounding of hi + lo
};

std::uint64_t bits_of(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
double from_bits(std::uint64_t b) {
    double v = 0;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// a + b exactly, for |a| ≥ |b|.
DoubleDouble fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a · b exactly as p + e: by the fused multiply-add where the machine has one, else by
// Veltkamp's split (|a|, |b| < 2^996). Both give the same exact e.
template <bool fused>
[[gnu::always_inline]] inline void two_product(double a, double b, double& p, double& e) {
    p = a * b;
    if constexpr (fused) {
        e = __builtin_fma(a, b, -p);
    } else {
        constexpr double splitter = 134217729.0;  // 2^27 + 1
        const double ca = splitter * a, cb = splitter * b;
        const double ah = ca - (ca - a), al = a - ah;
        const double bh = cb - (cb - b), bl = b - bh;
        e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    }
}

// The power as p + e, kept unnormalised between steps (so that the chain of p alone sets the
// pace): each step's relative error is below 2^-103 (the dropped e·e and the roundings of
// the e parts); an error made at x^j grows k/j-fold by the end, and there are at most two
// steps per bit of k, so for k ≤ 64 the power is within 64·12·2^-103 < 2^-93 of x^k, below
// 2^-40 ULP of its rounding.
template <bool fused>
[[gnu::always_inline]] inline DoubleDouble square(DoubleDouble a) {
    DoubleDouble r{};
    two_product<fused>(a.hi, a.hi, r.hi, r.lo);
    r.lo += (a.hi + a.hi) * a.lo;
    return r;
}
template <bool fused>
[[gnu::always_inline]] inline DoubleDouble times(DoubleDouble a, double x) {
    DoubleDouble r{};
    two_product<fused>(a.hi, x, r.hi, r.lo);
    r.lo += a.lo * x;
    return r;
}

// The band around a midpoint where pow's result may be the farther double, in ULPs: the
// exp step's 0.011 beyond the rounding, and the log step's |y·ln x| · 1.5·2^-68 · 2^53 with
// |y·ln x| below (|exponent| + 1)·ln 2 — under 0.02 for results within 2^±280, under 0.04
// within 2^±900. The fraction of an ULP the low part must stay under, less a margin of
// 10^-4 ULP for the power's own error.
constexpr double outside_band_near_1 = 0.5 - 0.02 - 1e-4, outside_band = 0.5 - 0.04 - 1e-4;
constexpr int band_near_1_exponents = 280;

// The squarings and multiplications by x of x^k, left to right over the bits of k below its
// top one: unrolled for each k.
template <bool fused, int k, int bit>
[[gnu::always_inline]] inline DoubleDouble steps(DoubleDouble p, double x) {
    if constexpr (bit < 0) {
        return p;
    } else {
        p = square<fused>(p);
        if constexpr ((k >> bit & 1) != 0) p = times<fused>(p, x);
        return steps<fused, k, bit - 1>(p, x);
    }
}
constexpr int top_bit(int k) { return k > 1 ? 1 + top_bit(k / 2) : 0; }

template <bool fused, int k>
[[gnu::always_inline]] inline bool power_of(double x, double& out) {
    // Every power x^1 … x^k within 2^±900, where the splits cannot overflow and no low part
    // is subnormal: k · (|exponent of x| + 1) ≤ 900, which also keeps out 0, subnormals,
    // infinities and NaN.
    const int exponent = static_cast<int>((bits_of(x) >> 52) & 0x7FF) - 1022;
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (k * (magnitude + 1) > 900) return false;
    DoubleDouble p = steps<fused, k, top_bit(k) - 1>({x, 0.0}, x);
    p = fast_two_sum(p.hi, p.lo);
    // x = odd·2^s with odd^k below 2^53: x^k is a double, which p.hi then is, and which pow
    // gives exactly (its error is below one ULP on either side).
    const std::uint64_t significand = (bits_of(x) & 0xFFFFFFFFFFFFFu) | (std::uint64_t{1} << 52);
    const std::uint64_t odd = significand >> __builtin_ctzll(significand);
    if ((64 - __builtin_clzll(odd)) * k <= 53) {
        out = p.hi;
        return true;
    }
    const std::uint64_t b = bits_of(p.hi);
    const std::uint64_t mantissa = b & 0xFFFFFFFFFFFFFu;
    // Next to a power of two the ULPs on either side differ: pow decides there.
    if (mantissa == 0 || mantissa == 0xFFFFFFFFFFFFFu) return false;
    const std::uint64_t biased = b >> 52 & 0x7FF;
    const double ulp = from_bits((biased - 52) << 52);
    // Outside the band p.hi is pow's result.
    const int result_exponent = static_cast<int>(biased) - 1023;
    const bool near_1 = result_exponent <= band_near_1_exponents && result_exponent >= -band_near_1_exponents;
    if (std::fabs(p.lo) >= (near_1 ? outside_band_near_1 : outside_band) * ulp) return false;
    out = p.hi;
    return true;
}

template <int k>
[[gnu::target("fma")]] bool power_fused(double x, double& out) { return power_of<true, k>(x, out); }
template <int k>
bool power_split(double x, double& out) { return power_of<false, k>(x, out); }

// pow in the errno bracket, as checked_power calls it.
[[gnu::noinline, gnu::cold]] PowerResult library_power(double x, int k) noexcept {
    errno = 0;
    const double value = std::pow(x, k);
    return {value, errno == 0};
}
template <int k>
[[gnu::target("fma")]] PowerResult whole_fused(double x) noexcept {
    double out = 0;
    if (power_of<true, k>(x, out)) return {out, true};
    return library_power(x, k);
}
template <int k>
PowerResult whole_split(double x) noexcept {
    double out = 0;
    if (power_of<false, k>(x, out)) return {out, true};
    return library_power(x, k);
}

// One routine for each k, with the fused multiply-add where the machine has it.
using PowerRoutine = bool (*)(double, double&);
struct Routines {
    std::array<PowerRoutine, max_whole_power + 1> power;
    std::array<WholePowerRoutine, max_whole_power + 1> whole;
};
template <int... ks>
Routines routines(std::integer_sequence<int, ks...>) {
    __builtin_cpu_init();
    const bool fuses = __builtin_cpu_supports("fma") != 0;
    return {{nullptr, (fuses ? power_fused<ks + 1> : power_split<ks + 1>)...},
            {nullptr, (fuses ? whole_fused<ks + 1> : whole_split<ks + 1>)...}};
}
const Routines power_routines = routines(std::make_integer_sequence<int, max_whole_power>{});

}  // namespace

bool whole_power(double x, int k, double& out) {
    return k >= 1 && k <= max_whole_power && power_routines.power[static_cast<std::size_t>(k)](x, out);
}

WholePowerRoutine whole_power_routine(int k) {
    return k >= 3 && k <= max_whole_power ? power_routines.whole[static_cast<std::size_t>(k)] : nullptr;
}
