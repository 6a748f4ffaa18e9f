// expr/functions/internal_function_impls.h — the implementations (fn_) and pure computations (pure_)
// the rows of internal_function_tables.cpp point at, grouped by the file that defines them.
#pragma once
#include "expr/functions/internal_functions.h"

// functions_program.cpp
EngineError fn_exit(const CallFrame& f);
// Its row allows no arguments of either kind, whereas the one of fn_exit requires exactly one
// value.
EngineError fn_tvsc_exit(const CallFrame& f);
// A pure computation among fn_ neighbours: its row has no value arguments, so count is 0 and args
// holds nothing to read.
double pure_vers(double* args, int count) noexcept;
// This function and the four after it have rows of 0 to 1 values, so f.arg_count has to be tested
// before argument 0 is asked for.
EngineError fn_prec(const CallFrame& f);
EngineError fn_sfact(const CallFrame& f);
EngineError fn_rseed(const CallFrame& f);
EngineError fn_mmi_fibo(const CallFrame& f);
EngineError fn_mmi_fact(const CallFrame& f);

// functions_math.cpp
double pure_abs(double* args, int count) noexcept;
// The row is checked, unlike the one of pure_abs: an errno left set during the computation turns
// the call into MathDomainError.
double pure_mod(double* args, int count) noexcept;
double pure_ipart(double* args, int count) noexcept;
double pure_fpart(double* args, int count) noexcept;
// The row sets no upper bound, so count is the only limit on reading args; the lower bound is one
// value.
double pure_min(double* args, int count) noexcept;
double pure_max(double* args, int count) noexcept;
double pure_pow(double* args, int count) noexcept;
// Also listed in unary_routines as equal to the C library's sqrt. Changing what it computes means
// changing or removing that entry, or native code and ordinary calls would give different values.
double pure_sqrt(double* args, int count) noexcept;
double pure_cbrt(double* args, int count) noexcept;
double pure_root(double* args, int count) noexcept;
double pure_log(double* args, int count) noexcept;
double pure_log2(double* args, int count) noexcept;
double pure_pow10(double* args, int count) noexcept;
double pure_ln(double* args, int count) noexcept;
double pure_exp(double* args, int count) noexcept;
double pure_exp2(double* args, int count) noexcept;
// Unlike the logarithms above it, this one has the fn_ form: it evaluates its own two arguments,
// and the errno bracket is not put around it by the caller.
EngineError fn_logn(const CallFrame& f);
// Ceil and floor are unchecked rows, so an errno set while they run is not looked at.
double pure_ceil(double* args, int count) noexcept;
double pure_floor(double* args, int count) noexcept;

// functions_bits.cpp
EngineError fn_bcnt(const CallFrame& f);
// The four functions of this group take two values each and evaluate them themselves through the
// frame.
EngineError fn_bsum(const CallFrame& f);
EngineError fn_bsub(const CallFrame& f);
EngineError fn_comp(const CallFrame& f);

