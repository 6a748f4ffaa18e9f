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

// Value arguments min … max and reference arguments min … max (-1: no bound; references 0 when
// not named), then either the implementation or the pure computation, checked when that runs in
// the errno bracket.
constexpr InternalFunction rows[] = {
    {.id = 1, .name = "exit", .min_args = 1, .max_args = 1, .impl = fn_exit},
    {.id = 2, .name = "tvsc_exit", .min_args = 0, .max_args = 0, .impl = fn_tvsc_exit},
    {.id = 3, .name = "abs", .min_args = 1, .max_args = 1, .pure = pure_abs},
    {.id = 4, .name = "mod", .min_args = 2, .max_args = 2, .pure = pure_mod, .checked = true},
    {.id = 5, .name = "ipart", .min_args = 1, .max_args = 1, .pure = pure_ipart, .checked = true},
    {.id = 6, .name = "fpart", .min_args = 1, .max_args = 1, .pure = pure_fpart, .checked = true},
    {.id = 7, .name = "min", .min_args = 1, .max_args = -1, .pure = pure_min},
    {.id = 8, .name = "max", .min_args = 1, .max_args = -1, .pure = pure_max},
    {.id = 9, .name = "bcnt", .min_args = 2, .max_args = 2, .impl = fn_bcnt},
    {.id = 10, .name = "vers", .min_args = 0, .max_args = 0, .pure = pure_vers},
    {.id = 11, .name = "prec", .min_args = 0, .max_args = 1, .impl = fn_prec},
    {.id = 12, .name = "sfact", .min_args = 0, .max_args = 1, .impl = fn_sfact},
    {.id = 13, .name = "rseed", .min_args = 0, .max_args = 1, .impl = fn_rseed},
    {.id = 14, .name = "mmi_fibo", .min_args = 0, .max_args = 1, .impl = fn_mmi_fibo},
    {.id = 15, .name = "mmi_fact", .min_args = 0, .max_args = 1, .impl = fn_mmi_fact},
    {.id = 16, .name = "bsum", .min_args = 2, .max_args = 2, .impl = fn_bsum},
    {.id = 17, .name = "bsub", .min_args = 2, .max_args = 2, .impl = fn_bsub},
    {.id = 18, .name = "comp", .min_args = 2, .max_args = 2, .impl = fn_comp},
    {.id = 19, .name = "pow", .min_args = 2, .max_args = 2, .pure = pure_pow, .checked = true},
    {.id = 20, .name = "sqrt", .min_args = 1, .max_args = 1, .pure = pure_sqrt, .checked = true},
    {.id = 21, .name = "cbrt", .min_args = 1, .max_args = 1, .pure = pure_cbrt, .checked = true},
    {.id = 22, .name = "root", .min_args = 2, .max_args = 2, .pure = pure_root, .checked = true},
    {.id = 23, .name = "sin", .min_args = 1, .max_args = 1, .pure = pure_sin, .checked = true},
    {.id = 24, .name = "sinh", .min_args = 1, .max_args = 1, .pure = pure_sinh, .checked = true},
    {.id = 25, .name = "csc", .min_args = 1, .max_args = 1, .pure = pure_csc, .checked = true},
    {.id = 26, .name = "csch", .min_args = 1, .max_args = 1, .pure = pure_csch, .checked = true},
    {.id = 27, .name = "asin", .min_args = 1, .max_args = 1, .pure = pure_asin, .checked = true},
    {.id = 28, .name = "asinh", .min_args = 1, .max_args = 1, .pure = pure_asinh, .checked = true},
    {.id = 29, .name = "acsc", .min_args = 1, .max_args = 1, .pure = pure_acsc, .checked = true},
    {.id = 30, .name = "acsch", .min_args = 1, .max_args = 1, .pure = pure_acsch, .checked = true},
    {.id = 31, .name = "cos", .min_args = 1, .max_args = 1, .pure = pure_cos, .checked = true},
    {.id = 32, .name = "cosh", .min_args = 1, .max_args = 1, .pure = pure_cosh, .checked = true},
    {.id = 33, .name = "sec", .min_args = 1, .max_args = 1, .pure = pure_sec, .checked = true},
    {.id = 34, .name = "sech", .min_args = 1, .max_args = 1, .pure = pure_sech, .checked = true},
    {.id = 35, .name = "acos", .min_args = 1, .max_args = 1, .pure = pure_acos, .checked = true},
    {.id = 36, .name = "acosh", .min_args = 1, .max_args = 1, .pure = pure_acosh, .checked = true},
    {.id = 37, .name = "asec", .min_args = 1, .max_args = 1, .pure = pure_asec, .checked = true},
    {.id = 38, .name = "asech", .min_args = 1, .max_args = 1, .pure = pure_asech, .checked = true},
    {.id = 39, .name = "tan", .min_args = 1, .max_args = 1, .pure = pure_tan, .checked = true},
    {.id = 40, .name = "tanh", .min_args = 1, .max_args = 1, .pure = pure_tanh, .checked = true},
    {.id = 41, .name = "cot", .min_args = 1, .max_args = 1, .pure = pure_cot, .checked = true},
    {.id = 42, .name = "coth", .min_args = 1, .max_args = 1, .pure = pure_coth, .checked = true},
    {.id = 43, .name = "atan", .min_args = 1, .max_args = 1, .pure = pure_atan, .checked = true},
    {.id = 44, .name = "atanh", .min_args = 1, .max_args = 1, .pure = pure_atanh, .checked = true},
    {.id = 45, .name = "acot", .min_args = 1, .max_args = 1, .pure = pure_acot, .checked = true},
    {.id = 46, .name = "acoth", .min_args = 1, .max_args = 1, .pure = pure_acoth, .checked = true},
    {.id = 47, .name = "atan2", .min_args = 2, .max_args = 2, .pure = pure_atan2, .checked = true},
    {.id = 48, .name = "det", .min_args = 1, .max_args = -1, .impl = fn_det},
    {.id = 49, .name = "norm", .min_args = 2, .max_args = -1, .impl = fn_norm},
    {.id = 50, .name = "trace", .min_args = 1, .max_args = -1, .impl = fn_trace},
    {.id = 51, .name = "rank", .min_args = 2, .max_args = -1, .impl = fn_rank},
    {.id = 52, .name = "illchk", .min_args = 1, .max_args = -1, .impl = fn_illchk},
    {.id = 53, .name = "sprod", .min_args = 1, .max_args = -1, .impl = fn_sprod},
    {.id = 54, .name = "log", .min_args = 1, .max_args = 1, .pure = pure_log, .checked = true},
    {.id = 55, .name = "log2", .min_args = 1, .max_args = 1, .pure = pure_log2, .checked = true},
    {.id = 56, .name = "pow10", .min_args = 1, .max_args = 1, .pure = pure_pow10, .checked = true},
    {.id = 57, .name = "ln", .min_args = 1, .max_args = 1, .pure = pure_ln, .checked = true},
    {.id = 58, .name = "exp", .min_args = 1, .max_args = 1, .pure = pure_exp, .checked = true},
    {.id = 59, .name = "exp2", .min_args = 1, .max_args = 1, .pure = pure_exp2, .checked = true},
    {.id = 60, .name = "logn", .min_args = 2, .max_args = 2, .impl = fn_logn},
    {.id = 61, .name = "ceil", .min_args = 1, .max_args = 1, .pure = pure_ceil},
    {.id = 62, .name = "floor", .min_args = 1, .max_args = 1, .pure = pure_floor},
    {.id = 63, .name = "sgeqs", .min_args = 3, .max_args = 3, .min_refs = 2, .max_refs = 2, .impl = fn_sgeqs},
    {.id = 64, .name = "csum", .min_args = 4, .max_args = 4, .min_refs = 2, .max_refs = 2, .impl = fn_csum},
    {.id = 65, .name = "cprod", .min_args = 4, .max_args = 4, .min_refs = 2, .max_refs = 2, .impl = fn_cprod},
    {.id = 66, .name = "rand", .min_args = 0, .max_args = 0, .min_refs = 1, .max_refs = 1, .impl = fn_rand},
    {.id = 67, .name = "random", .min_args = 2, .max_args = 2, .min_refs = 1, .max_refs = 1, .impl = fn_random},
    {.id = 68, .name = "randomize", .min_args = 0, .max_args = 0, .min_refs = 1, .max_refs = 1, .impl = fn_randomize},
    {.id = 69, .name = "deg", .min_args = 1, .max_args = 1, .pure = pure_deg},
    {.id = 70, .name = "rad", .min_args = 1, .max_args = 1, .pure = pure_rad},
    {.id = 71, .name = "recttopolr", .min_args = 2, .max_args = 2, .pure = pure_recttopolr, .checked = true},
    {.id = 72, .name = "recttopola", .min_args = 2, .max_args = 2, .pure = pure_recttopola, .checked = true},
    {.id = 73, .name = "poltorectx", .min_args = 2, .max_args = 2, .pure = pure_poltorectx, .checked = true},
    {.id = 74, .name = "poltorecty", .min_args = 2, .max_args = 2, .pure = pure_poltorecty, .checked = true},
    {.id = 75, .name = "cbase", .min_args = 3, .max_args = 3, .impl = fn_cbase},
    {.id = 76, .name = "npnum", .min_args = 1, .max_args = 1, .impl = fn_npnum},
    {.id = 77, .name = "primr", .min_args = 1, .max_args = 1, .impl = fn_primr},
    {.id = 78, .name = "fpnsum", .min_args = 1, .max_args = 1, .impl = fn_fpnsum},
    {.id = 79, .name = "fibnc", .min_args = 1, .max_args = 1, .impl = fn_fibnc},
    {.id = 80, .name = "lcm", .min_args = 2, .max_args = 2, .impl = fn_lcm},
    {.id = 81, .name = "GCD", .min_args = 2, .max_args = 2, .impl = fn_GCD},
    {.id = 82, .name = "fact", .min_args = 1, .max_args = 1, .impl = fn_fact},
    {.id = 83, .name = "fibo", .min_args = 1, .max_args = 1, .impl = fn_fibo},
    {.id = 84, .name = "perm", .min_args = 2, .max_args = 2, .impl = fn_perm},
    {.id = 85, .name = "comb", .min_args = 2, .max_args = 2, .impl = fn_comb},
    {.id = 86, .name = "gsum", .min_args = 2, .max_args = 2, .impl = fn_gsum},
    {.id = 87, .name = "asum", .min_args = 1, .max_args = 1, .impl = fn_asum},
    {.id = 88, .name = "gasum", .min_args = 2, .max_args = 2, .impl = fn_gasum},
    {.id = 89, .name = "fsum", .min_args = 1, .max_args = 1, .impl = fn_fsum},
    {.id = 90, .name = "fasum", .min_args = 1, .max_args = 1, .impl = fn_fasum},
    {.id = 91, .name = "fnnsum", .min_args = 1, .max_args = 1, .impl = fn_fnnsum},
    {.id = 92, .name = "sum", .min_args = 1, .max_args = -1, .pure = pure_sum},
    {.id = 93, .name = "product", .min_args = 1, .max_args = -1, .pure = pure_product},
    {.id = 94, .name = "media", .min_args = 1, .max_args = -1, .pure = pure_media},
    {.id = 95, .name = "geomedia", .min_args = 1, .max_args = -1, .pure = pure_geomedia},
    {.id = 96, .name = "armedia", .min_args = 1, .max_args = -1, .pure = pure_armedia},
    {.id = 97, .name = "powmedia", .min_args = 2, .max_args = -1, .impl = fn_powmedia},
    {.id = 98, .name = "cval", .min_args = 1, .max_args = -1, .pure = pure_cval},
    {.id = 99, .name = "mediana", .min_args = 1, .max_args = -1, .pure = pure_mediana},
    {.id = 100, .name = "celfah", .min_args = 2, .max_args = 2, .impl = fn_celfah},
    {.id = 101, .name = "celkel", .min_args = 2, .max_args = 2, .impl = fn_celkel},
    {.id = 102, .name = "celrank", .min_args = 2, .max_args = 2, .impl = fn_celrank},
    {.id = 103, .name = "celrea", .min_args = 2, .max_args = 2, .impl = fn_celrea},
    {.id = 104, .name = "celnew", .min_args = 2, .max_args = 2, .impl = fn_celnew},
    {.id = 105, .name = "celdel", .min_args = 2, .max_args = 2, .impl = fn_celdel},
    {.id = 106, .name = "celrom", .min_args = 2, .max_args = 2, .impl = fn_celrom},
    {.id = 107, .name = "fahkel", .min_args = 2, .max_args = 2, .impl = fn_fahkel},
    {.id = 108, .name = "fahrank", .min_args = 2, .max_args = 2, .impl = fn_fahrank},
    {.id = 109, .name = "fahrea", .min_args = 2, .max_args = 2, .impl = fn_fahrea},
    {.id = 110, .name = "rearank", .min_args = 2, .max_args = 2, .impl = fn_rearank},
    {.id = 111, .name = "speed", .min_args = 2, .max_args = 2, .impl = fn_speed},
    {.id = 112, .name = "day", .min_args = 3, .max_args = 3, .impl = fn_day},
    {.id = 113, .name = "if", .min_args = 3, .max_args = 3, .impl = fn_if},
    {.id = 114, .name = "select", .min_args = 3, .max_args = 4, .impl = fn_select},
    {.id = 115, .name = "equal", .min_args = 2, .max_args = 2, .pure = pure_equal, .comparison = Comparison::Equal},
    {.id = 116, .name = "above", .min_args = 2, .max_args = 2, .pure = pure_above, .comparison = Comparison::Above},
    {.id = 117, .name = "below", .min_args = 2, .max_args = 2, .pure = pure_below, .comparison = Comparison::Below},
    {.id = 118, .name = "avg", .min_args = 1, .max_args = -1, .pure = pure_avg},
    {.id = 119, .name = "clip", .min_args = 3, .max_args = 3, .pure = pure_clip},
    {.id = 120, .name = "clamp", .min_args = 3, .max_args = 3, .pure = pure_clamp, .checked = true},
    {.id = 121, .name = "pntchange", .min_args = 5, .max_args = 5, .pure = pure_pntchange},
    {.id = 122, .name = "poly", .min_args = 2, .max_args = -1, .impl = fn_poly},
    {.id = 123, .name = "and", .min_args = 2, .max_args = 2, .pure = pure_and},
    {.id = 124, .name = "or", .min_args = 2, .max_args = 2, .pure = pure_or},
    {.id = 125, .name = "not", .min_args = 1, .max_args = 1, .pure = pure_not},
    {.id = 126, .name = "for", .min_args = 4, .max_args = -1, .impl = fn_for},
    {.id = 127, .name = "many", .min_args = 1, .max_args = -1, .impl = fn_many},
};
// The array takes its length from its rows, so this is what ties the table to
// internal_function_count in the header: a row added or dropped without changing that constant
// stops the build. The header's internal_function_max_id is a separate constant with the same
// value, 127, and internal_function_row checks ids against that one, so the two have to move
// together. With the maximum alone raised to 128, id 128 would be let through to rows[127], one
// past the last row.
static_assert(std::size(rows) == internal_function_count);

