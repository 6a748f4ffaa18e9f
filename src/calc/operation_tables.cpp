// calc/operation_tables.cpp — the 15 value domains and the 83 default operations. The
// operation numbers are fixed (the Base Calculator dispatches on them): a new operation goes
// at the end, with its handler appended to the dispatch table in the same position.
#include <cfloat>
#include <string_view>

#include "calc/operation.h"

namespace {
// Builds, at compile time, the ranges of the operand domains and the table of default operations.
// Each operation is written as a Row of pointers; rows_are_valid checks the rows, and
// build_operations copies their texts and domains into Operation records. The results are
// published as value_domains, default_operations and working_operations. Only the last is
// writable: operation_table() hands it out and restore_operation_table() overwrites it from the
// defaults. Position carries meaning in both tables, which are indexed by domain index and by
// operation number.
constexpr long double two_63 = 9223372036854775808.0L;
// This value needs 64 significant bits. A 53-bit double would round it up to 2^64, one past the
// largest unsigned 64-bit integer, which is why the bounds are long double.
constexpr long double two_64_minus_1 = 18446744073709551615.0L;

// A row's position is its domain index, so equal ranges (3 and 5, 7 and 11, 8 and 10) cannot be
// merged without shifting the rows after them. The floating-point rows must stay last: passes()
// accepts NaN for every index from Single upwards.
constexpr std::array<ValueDomain, value_domain_count> domain_rows = {{
    {0, 1},                               // 0 a selector or flag
    {0, 255},                             // 1 unsigned 8-bit
    {127, 127},                           // 2 (used by no default operation)
    {-2147483648.0L, 2147483647.0L},      // 3 signed 32-bit
    {-32768, 32767},                      // 4 signed 16-bit
    {-2147483648.0L, 2147483647.0L},      // 5 signed 32-bit
    {-two_63, two_63 - 1},                // 6 signed 64-bit
    {0, two_64_minus_1},                  // 7 unsigned 64-bit
    {0, 4294967295.0L},                   // 8 unsigned 32-bit
    {0, 65535},                           // 9 unsigned 16-bit
    {0, 4294967295.0L},                   // 10 unsigned 32-bit
    {0, two_64_minus_1},                  // 11 unsigned 64-bit
    {-FLT_MAX, FLT_MAX},                  // 12 single precision
    {-DBL_MAX, DBL_MAX},                  // 13 double precision
    {-LDBL_MAX, LDBL_MAX},                // 14 extended precision
}};

constexpr const char* direct_indirect = "(b == 0 -> Direct Conversion, 1 -> Indirect Conversion)";
// At 88 characters this is close to the limit of 99 that rows_are_valid allows for a description.
constexpr const char* shows_succession =
    "(b == 0 -> Shows Only that number, 1 -> Shows all the succession till it reaches Result)";
constexpr const char* increasing_sum = "(a != 0 -> Increasing Sum, 0 -> Reset Sum)";
// Shared by four rows, so an edit here changes the description of each of them.
constexpr const char* increasing_media = "(a != 0 -> Increasing Media, 0 -> Stop Media)";

// One row as written below: the shared descriptions are pointers, copied into the record;
// a and b are the operands' domains (Unused: b is not read).
using enum Domain;

// Identifiers left out of a row's braces become null pointers, which is how the functions below
// recognise an unused slot.
struct Row {
    const char* name;
    const char* description;
    const char* identifiers[identifier_slots];
    Domain a;
    Domain b;
};

// The row's position is the operation number: "exit" is 0 and "sum" is 1. Identifiers may repeat
// between rows, and find_operation then returns the lower number: "exp" stands in rows 10 and 11
// and gives operation 10, slot 1. Moving a row can therefore change both the dispatch and what a
// typed identifier means.
constexpr Row rows[] = {
    {"Exit from Program", "", {"exit"}, Signed32, Unused},
    {"Sum", "", {"+", "sum"}, Double, Double},
    {"Subtraction", "", {"-", "sub"}, Double, Double},
    {"Multiplication", "", {"*", "mul"}, Double, Double},
    {"Division", "", {"/", "div"}, Double, Double},
    {"Rest", "", {"%", "rest", "rst"}, Double, Double},
    {"Binary Sum", "", {"+b", "bsum"}, Signed32, Signed32},
    {"Binary Subtraction", "", {"-b", "bsub"}, Signed32, Signed32},
    {"Complement", "", {"~", "comp"}, Signed32, Unused},
    {"Exponentiation", "", {"^", "pow"}, Double, Double},
    {"Exponential", "", {"e", "exp"}, Double, Unused},
    {"2 Base Exponential", "", {"2", "2e", "exp"}, Double, Unused},
    {"N Root", "", {"root"}, Double, Double},
    {"Logarithm", "(a == 0 -> ln, 1 -> log)", {"log", "ln", "lg", "lgn"}, Flag, Double},
    {"2 Base Logarithm", "", {"log2", "ln2", "lg2", "lgn2"}, Double, Unused},
    {"N Base Logarithm", "(b as N)", {"logn"}, Double, Double},
    {"Bit Counter", "", {"bcnt", "bitcounter", "bcounter", "bitcnt", "bcount"}, Signed32Long, Unused},
    {"Unsigned Bit Counter", "", {"ubcnt", "ubitcounter", "ubcounter", "ubitcnt", "ubcount"}, Unsigned16, Unused},
    {"Show Prog Version", "", {"vers", "vrs", "version", "vrsn"}, Double, Unused},
    {"Change Precision", "", {"prec"}, Unsigned32, Unused},
    {"Change Stabilizer Factor", "", {"sfact", "stabfact", "stbfct"}, Unsigned32, Unused},
    {"Change Random Seed", "", {"rseed", "rndseed", "randseed"}, Unsigned32, Unused},
    {"Change Fibonacci MMI", "", {"mmi_fibo", "mmifibo"}, Unsigned32, Unused},
    {"Change Factorial MMI", "", {"mmi_fact", "mmifact"}, Unsigned32, Unused},
    {"Transform Angles", "(a == 0 -> Degrees to Radiant, 1 -> Radiant to Degrees)", {"angles"}, Flag, Double},
    {"Sin (Hyperbolic)", "(a == 0 -> sin, 1 -> sinh)", {"sin"}, Flag, Double},
    {"Cos (Hyperbolic)", "(a == 0 -> cos, 1 -> cosh)", {"cos"}, Flag, Double},
    {"Tan (Hyperbolic)", "(a == 0 -> tan, 1 -> tanh)", {"tan"}, Flag, Double},
    {"Csc (Hyperbolic)", "(a == 0 -> csc, 1 -> csch)", {"csc"}, Flag, Double},
    {"Sec (Hyperbolic)", "(a == 0 -> sec, 1 -> sech)", {"sec"}, Flag, Double},
    {"Cot (Hyperbolic)", "(a == 0 -> cot, 1 -> coth)", {"cot"}, Flag, Double},
    {"Asin (Hyperbolic)", "(a == 0 -> asin, 1 -> asinh)", {"asin"}, Flag, Double},
    {"Acos (Hyperbolic)", "(a == 0 -> acos, 1 -> acosh)", {"acos"}, Flag, Double},
    {"Atan (Hyperbolic)", "(a == 0 -> atan, 1 -> atanh)", {"atan"}, Flag, Double},
    {"y/x atan2 in: ]-M_PI,M_PI]", "(a as y, b as x)", {"atan2"}, Double, Double},
    {"Acsc (Hyperbolic)", "(a == 0 -> acsc, 1 -> acsch)", {"acsc"}, Flag, Double},
    {"Asec (Hyperbolic)", "(a == 0 -> asec, 1 -> asech)", {"asec"}, Flag, Double},
    {"Acot (Hyperbolic)", "(a == 0 -> acot, 1 -> acoth)", {"acot"}, Flag, Double},
    {"Greatest Common Divisor", "(GCD(a,b))", {"GCD", "MCD"}, Unsigned32Long, Unsigned32Long},
    {"Least Common Multiple", "(lcm(a,b))", {"lcm", "mcm"}, Unsigned32Long, Unsigned32Long},
    {"Approximation", "(a == 0 -> floor, 1 ceil)", {"approx"}, Flag, Double},
    {"Geometric Succession Sum", "(a = (base > 1), n = exp)", {"gsum"}, Double, Unsigned32Long},
    {"Armonic Succession Sum", "(a = k -> sum = (1/k))", {"asum"}, Unsigned32Long, Unused},
    {"Generalized Armonic Succession Sum", "(a = (base > 0), n = exp)", {"gasum"}, Unsigned32Long, Unsigned32Long},
    {"Fibonacci Succession Sum", "", {"fsum"}, Unsigned32Long, Unused},
    {"Factorial Succession Sum", "", {"fasum"}, Unsigned32Long, Unused},
    {"Summation", increasing_sum, {"sum"}, Double, Unused},
    {"Productory", increasing_sum, {"product"}, Double, Unused},
    {"Media", "(b == 1 -> Increasing Media, 0 -> Stop Media)", {"media"}, Double, Flag},
    {"Geometric Media", increasing_media, {"geomedia"}, Double, Unused},
    {"Armonic Media", increasing_media, {"armedia"}, Double, Unused},
    {"Power Media",
     "(b != 0 -> Increasing Media, Both Two's 0 -> Stop Media, b = Media Root != 0)",
     {"powmedia"}, Double, Double},
    {"Mid Value", increasing_media, {"cval"}, Double, Unused},
    {"Median", increasing_media, {"mediana"}, Double, Unused},
    {"Celsius - Fahrenheit", direct_indirect, {"celfah"}, Double, Flag},
    {"Celsius - Kelvin", direct_indirect, {"celkel"}, Double, Flag},
    {"Celsius - Rankine", direct_indirect, {"celrank"}, Double, Flag},
    {"Celsius - Reaumur", direct_indirect, {"celrea"}, Double, Flag},
    {"Celsius - Newton", direct_indirect, {"celnew"}, Double, Flag},
    {"Celsius - Delisle", direct_indirect, {"celdel"}, Double, Flag},
    {"Celsius - Romer", direct_indirect, {"celrom"}, Double, Flag},
    {"Fahrenheit - Kelvin", direct_indirect, {"fahkel"}, Double, Flag},
    {"Fahrenheit - Rankine", direct_indirect, {"fahrank"}, Double, Flag},
    {"Fahrenheit - Reaumur", direct_indirect, {"fahrea"}, Double, Flag},
    {"Reaumur - Rankine", direct_indirect, {"rearank"}, Double, Flag},
    {"Conversione Unita' di Misura Velocita'", direct_indirect, {"speed"}, Double, Flag},
    {"Somma Primi N Numeri", "", {"fnnsum"}, Unsigned32Long, Unused},
    {"Radice Quadrata", "", {"sqrt"}, Double, Unused},
    {"Radice Cubica", "", {"cbrt"}, Double, Unused},
    {"Factorial", shows_succession, {"!", "fact", "fct", "fattoriale", "factorial"}, Double, Flag},
    {"Fibonacci Succession", shows_succession, {"\"", "fibo", "fib", "fibonacci"}, Double, Flag},
    {"Permutations", "", {"perm"}, Unsigned32Long, Unsigned32Long},
    {"Combinations", "", {"comb"}, Unsigned32Long, Unsigned32Long},
    {"Pascal's Triangle", "", {"ptrn"}, Unsigned32Long, Unused},
    {"Roman Numbers Conversion", "", {"romn"}, Signed32, Unused},
    {"First N Prime Numbers", "", {"fpnum"}, Unsigned32Long, Unsigned32Long},
    {"N-th Prime Number", "", {"npnum"}, Unsigned32Long, Unused},
    {"Primorial", "", {"#", "primr"}, Unsigned32Long, Unused},
    {"First N Prime Number Sum", "", {"fpnsum"}, Unsigned32Long, Unused},
    {"Fibonaccial", "", {"fibnc"}, Unsigned32Long, Unused},
    {"Base Conversion", "(Switch a base: from 10 to b)", {"cbase"}, Unsigned32Long, Unsigned8},
    {"Random Matrix Generation", "(Generate an [aXb] Random Matrix)", {"randmat"}, Unsigned32, Unsigned32},
    {"Calculator Informations", "", {"?", "info"}, Double, Unused},
};
// Catches a row added or removed without changing operation_count; two swapped rows would still
// pass.
static_assert(std::size(rows) == operation_count);

// Strictly less, because the terminating zero needs a place too: a capacity of 100 admits 99
// characters.
constexpr bool fits(const char* text, std::size_t capacity) {
    return std::string_view(text).size() < capacity;
}

// Every text fits its field, no identifier is empty, used slots come first, and every domain
// index names a range (or marks an unused b).
constexpr bool rows_are_valid() {
    for (const Row& row : rows) {
        if (!fits(row.name, 100) || !fits(row.description, 100)) return false;
        // Only b may be Unused. The domain of a must name a range, because operands_in_range reads
        // it for every operation and operand_range falls back on it when b is not read.
        if (domain_index(row.a) >= value_domain_count ||
            (domain_index(row.b) >= value_domain_count && row.b != Domain::Unused))
            return false;
        // Set at the first null slot; a text found after that fails the row. One text followed by
        // four nulls passes, while text, null, text does not.
        bool ended = false;
        for (const char* id : row.identifiers) {
            if (!id) { ended = true; continue; }
            // Null was handled on the line before, so fits() and *id get a real string here. An
            // empty identifier is refused because in the finished record it would look the same as
            // an unused slot.
            if (ended || !fits(id, identifier_capacity) || *id == '\0') return false;
        }
    }
    return true;
}
static_assert(rows_are_valid());

// Writes neither a terminator nor a length check. It relies on a destination already filled with
// zeros and on rows_are_valid having proved that the text fits.
constexpr void copy_text(char* to, const char* from) {
    for (; *from; ++from) *to++ = *from;
}

constexpr std::array<Operation, operation_count> build_operations() {
    // The empty braces supply the zeros that end each copied text and leave unused identifier
    // slots as empty strings.
    std::array<Operation, operation_count> table{};
    for (int i = 0; i < operation_count; ++i) {
        Operation& op = table[i];
        copy_text(op.name, rows[i].name);
        copy_text(op.description, rows[i].description);
        // The null test is needed because copy_text dereferences its source at once.
        for (int s = 0; s < identifier_slots; ++s)
            if (rows[i].identifiers[s]) copy_text(op.identifiers[s], rows[i].identifiers[s]);
        // Both domains go into this one packed value; the row's a and b are stored nowhere else in
        // the record.
        op.domains = operand_domains(rows[i].a, rows[i].b);
    }
    return table;
}

constexpr std::array<Operation, operation_count> operation_rows = build_operations();
static_assert((operation_rows[op::sum].domains >> 9) == 0);
// Checks the packing on one row of each kind: exit has an Unused b, sum reads a Double b.
static_assert(operation_rows[op::exit].uses_b() == false && operation_rows[op::sum].uses_b());

}  // namespace

// Initialised from a compile-time constant, so the ranges are in place before any dynamic
// initialisation in the program runs.
const std::array<ValueDomain, value_domain_count> value_domains = domain_rows;
const std::array<Operation, operation_count> default_operations = operation_rows;
// Starts equal to default_operations, which is why restore_operation_table may return without
// copying until operation_table() has been called.
std::array<Operation, operation_count> working_operations = operation_rows;
