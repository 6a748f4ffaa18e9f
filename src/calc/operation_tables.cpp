// calc/operation_tables.cpp — the 15 value domains and the 83 default operations. The
// operation numbers are fixed (the Base Calculator dispatches on them): a new operation goes
// at the end, with its handler appended to the dispatch table in the same position.
#include <cfloat>
#include <string_view>

#include "calc/operation.h"

namespace {
constexpr long double two_63 = 9223372036854775808.0L;
constexpr long double two_64_minus_1 = 18446744073709551615.0L;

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

constexpr std::uint8_t none = unused_domain;
constexpr const char* direct_indirect = "(b == 0 -> Direct Conversion, 1 -> Indirect Conversion)";
constexpr const char* shows_succession =
    "(b == 0 -> Shows Only that number, 1 -> Shows all the succession till it reaches Result)";
constexpr const char* increasing_sum = "(a != 0 -> Increasing Sum, 0 -> Reset Sum)";
constexpr const char* increasing_media = "(a != 0 -> Increasing Media, 0 -> Stop Media)";

// One row as written below: the shared descriptions are pointers, copied into the record.
struct Row {
    const char* name;
    const char* description;
    const char* identifiers[identifier_slots];
    std::uint8_t a;
    std::uint8_t b;
};

constexpr Row rows[] = {
    {"Exit from Program", "", {"exit"}, 3, none},
    {"Sum", "", {"+", "sum"}, 13, 13},
    {"Subtraction", "", {"-", "sub"}, 13, 13},
    {"Multiplication", "", {"*", "mul"}, 13, 13},
    {"Division", "", {"/", "div"}, 13, 13},
    {"Rest", "", {"%", "rest", "rst"}, 13, 13},
    {"Binary Sum", "", {"+b", "bsum"}, 3, 3},
    {"Binary Subtraction", "", {"-b", "bsub"}, 3, 3},
    {"Complement", "", {"~", "comp"}, 3, none},
    {"Exponentiation", "", {"^", "pow"}, 13, 13},
    {"Exponential", "", {"e", "exp"}, 13, none},
    {"2 Base Exponential", "", {"2", "2e", "exp"}, 13, none},
    {"N Root", "", {"root"}, 13, 13},
    {"Logarithm", "(a == 0 -> ln, 1 -> log)", {"log", "ln", "lg", "lgn"}, 0, 13},
    {"2 Base Logarithm", "", {"log2", "ln2", "lg2", "lgn2"}, 13, none},
    {"N Base Logarithm", "(b as N)", {"logn"}, 13, 13},
    {"Bit Counter", "", {"bcnt", "bitcounter", "bcounter", "bitcnt", "bcount"}, 5, none},
    {"Unsigned Bit Counter", "", {"ubcnt", "ubitcounter", "ubcounter", "ubitcnt", "ubcount"}, 9, none},
    {"Show Prog Version", "", {"vers", "vrs", "version", "vrsn"}, 13, none},
    {"Change Precision", "", {"prec"}, 8, none},
    {"Change Stabilizer Factor", "", {"sfact", "stabfact", "stbfct"}, 8, none},
    {"Change Random Seed", "", {"rseed", "rndseed", "randseed"}, 8, none},
    {"Change Fibonacci MMI", "", {"mmi_fibo", "mmifibo"}, 8, none},
    {"Change Factorial MMI", "", {"mmi_fact", "mmifact"}, 8, none},
    {"Transform Angles", "(a == 0 -> Degrees to Radiant, 1 -> Radiant to Degrees)", {"angles"}, 0, 13},
    {"Sin (Hyperbolic)", "(a == 0 -> sin, 1 -> sinh)", {"sin"}, 0, 13},
    {"Cos (Hyperbolic)", "(a == 0 -> cos, 1 -> cosh)", {"cos"}, 0, 13},
    {"Tan (Hyperbolic)", "(a == 0 -> tan, 1 -> tanh)", {"tan"}, 0, 13},
    {"Csc (Hyperbolic)", "(a == 0 -> csc, 1 -> csch)", {"csc"}, 0, 13},
    {"Sec (Hyperbolic)", "(a == 0 -> sec, 1 -> sech)", {"sec"}, 0, 13},
    {"Cot (Hyperbolic)", "(a == 0 -> cot, 1 -> coth)", {"cot"}, 0, 13},
    {"Asin (Hyperbolic)", "(a == 0 -> asin, 1 -> asinh)", {"asin"}, 0, 13},
    {"Acos (Hyperbolic)", "(a == 0 -> acos, 1 -> acosh)", {"acos"}, 0, 13},
    {"Atan (Hyperbolic)", "(a == 0 -> atan, 1 -> atanh)", {"atan"}, 0, 13},
    {"y/x atan2 in: ]-M_PI,M_PI]", "(a as y, b as x)", {"atan2"}, 13, 13},
    {"Acsc (Hyperbolic)", "(a == 0 -> acsc, 1 -> acsch)", {"acsc"}, 0, 13},
    {"Asec (Hyperbolic)", "(a == 0 -> asec, 1 -> asech)", {"asec"}, 0, 13},
    {"Acot (Hyperbolic)", "(a == 0 -> acot, 1 -> acoth)", {"acot"}, 0, 13},
    {"Greatest Common Divisor", "(GCD(a,b))", {"GCD", "MCD"}, 10, 10},
    {"Least Common Multiple", "(lcm(a,b))", {"lcm", "mcm"}, 10, 10},
    {"Approximation", "(a == 0 -> floor, 1 ceil)", {"approx"}, 0, 13},
    {"Geometric Succession Sum", "(a = (base > 1), n = exp)", {"gsum"}, 13, 10},
    {"Armonic Succession Sum", "(a = k -> sum = (1/k))", {"asum"}, 10, none},
    {"Generalized Armonic Succession Sum", "(a = (base > 0), n = exp)", {"gasum"}, 10, 10},
    {"Fibonacci Succession Sum", "", {"fsum"}, 10, none},
    {"Factorial Succession Sum", "", {"fasum"}, 10, none},
    {"Summation", increasing_sum, {"sum"}, 13, none},
    {"Productory", increasing_sum, {"product"}, 13, none},
    {"Media", "(b == 1 -> Increasing Media, 0 -> Stop Media)", {"media"}, 13, 0},
    {"Geometric Media", increasing_media, {"geomedia"}, 13, none},
    {"Armonic Media", increasing_media, {"armedia"}, 13, none},
    {"Power Media",
     "(b != 0 -> Increasing Media, Both Two's 0 -> Stop Media, b = Media Root != 0)",
     {"powmedia"}, 13, 13},
    {"Mid Value", increasing_media, {"cval"}, 13, none},
    {"Median", increasing_media, {"mediana"}, 13, none},
    {"Celsius - Fahrenheit", direct_indirect, {"celfah"}, 13, 0},
    {"Celsius - Kelvin", direct_indirect, {"celkel"}, 13, 0},
    {"Celsius - Rankine", direct_indirect, {"celrank"}, 13, 0},
    {"Celsius - Reaumur", direct_indirect, {"celrea"}, 13, 0},
    {"Celsius - Newton", direct_indirect, {"celnew"}, 13, 0},
    {"Celsius - Delisle", direct_indirect, {"celdel"}, 13, 0},
    {"Celsius - Romer", direct_indirect, {"celrom"}, 13, 0},
    {"Fahrenheit - Kelvin", direct_indirect, {"fahkel"}, 13, 0},
    {"Fahrenheit - Rankine", direct_indirect, {"fahrank"}, 13, 0},
    {"Fahrenheit - Reaumur", direct_indirect, {"fahrea"}, 13, 0},
    {"Reaumur - Rankine", direct_indirect, {"rearank"}, 13, 0},
    {"Conversione Unita' di Misura Velocita'", direct_indirect, {"speed"}, 13, 0},
    {"Somma Primi N Numeri", "", {"fnnsum"}, 10, none},
    {"Radice Quadrata", "", {"sqrt"}, 13, none},
    {"Radice Cubica", "", {"cbrt"}, 13, none},
    {"Factorial", shows_succession, {"!", "fact", "fct", "fattoriale", "factorial"}, 13, 0},
    {"Fibonacci Succession", shows_succession, {"\"", "fibo", "fib", "fibonacci"}, 13, 0},
    {"Permutations", "", {"perm"}, 10, 10},
    {"Combinations", "", {"comb"}, 10, 10},
    {"Pascal's Triangle", "", {"ptrn"}, 10, none},
    {"Roman Numbers Conversion", "", {"romn"}, 3, none},
    {"First N Prime Numbers", "", {"fpnum"}, 10, 10},
    {"N-th Prime Number", "", {"npnum"}, 10, none},
    {"Primorial", "", {"#", "primr"}, 10, none},
    {"First N Prime Number Sum", "", {"fpnsum"}, 10, none},
    {"Fibonaccial", "", {"fibnc"}, 10, none},
    {"Base Conversion", "(Switch a base: from 10 to b)", {"cbase"}, 10, 1},
    {"Random Matrix Generation", "(Generate an [aXb] Random Matrix)", {"randmat"}, 8, 8},
    {"Calculator Informations", "", {"?", "info"}, 13, none},
};
static_assert(std::size(rows) == operation_count);

constexpr bool fits(const char* text, std::size_t capacity) {
    return std::string_view(text).size() < capacity;
}

// Every text fits its field, no identifier is empty, used slots come first, and every domain
// index names a range (or marks an unused b).
constexpr bool rows_are_valid() {
    for (const Row& row : rows) {
        if (!fits(row.name, 100) || !fits(row.description, 100)) return false;
        if (row.a >= value_domain_count || (row.b >= value_domain_count && row.b != none))
            return false;
        bool ended = false;
        for (const char* id : row.identifiers) {
            if (!id) { ended = true; continue; }
            if (ended || !fits(id, identifier_capacity) || *id == '\0') return false;
        }
    }
    return true;
}
static_assert(rows_are_valid());

constexpr void copy_text(char* to, const char* from) {
    for (; *from; ++from) *to++ = *from;
}

constexpr std::array<Operation, operation_count> build_operations() {
    std::array<Operation, operation_count> table{};
    for (int i = 0; i < operation_count; ++i) {
        Operation& op = table[i];
        copy_text(op.name, rows[i].name);
        copy_text(op.description, rows[i].description);
        for (int s = 0; s < identifier_slots; ++s)
            if (rows[i].identifiers[s]) copy_text(op.identifiers[s], rows[i].identifiers[s]);
        op.domains = operand_domains(rows[i].a, rows[i].b);
    }
    return table;
}

constexpr std::array<Operation, operation_count> operation_rows = build_operations();
static_assert((operation_rows[op::sum].domains >> 9) == 0);
static_assert(operation_rows[op::exit].uses_b() == false && operation_rows[op::sum].uses_b());

}  // namespace

const std::array<ValueDomain, value_domain_count> value_domains = domain_rows;
const std::array<Operation, operation_count> default_operations = operation_rows;