// Proves that the row of an id sits at index id − 1. The name check on the control ids and
// internal_function_row both index that way without looking at the id they find, so a row out of
// place would run one function under another's id. A row inserted in the middle therefore means
// renumbering all rows after it: with two rows of id 50 in a row, the second meets an expected 51
// and the result is false.
constexpr bool ids_run_from_one_in_order() {
    int expected = 1;
    // The increment inside the comparison takes effect after the value is used, so the first row
    // is held against 1 and the last of 127 against 127. A gap, a repeated id or a swapped pair
    // ends the loop at the first row that differs: ids 1, 2, 4 stop at the third row, where 3 is
    // expected.
    for (const auto& row : rows)
        if (row.id != expected++) return false;
    return true;
}
// Together with the size check this fixes the last id as well: 127 rows counted up from 1 end at
// 127. The range in the message is plain text that nothing compares with the constants, so it has
// to be edited by hand when the table grows.
static_assert(ids_run_from_one_in_order(), "rows hold ids 1..127 in increasing order");

// Compares each pair of rows once, which is why the inner loop starts one past the outer index:
// 127 · 126 / 2 = 8001 comparisons, all made by the compiler and costing nothing at run time. The
// string_view on the left makes the comparison go by characters; two bare const char pointers
// would be compared by address. Case counts, so GCD and a lower-case gcd would pass as two names.
constexpr bool names_unique() {
    for (std::size_t i = 0; i < std::size(rows); ++i)
        for (std::size_t j = i + 1; j < std::size(rows); ++j)
            if (std::string_view(rows[i].name) == rows[j].name) return false;
    return true;
}
// register_internal_functions depends on this. It remembers the head of the list before adding its
// first row and has each name looked for among those older entries only, so two rows here with the
// same name would both be added without the clash being noticed there.
static_assert(names_unique(), "function names are unique");