// functions_trigonometry.cpp
double pure_sin(double* args, int count) noexcept;
// Degree mode applies to the hyperbolic functions too: an argument of 180 is first turned into
// about 3.14159, and the result is the sinh of that, about 11.55.
double pure_sinh(double* args, int count) noexcept;
double pure_csc(double* args, int count) noexcept;
double pure_csch(double* args, int count) noexcept;
// Here the result is converted, not the argument: for 1 the value is about 1.5708, or 90 in degree
// mode.
double pure_asin(double* args, int count) noexcept;
double pure_asinh(double* args, int count) noexcept;
double pure_acsc(double* args, int count) noexcept;
double pure_acsch(double* args, int count) noexcept;
double pure_cos(double* args, int count) noexcept;
double pure_cosh(double* args, int count) noexcept;
double pure_sec(double* args, int count) noexcept;
double pure_sech(double* args, int count) noexcept;
double pure_acos(double* args, int count) noexcept;
double pure_acosh(double* args, int count) noexcept;
double pure_asec(double* args, int count) noexcept;
double pure_asech(double* args, int count) noexcept;
double pure_tan(double* args, int count) noexcept;
double pure_tanh(double* args, int count) noexcept;
double pure_cot(double* args, int count) noexcept;
double pure_coth(double* args, int count) noexcept;
double pure_atan(double* args, int count) noexcept;
double pure_atanh(double* args, int count) noexcept;
double pure_acot(double* args, int count) noexcept;
double pure_acoth(double* args, int count) noexcept;
// args[0] is the ordinate and args[1] the abscissa, so (1, 0) gives a quarter turn: about 1.5708,
// or 90 in degree mode.
double pure_atan2(double* args, int count) noexcept;
// Deg and rad convert whatever the angle mode is, and their rows are unchecked.
double pure_deg(double* args, int count) noexcept;
double pure_rad(double* args, int count) noexcept;
double pure_recttopolr(double* args, int count) noexcept;
// Takes abscissa then ordinate, the reverse of pure_atan2, and gives radians in either mode. For
// (0, -1) the raw angle is about -1.5708, and adding a full turn gives about 4.7124.
double pure_recttopola(double* args, int count) noexcept;
// args[0] is the radius and args[1] the angle in radians, even in degree mode.
double pure_poltorectx(double* args, int count) noexcept;
double pure_poltorecty(double* args, int count) noexcept;

// functions_matrix.cpp
EngineError fn_det(const CallFrame& f);
// Norm and rank need at least two values, the other functions of this group at least one.
EngineError fn_norm(const CallFrame& f);
EngineError fn_trace(const CallFrame& f);
EngineError fn_rank(const CallFrame& f);
EngineError fn_illchk(const CallFrame& f);
EngineError fn_sprod(const CallFrame& f);

// functions_equations.cpp
EngineError fn_sgeqs(const CallFrame& f);
// Like fn_sgeqs, csum and cprod need two reference arguments besides their values; those come
// through f.refs, not through f.arg.
EngineError fn_csum(const CallFrame& f);
EngineError fn_cprod(const CallFrame& f);

// functions_random.cpp
EngineError fn_rand(const CallFrame& f);
// Takes two values and one reference, while rand and randomize take the reference alone.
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
double pure_sum(double* args, int count) noexcept;
double pure_product(double* args, int count) noexcept;
double pure_media(double* args, int count) noexcept;
double pure_geomedia(double* args, int count) noexcept;
double pure_armedia(double* args, int count) noexcept;
EngineError fn_powmedia(const CallFrame& f);
double pure_cval(double* args, int count) noexcept;
// May reorder args, which is why pure computations get a writable copy of the values and callers
// should not count on the order afterwards.
double pure_mediana(double* args, int count) noexcept;
double pure_avg(double* args, int count) noexcept;

// functions_units.cpp
EngineError fn_celfah(const CallFrame& f);
// The conversions take the value first and the direction second, and share one body in their file.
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
double pure_clip(double* args, int count) noexcept;
// Checked, although pure_clip with the same three arguments is not.
double pure_clamp(double* args, int count) noexcept;
double pure_pntchange(double* args, int count) noexcept;
EngineError fn_poly(const CallFrame& f);

// functions_control.cpp
EngineError fn_if(const CallFrame& f);
EngineError fn_select(const CallFrame& f);
// Equal, above and below carry a Comparison tag, and flat segments run them as operators; a change
// to one of these bodies has to keep both ways in agreement.
double pure_equal(double* args, int count) noexcept;
double pure_above(double* args, int count) noexcept;
double pure_below(double* args, int count) noexcept;
// Being pure, and and or receive both operands already evaluated, so the second is evaluated even
// when the first settles the answer.
double pure_and(double* args, int count) noexcept;
double pure_or(double* args, int count) noexcept;
double pure_not(double* args, int count) noexcept;
// Arguments are init, condition, step and then one or more body expressions, hence the minimum of
// four in its row.
EngineError fn_for(const CallFrame& f);
EngineError fn_many(const CallFrame& f);
