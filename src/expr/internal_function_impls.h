// expr/internal_function_impls.h — the implementations the rows of internal_function_tables.cpp
// point at, grouped by the file that defines them.
#pragma once
#include "expr/internal_functions.h"

// functions_program.cpp
EngineError fn_exit(const CallFrame& f);
EngineError fn_tvsc_exit(const CallFrame& f);
EngineError fn_vers(const CallFrame& f);
EngineError fn_prec(const CallFrame& f);
EngineError fn_sfact(const CallFrame& f);
EngineError fn_rseed(const CallFrame& f);
EngineError fn_mmi_fibo(const CallFrame& f);
EngineError fn_mmi_fact(const CallFrame& f);

// functions_math.cpp
EngineError fn_abs(const CallFrame& f);
// The remainder takes the sign of the first argument: mod(-7, 3) is -1, not 2.
EngineError fn_mod(const CallFrame& f);
// Truncates toward zero, so ipart(-2.75) is -2 where floor gives -3.
EngineError fn_ipart(const CallFrame& f);
// Keeps the sign of its argument, so that ipart and fpart add up to it: fpart(-2.75) is -0.75.
EngineError fn_fpart(const CallFrame& f);
// A NaN as the first argument stays the result, since no later comparison with it is true.
EngineError fn_min(const CallFrame& f);
EngineError fn_max(const CallFrame& f);
EngineError fn_pow(const CallFrame& f);
EngineError fn_sqrt(const CallFrame& f);
// Accepts negative arguments: cbrt(-8) is -2, whereas root(-8, 3) raises a negative base to a
// fractional power, which has no real value.
EngineError fn_cbrt(const CallFrame& f);
// Computed as a to the power 1 / b, so the degree comes second: root(16, 4) is 2.
EngineError fn_root(const CallFrame& f);
// Base 10; the natural logarithm is fn_ln.
EngineError fn_log(const CallFrame& f);
EngineError fn_log2(const CallFrame& f);
EngineError fn_pow10(const CallFrame& f);
EngineError fn_ln(const CallFrame& f);
EngineError fn_exp(const CallFrame& f);
EngineError fn_exp2(const CallFrame& f);
// The base is the second argument: logn(8, 2) divides ln 8 by ln 2 and gives about 3.
EngineError fn_logn(const CallFrame& f);
EngineError fn_ceil(const CallFrame& f);
EngineError fn_floor(const CallFrame& f);

// functions_bits.cpp
EngineError fn_bcnt(const CallFrame& f);
EngineError fn_bsum(const CallFrame& f);
EngineError fn_bsub(const CallFrame& f);
EngineError fn_comp(const CallFrame& f);

// functions_trigonometry.cpp
EngineError fn_sin(const CallFrame& f);
EngineError fn_sinh(const CallFrame& f);
EngineError fn_csc(const CallFrame& f);
EngineError fn_csch(const CallFrame& f);
EngineError fn_asin(const CallFrame& f);
EngineError fn_asinh(const CallFrame& f);
EngineError fn_acsc(const CallFrame& f);
EngineError fn_acsch(const CallFrame& f);
EngineError fn_cos(const CallFrame& f);
EngineError fn_cosh(const CallFrame& f);
EngineError fn_sec(const CallFrame& f);
EngineError fn_sech(const CallFrame& f);
EngineError fn_acos(const CallFrame& f);
EngineError fn_acosh(const CallFrame& f);
EngineError fn_asec(const CallFrame& f);
EngineError fn_asech(const CallFrame& f);
EngineError fn_tan(const CallFrame& f);
EngineError fn_tanh(const CallFrame& f);
EngineError fn_cot(const CallFrame& f);
EngineError fn_coth(const CallFrame& f);
EngineError fn_atan(const CallFrame& f);
EngineError fn_atanh(const CallFrame& f);
EngineError fn_acot(const CallFrame& f);
EngineError fn_acoth(const CallFrame& f);
// Takes the ordinate first, unlike fn_recttopola, which takes x first.
EngineError fn_atan2(const CallFrame& f);
EngineError fn_deg(const CallFrame& f);
EngineError fn_rad(const CallFrame& f);
EngineError fn_recttopolr(const CallFrame& f);
// Differs from fn_atan2 in three ways: x comes first, the angle is never negative, and degree mode
// has no effect.
EngineError fn_recttopola(const CallFrame& f);
EngineError fn_poltorectx(const CallFrame& f);
EngineError fn_poltorecty(const CallFrame& f);