// Indexing with id − 1 is sound because the order of the ids has been asserted above. Used in a
// static_assert, an id outside the table is a compile error rather than a stray read, since a
// constant expression may not index past an array.
constexpr bool named(int id, std::string_view name) { return rows[id - 1].name == name; }
// The header repeats these four ids by hand for the code that runs control functions with jumps,
// and this keeps the copies in step with the table. If a new row were put in before id 113 and the
// later ones renumbered, "if" would move to 114, rows[112] would hold another name and the build
// would stop until the constants followed. Without it, the jumps meant for "if" would be applied
// to whatever function had taken its id.
static_assert(named(if_function_id, "if") && named(select_function_id, "select") &&
              named(for_function_id, "for") && named(many_function_id, "many"));

// A comparison runs as an operator over two values, outside the errno bracket. (Function
// addresses are left out: sanitizer builds cannot compare them at compile time.)
constexpr bool comparisons_are_plain_pairs() {
    // Rows without a comparison pass at once, so in practice this looks at equal, above and below.
    // Each condition rules out something an operator over two ready values cannot honour: an
    // implementation evaluates its arguments itself from the call frame, a checked row needs errno
    // cleared and tested around it, and other argument bounds would leave an operand missing or
    // spare. Marking equal as checked, for instance, makes the result false.
    for (const auto& row : rows)
        if (row.comparison != Comparison::None &&
            (row.impl || row.checked || row.min_args != 2 || row.max_args != 2))
            return false;
    return true;
}
// Only the shape of the row is proved here. Whether the pure function and the Comparison value of
// a row mean the same test is not, so those two fields have to be changed as a pair: a call and an
// inlined operator must give the same answer.
static_assert(comparisons_are_plain_pairs());

}  // namespace

