// expr/functions/internal_function_tables.cpp — the 127 internal functions, one row each, in increasing
// id order. Ids are fixed (the parser stores them in trees and the lists are built from them).
// To add one: write its implementation in the functions_*.cpp file of its group, declare it
// in internal_function_impls.h and insert its row here at its id; the help page
// share/workspace/exprhelp/expressions.html needs a row too (a unit test compares them).
#include <cmath>
#include <iterator>
#include <string_view>

#include "expr/functions/internal_function_impls.h"

namespace {

// Value arguments min … max and reference arguments min … max (-1: no bound), then either
// the implementation or the pure computation, E when that runs in the errno bracket.
constexpr bool E = true;
// Each row needs either an implementation or a pure computation. With a null impl, the pure member
// is called without a further test, so a row lacking both would compile and then call through a
// null pointer. Members left off the end take their defaults: the row of "exit" stops at fn_exit,
// so it has no pure computation, is unchecked and is no comparison. The row of "sgeqs" reads as
// exactly three values and exactly two references.
constexpr InternalFunction rows[] = {
    {1, "exit", 1, 1, 0, 0, fn_exit},
    {2, "tvsc_exit", 0, 0, 0, 0, fn_tvsc_exit},
    {3, "abs", 1, 1, 0, 0, nullptr, pure_abs},
    {4, "mod", 2, 2, 0, 0, nullptr, pure_mod, E},
    {5, "ipart", 1, 1, 0, 0, nullptr, pure_ipart, E},
    {6, "fpart", 1, 1, 0, 0, nullptr, pure_fpart, E},
    {7, "min", 1, -1, 0, 0, nullptr, pure_min},
    {8, "max", 1, -1, 0, 0, nullptr, pure_max},
    {9, "bcnt", 2, 2, 0, 0, fn_bcnt},
    {10, "vers", 0, 0, 0, 0, nullptr, pure_vers},
    {11, "prec", 0, 1, 0, 0, fn_prec},
    {12, "sfact", 0, 1, 0, 0, fn_sfact},
    {13, "rseed", 0, 1, 0, 0, fn_rseed},
    {14, "mmi_fibo", 0, 1, 0, 0, fn_mmi_fibo},
    {15, "mmi_fact", 0, 1, 0, 0, fn_mmi_fact},
    {16, "bsum", 2, 2, 0, 0, fn_bsum},
    {17, "bsub", 2, 2, 0, 0, fn_bsub},
    {18, "comp", 2, 2, 0, 0, fn_comp},
    {19, "pow", 2, 2, 0, 0, nullptr, pure_pow, E},
    {20, "sqrt", 1, 1, 0, 0, nullptr, pure_sqrt, E},
    {21, "cbrt", 1, 1, 0, 0, nullptr, pure_cbrt, E},
    {22, "root", 2, 2, 0, 0, nullptr, pure_root, E},
    {23, "sin", 1, 1, 0, 0, nullptr, pure_sin, E},
    {24, "sinh", 1, 1, 0, 0, nullptr, pure_sinh, E},
    {25, "csc", 1, 1, 0, 0, nullptr, pure_csc, E},
    {26, "csch", 1, 1, 0, 0, nullptr, pure_csch, E},
    {27, "asin", 1, 1, 0, 0, nullptr, pure_asin, E},
    {28, "asinh", 1, 1, 0, 0, nullptr, pure_asinh, E},
    {29, "acsc", 1, 1, 0, 0, nullptr, pure_acsc, E},
    {30, "acsch", 1, 1, 0, 0, nullptr, pure_acsch, E},
    {31, "cos", 1, 1, 0, 0, nullptr, pure_cos, E},
    {32, "cosh", 1, 1, 0, 0, nullptr, pure_cosh, E},
    {33, "sec", 1, 1, 0, 0, nullptr, pure_sec, E},
    {34, "sech", 1, 1, 0, 0, nullptr, pure_sech, E},
    {35, "acos", 1, 1, 0, 0, nullptr, pure_acos, E},
    {36, "acosh", 1, 1, 0, 0, nullptr, pure_acosh, E},
    {37, "asec", 1, 1, 0, 0, nullptr, pure_asec, E},
    {38, "asech", 1, 1, 0, 0, nullptr, pure_asech, E},
    {39, "tan", 1, 1, 0, 0, nullptr, pure_tan, E},
    {40, "tanh", 1, 1, 0, 0, nullptr, pure_tanh, E},
    {41, "cot", 1, 1, 0, 0, nullptr, pure_cot, E},
    {42, "coth", 1, 1, 0, 0, nullptr, pure_coth, E},
    {43, "atan", 1, 1, 0, 0, nullptr, pure_atan, E},
    {44, "atanh", 1, 1, 0, 0, nullptr, pure_atanh, E},
    {45, "acot", 1, 1, 0, 0, nullptr, pure_acot, E},
    {46, "acoth", 1, 1, 0, 0, nullptr, pure_acoth, E},
    {47, "atan2", 2, 2, 0, 0, nullptr, pure_atan2, E},
    {48, "det", 1, -1, 0, 0, fn_det},
    {49, "norm", 2, -1, 0, 0, fn_norm},
    {50, "trace", 1, -1, 0, 0, fn_trace},
    {51, "rank", 2, -1, 0, 0, fn_rank},
    {52, "illchk", 1, -1, 0, 0, fn_illchk},
    {53, "sprod", 1, -1, 0, 0, fn_sprod},
    {54, "log", 1, 1, 0, 0, nullptr, pure_log, E},
    {55, "log2", 1, 1, 0, 0, nullptr, pure_log2, E},
    {56, "pow10", 1, 1, 0, 0, nullptr, pure_pow10, E},
    {57, "ln", 1, 1, 0, 0, nullptr, pure_ln, E},
    {58, "exp", 1, 1, 0, 0, nullptr, pure_exp, E},
    {59, "exp2", 1, 1, 0, 0, nullptr, pure_exp2, E},
    {60, "logn", 2, 2, 0, 0, fn_logn},
    {61, "ceil", 1, 1, 0, 0, nullptr, pure_ceil},
    {62, "floor", 1, 1, 0, 0, nullptr, pure_floor},
    {63, "sgeqs", 3, 3, 2, 2, fn_sgeqs},
    {64, "csum", 4, 4, 2, 2, fn_csum},
    {65, "cprod", 4, 4, 2, 2, fn_cprod},
    {66, "rand", 0, 0, 1, 1, fn_rand},
    {67, "random", 2, 2, 1, 1, fn_random},
    {68, "randomize", 0, 0, 1, 1, fn_randomize},
    {69, "deg", 1, 1, 0, 0, nullptr, pure_deg},
    {70, "rad", 1, 1, 0, 0, nullptr, pure_rad},
    {71, "recttopolr", 2, 2, 0, 0, nullptr, pure_recttopolr, E},
    {72, "recttopola", 2, 2, 0, 0, nullptr, pure_recttopola, E},
    {73, "poltorectx", 2, 2, 0, 0, nullptr, pure_poltorectx, E},
    {74, "poltorecty", 2, 2, 0, 0, nullptr, pure_poltorecty, E},
    {75, "cbase", 3, 3, 0, 0, fn_cbase},
    {76, "npnum", 1, 1, 0, 0, fn_npnum},
    {77, "primr", 1, 1, 0, 0, fn_primr},
    {78, "fpnsum", 1, 1, 0, 0, fn_fpnsum},
    {79, "fibnc", 1, 1, 0, 0, fn_fibnc},
    {80, "lcm", 2, 2, 0, 0, fn_lcm},
    {81, "GCD", 2, 2, 0, 0, fn_GCD},
    {82, "fact", 1, 1, 0, 0, fn_fact},
    {83, "fibo", 1, 1, 0, 0, fn_fibo},
    {84, "perm", 2, 2, 0, 0, fn_perm},
    {85, "comb", 2, 2, 0, 0, fn_comb},
    {86, "gsum", 2, 2, 0, 0, fn_gsum},
    {87, "asum", 1, 1, 0, 0, fn_asum},
    {88, "gasum", 2, 2, 0, 0, fn_gasum},
    {89, "fsum", 1, 1, 0, 0, fn_fsum},
    {90, "fasum", 1, 1, 0, 0, fn_fasum},
    {91, "fnnsum", 1, 1, 0, 0, fn_fnnsum},
    {92, "sum", 1, -1, 0, 0, nullptr, pure_sum},
    {93, "product", 1, -1, 0, 0, nullptr, pure_product},
    {94, "media", 1, -1, 0, 0, nullptr, pure_media},
    {95, "geomedia", 1, -1, 0, 0, nullptr, pure_geomedia},
    {96, "armedia", 1, -1, 0, 0, nullptr, pure_armedia},
    {97, "powmedia", 2, -1, 0, 0, fn_powmedia},
    {98, "cval", 1, -1, 0, 0, nullptr, pure_cval},
    {99, "mediana", 1, -1, 0, 0, nullptr, pure_mediana},
    {100, "celfah", 2, 2, 0, 0, fn_celfah},
    {101, "celkel", 2, 2, 0, 0, fn_celkel},
    {102, "celrank", 2, 2, 0, 0, fn_celrank},
    {103, "celrea", 2, 2, 0, 0, fn_celrea},
    {104, "celnew", 2, 2, 0, 0, fn_celnew},
    {105, "celdel", 2, 2, 0, 0, fn_celdel},
    {106, "celrom", 2, 2, 0, 0, fn_celrom},
    {107, "fahkel", 2, 2, 0, 0, fn_fahkel},
    {108, "fahrank", 2, 2, 0, 0, fn_fahrank},
    {109, "fahrea", 2, 2, 0, 0, fn_fahrea},
    {110, "rearank", 2, 2, 0, 0, fn_rearank},
    {111, "speed", 2, 2, 0, 0, fn_speed},
    {112, "day", 3, 3, 0, 0, fn_day},
    {113, "if", 3, 3, 0, 0, fn_if},
    {114, "select", 3, 4, 0, 0, fn_select},
    {115, "equal", 2, 2, 0, 0, nullptr, pure_equal, false, Comparison::Equal},
    {116, "above", 2, 2, 0, 0, nullptr, pure_above, false, Comparison::Above},
    {117, "below", 2, 2, 0, 0, nullptr, pure_below, false, Comparison::Below},
    {118, "avg", 1, -1, 0, 0, nullptr, pure_avg},
    {119, "clip", 3, 3, 0, 0, nullptr, pure_clip},
    {120, "clamp", 3, 3, 0, 0, nullptr, pure_clamp, E},
    {121, "pntchange", 5, 5, 0, 0, nullptr, pure_pntchange},
    {122, "poly", 2, -1, 0, 0, fn_poly},
    {123, "and", 2, 2, 0, 0, nullptr, pure_and},
    {124, "or", 2, 2, 0, 0, nullptr, pure_or},
    {125, "not", 1, 1, 0, 0, nullptr, pure_not},
    {126, "for", 4, -1, 0, 0, fn_for},
    {127, "many", 1, -1, 0, 0, fn_many},
};
// Together with the id check below, this fixes the last id at 127. The lookup's upper bound is a
// separate constant, internal_function_max_id, so both constants have to be raised when a row is
// added.
static_assert(std::size(rows) == internal_function_count);

// Compares each id with a counter that starts at 1 and moves on after every comparison, so the row
// at index i must hold id i + 1. A gap, a repeat or a swap fails: ids 1, 2, 4 stop at the third
// row, where 3 is expected.
constexpr bool ids_run_from_one_in_order() {
    int expected = 1;
    for (const auto& row : rows)
        if (row.id != expected++) return false;
    return true;
}
// internal_function_row indexes the array with id - 1 and never compares ids, so a row out of
// place would make a stored id run a different function.
static_assert(ids_run_from_one_in_order(), "rows hold ids 1..127 in increasing order");

// Compares each pair of rows once, 127 * 126 / 2 = 8001 comparisons, all at compile time. The
// string_view makes this a comparison of characters; two plain const char pointers would be
// compared by address.
constexpr bool names_unique() {
    for (std::size_t i = 0; i < std::size(rows); ++i)
        for (std::size_t j = i + 1; j < std::size(rows); ++j)
            if (std::string_view(rows[i].name) == rows[j].name) return false;
    return true;
}
// Spelling is compared exactly, so "GCD" and "gcd" would count as two different names.
static_assert(names_unique(), "function names are unique");

// Reads the row directly, so id has to be 1 to 127. In a static_assert an id outside that range is
// a compile error, since a constant expression may not index past the array.
constexpr bool named(int id, std::string_view name) { return rows[id - 1].name == name; }
// Flat segments pick out the control functions by these id constants. Ties each constant to its
// row: if "if" were moved away from id 113 and the constant left alone, the build would stop
// instead of another function being treated as a conditional.
static_assert(named(if_function_id, "if") && named(select_function_id, "select") &&
              named(for_function_id, "for") && named(many_function_id, "many"));

// A comparison runs as an operator over two values, outside the errno bracket. (Function
// addresses are left out: sanitizer builds cannot compare them at compile time.)
constexpr bool comparisons_are_plain_pairs() {
    // Rows tagged None pass at once. A tagged row must have no impl, must be unchecked, because an
    // operator has no errno step that could report an error, and must take exactly two values.
    // Reference bounds are not looked at.
    for (const auto& row : rows)
        if (row.comparison != Comparison::None &&
            (row.impl || row.checked || row.min_args != 2 || row.max_args != 2))
            return false;
    return true;
}
// Marking the row of "equal" with E, for example, would fail here, because calls could then report
// a MathDomainError that the operator form does not.
static_assert(comparisons_are_plain_pairs());

}  // namespace