// functions_matrix.cpp
EngineError fn_det(const CallFrame& f);
EngineError fn_norm(const CallFrame& f);
EngineError fn_trace(const CallFrame& f);
EngineError fn_rank(const CallFrame& f);
EngineError fn_illchk(const CallFrame& f);
EngineError fn_sprod(const CallFrame& f);

// functions_equations.cpp
EngineError fn_sgeqs(const CallFrame& f);
EngineError fn_csum(const CallFrame& f);
EngineError fn_cprod(const CallFrame& f);

// functions_random.cpp
EngineError fn_rand(const CallFrame& f);
EngineError fn_random(const CallFrame& f);
EngineError fn_randomize(const CallFrame& f);

// functions_numbers.cpp
EngineError fn_cbase(const CallFrame& f);
EngineError fn_npnum(const CallFrame& f);
EngineError fn_primr(const CallFrame& f);
EngineError fn_fpnsum(const CallFrame& f);
EngineError fn_fibnc(const CallFrame& f);
EngineError fn_lcm(const CallFrame& f);
EngineError fn_GCD(const CallFrame& f);
EngineError fn_fact(const CallFrame& f);
EngineError fn_fibo(const CallFrame& f);
EngineError fn_perm(const CallFrame& f);
EngineError fn_comb(const CallFrame& f);
EngineError fn_gsum(const CallFrame& f);
EngineError fn_asum(const CallFrame& f);
EngineError fn_gasum(const CallFrame& f);
EngineError fn_fsum(const CallFrame& f);
EngineError fn_fasum(const CallFrame& f);
EngineError fn_fnnsum(const CallFrame& f);
EngineError fn_day(const CallFrame& f);

// functions_statistics.cpp
EngineError fn_sum(const CallFrame& f);
// With "Inverse Operations" on, product(2, 4) is 1/2 · 1/4 = 0.125 instead of 8.
EngineError fn_product(const CallFrame& f);
EngineError fn_media(const CallFrame& f);
// The whole product is formed before the root is taken: geomedia(2, 8) is 16 to the power 1/2,
// which is 4.
EngineError fn_geomedia(const CallFrame& f);
// The harmonic mean, the argument count over the sum of reciprocals: armedia(2, 6) is 2 / (1/2 +
// 1/6), about 3.
EngineError fn_armedia(const CallFrame& f);
// The sum of powers is not divided by the number of terms: powmedia(2, 3, 4) is the root of 9 +
// 16, so 5. The exponent is truncated, so 2.9 acts as 2.
EngineError fn_powmedia(const CallFrame& f);
EngineError fn_cval(const CallFrame& f);
// Needs all the values together, so the arguments are evaluated into an array first, and one that
// fails ends the call before the median is computed.
EngineError fn_mediana(const CallFrame& f);
// The same calculation as fn_media, under a second name.
EngineError fn_avg(const CallFrame& f);

// functions_units.cpp
EngineError fn_celfah(const CallFrame& f);
EngineError fn_celkel(const CallFrame& f);
EngineError fn_celrank(const CallFrame& f);
EngineError fn_celrea(const CallFrame& f);
EngineError fn_celnew(const CallFrame& f);
EngineError fn_celdel(const CallFrame& f);
EngineError fn_celrom(const CallFrame& f);
EngineError fn_fahkel(const CallFrame& f);
EngineError fn_fahrank(const CallFrame& f);
EngineError fn_fahrea(const CallFrame& f);
EngineError fn_rearank(const CallFrame& f);
EngineError fn_speed(const CallFrame& f);

// functions_ranges.cpp
EngineError fn_clip(const CallFrame& f);
// Wraps where fn_clip cuts off: clamp(5, 0, 3) is 2 but clip(5, 0, 3) is 3. The upper bound itself
// wraps to the lower one, so clamp(3, 0, 3) is 0.
EngineError fn_clamp(const CallFrame& f);
// x is not limited to the source range: pntchange(0, 10, 0, 100, 3) is 30, and x = 12 carries on
// along the line to 120.
EngineError fn_pntchange(const CallFrame& f);
// The argument count sets the degree: poly(2, 3, 4, 5) is 3·4 + 4·2 + 5 = 25. With x alone there
// are no terms and the sum stays 0.
EngineError fn_poly(const CallFrame& f);

// functions_control.cpp
EngineError fn_if(const CallFrame& f);
EngineError fn_select(const CallFrame& f);
EngineError fn_equal(const CallFrame& f);
EngineError fn_above(const CallFrame& f);
EngineError fn_below(const CallFrame& f);
EngineError fn_and(const CallFrame& f);
EngineError fn_or(const CallFrame& f);
EngineError fn_not(const CallFrame& f);
EngineError fn_for(const CallFrame& f);
EngineError fn_many(const CallFrame& f);