// Each routine is the C library's that the row's pure computation calls (with degree mode off
// for an angle), so it gives the same bits and sets errno alike.
constexpr UnaryRoutine unary_routines[] = {
    {.pure = pure_sin, .routine = ::sin, .takes_angle = true},
    {.pure = pure_cos, .routine = ::cos, .takes_angle = true},
    {.pure = pure_tan, .routine = ::tan, .takes_angle = true},
    {.pure = pure_sinh, .routine = ::sinh, .takes_angle = true},
    {.pure = pure_cosh, .routine = ::cosh, .takes_angle = true},
    {.pure = pure_tanh, .routine = ::tanh, .takes_angle = true},
    {.pure = pure_sqrt, .routine = ::sqrt, .takes_angle = false},
    {.pure = pure_cbrt, .routine = ::cbrt, .takes_angle = false},
    {.pure = pure_exp, .routine = ::exp, .takes_angle = false},
    {.pure = pure_exp2, .routine = ::exp2, .takes_angle = false},
    {.pure = pure_ln, .routine = ::log, .takes_angle = false},
    {.pure = pure_log, .routine = ::log10, .takes_angle = false},
    {.pure = pure_log2, .routine = ::log2, .takes_angle = false},
    {.pure = pure_ceil, .routine = ::ceil, .takes_angle = false},
    {.pure = pure_floor, .routine = ::floor, .takes_angle = false},
};