// Each routine is the C library's that the row's pure computation calls (with degree mode off
// for an angle), so it gives the same bits and sets errno alike.
constexpr UnaryRoutine unary_routines[] = {
    {pure_sin, ::sin, true},
    {pure_cos, ::cos, true},
    {pure_tan, ::tan, true},
    {pure_sinh, ::sinh, true},
    {pure_cosh, ::cosh, true},
    {pure_tanh, ::tanh, true},
    {pure_sqrt, ::sqrt, false},
    {pure_cbrt, ::cbrt, false},
    {pure_exp, ::exp, false},
    {pure_exp2, ::exp2, false},
    {pure_ln, ::log, false},
    {pure_log, ::log10, false},
    {pure_log2, ::log2, false},
    {pure_ceil, ::ceil, false},
    {pure_floor, ::floor, false},
};

// Finds the entry by comparing function addresses, one after another. No entry is a normal answer,
// as for pure_cot or pure_abs, and means the computation itself has to be called. When an entry
// has takes_angle set, the caller must also see that degree mode is off before using the routine:
// with it on, pure_sin of 90 gives 1, while the routine would take 90 as radians and give about
// 0.894.
const UnaryRoutine* unary_routine(PureCompute pure) {
    // The loop variable has to be a reference: the address returned below must be that of the
    // static entry, and the address of a loop copy would be dead as soon as the function returned.
    for (const UnaryRoutine& row : unary_routines)
        if (row.pure == pure) return &row;
    return nullptr;
}

// Views the static table, so the span and pointers to its rows stay valid for the whole run.
std::span<const InternalFunction> internal_functions() { return rows; }

// Constant-time lookup by position, with no search. The pointer refers to the static table, so
// callers can keep it and must not free it.
const InternalFunction* internal_function_row(int id) {
    // Ids 0, -5 and 128 all end here with a null pointer, which callers have to test. Without the
    // check the subtraction below would index outside the array.
    if (id <= 0 || id > internal_function_max_id) return nullptr;
    // Id 113 reads rows[112], the row of "if".
    return &rows[id - 1];  // ids run from 1 in order
}