// The key is the address of the pure function, not an id or a name, so a caller holding a table
// row passes its pure field. The entry found is static data and stays valid for the whole run. A
// caller must look at takes_angle before using the routine: in degree mode pure_sin converts an
// argument of 90 to about 1.5708 first, while the bare routine would take 90 as radians.
const UnaryRoutine* unary_routine(PureCompute pure) {
    // A linear search over fifteen entries, each with a different pure function, so at most one
    // can match. Names mislead here: pure_ln is paired with the library's log and pure_log with
    // log10. A null argument, as from a row that has an implementation instead, matches nothing.
    for (const UnaryRoutine& row : unary_routines)
        if (row.pure == pure) return &row;
    // Null is an ordinary answer, not an error: it is what pure_csc or pure_asin get, having no
    // entry above. Such a row can still be computed through its pure function.
    return nullptr;
}

// The span views the static table without copying it and takes its length from the array, so it
// remains valid for the life of the program. Registration walks it from front to back, which makes
// the order of the rows the order in which functions are added.
std::span<const InternalFunction> internal_functions() { return rows; }

// Found by position in constant time, with no search: id 113 gives rows[112], the row of "if".
// Callers have to expect null; call_internal_function turns it into Malformed.
const InternalFunction* internal_function_row(int id) {
    // Both ends are tested before the subtraction, because id 0 would otherwise read before the
    // first row and 128 past the last. The id is signed, so the first test also turns away
    // negative values.
    if (id <= 0 || id > internal_function_max_id) return nullptr;
    return &rows[id - 1];  // ids run from 1 in order
}
