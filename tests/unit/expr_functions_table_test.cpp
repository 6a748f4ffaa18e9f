// The 127 internal functions, one or more rows each: the value of a typical call, and the
// calls that fail or store nothing (an argument the function cannot take, too few matrix
// elements, a branch never evaluated). Every row runs walked and as flat segments.
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "numlib/memoizer.h"
#include "expr_test_support.h"
#include "platform/console.h"
#include "shell/shell_state.h"

namespace {

// Checks the internal functions through one table of small programs, each with the code and the
// value it must give. The main test runs the table once per evaluation mode, with a new variable
// list for each row, so rows do not see each other's variables. Other tests check the engine's own
// function rows, compare their names with the names called in the table, and try calls that must
// fail while parsing. A new engine function therefore needs a row here before the suite passes.
constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
// Infinity equals itself under ==, so these rows need no special comparison, but the sign counts:
// log(0) must give -inf and exp(1000) +inf.
constexpr double inf = std::numeric_limits<double>::infinity();
// Each call runs as the statement after "-7777;": a call that stores nothing leaves that.
constexpr double nothing = -7777.0;
// The code and the stored value are independent. mod(1, 0) reports math and still stores a NaN,
// while logn(8, 1) reports math and leaves the -7777 in place, so a row has to state both.
constexpr EngineError ok = EngineError::Ok, math = EngineError::MathDomainError;

// One row of the table. The setup and the call are run as two separate programs over one variable
// list, and the code and value describe the second.
struct FunctionCase {
    // Written without its closing semicolon, which the runner adds. An empty string means there is
    // no setup.
    const char* setup;  // evaluated first, over the same variables
    // Written with its own semicolon, because it is appended unchanged after the "-7777; " prefix.
    const char* text;
    // The code of the evaluation. Parsing must succeed for each row, so parse errors belong in the
    // refusal test at the end.
    EngineError code;
    double value;       // NaN: expect a NaN
};

// geomedia(-1, 1) supplies a NaN without raising an error, which sqrt(-1) would do. Some values
// worked out: norm(0, 2, 1, -2, 3, 4) is the larger column sum, 2 + 4 = 6, and with flag 1 the
// larger row sum, 3 + 4 = 7. clip stops at the limit but clamp wraps by the width, so clamp(5, 0,
// 3) is 5 - 3 = 2. cbase(255, 10, 16) has the digits 15 and 15, combined as 15 * 10 + 15 = 165.
// npnum counts primes from 3, so npnum(4) is 11.
constexpr FunctionCase cases[] = {
    // program control and settings (exit itself ends the program: see the effects tests)
    {"", "exit(geomedia(-1, 1));", math, nan_value},
    {"", "exit(2147483648);", math, 2147483648.0},
    {"", "tvsc_exit();", ok, nothing},
    {"", "vers();", ok, 5},
    {"", "prec();", ok, 2},
    {"", "prec(20);", ok, 20},
    {"", "prec(3.9);", ok, 3.9},
    {"", "prec(1/0);", EngineError::DivisionByZero, nothing},
    {"", "mmi_fact(many(7, 1/0));", EngineError::DivisionByZero, nothing},  // a partial value is undone
    {"", "rseed(fact(2^64));", math, nothing},
    {"", "sfact(30);", ok, 30},
    {"", "sfact();", ok, 10},
    {"", "rseed(40000);", ok, 40000},
    {"", "mmi_fibo();", ok, 25},
    {"", "mmi_fact(41);", ok, 41},
    // arithmetic, powers and logarithms
    {"", "abs(-2.5);", ok, 2.5},
    {"", "mod(-7, 3);", ok, -1},
    {"", "mod(1, 0);", math, nan_value},
    {"", "ipart(-2.5);", ok, -2},
    {"", "fpart(-2.5);", ok, -0.5},
    {"", "min(2);", ok, 2},
    {"", "min(4, -1, 3);", ok, -1},
    {"", "max(3, 7, 7, 1);", ok, 7},
    {"", "max(1, geomedia(-1, 1));", ok, 1},  // a NaN after the first is ignored
    {"", "max(1, 1/0);", EngineError::DivisionByZero, nothing},
    {"", "bcnt(255, 0);", ok, 8},
    {"", "bcnt(255, 1);", ok, 8},
    {"", "bcnt(-1, 0);", ok, 32},
    {"", "bcnt(4294967297, 1);", ok, 1},  // the low 32 bits of the 64-bit value
    {"", "bcnt(2147483648, 0);", math, nothing},
    {"", "bsum(5, 3);", ok, 101},
    {"", "bsum(2147483648, 1);", math, nothing},
    {"", "bsub(3, 5);", ok, 11},
    {"", "comp(0, 0);", ok, -1},
    {"", "comp(5, 1);", ok, 1.1111111111111112e+31},
    {"", "comp(2^63, 0);", math, nothing},
    {"", "pow(2, 10);", ok, 1024},
    {"", "pow(-8, 1/3);", math, nan_value},
    {"", "sqrt(16);", ok, 4},
    {"", "sqrt(-1);", math, nan_value},
    {"", "cbrt(-8);", ok, -2},
    {"", "root(27, 3);", ok, 3},
    {"", "log(1000);", ok, 3},
    {"", "log(0);", math, -inf},
    {"", "log2(8);", ok, 3},
    {"", "pow10(3);", ok, 1000},
    {"", "ln(M_E);", ok, 1},
    {"", "exp(0);", ok, 1},
    {"", "exp(1000);", math, inf},
    {"", "exp2(10);", ok, 1024},
    {"", "logn(8, 2);", ok, 3},
    {"", "logn(8, 1);", math, nothing},
    {"", "logn(0, 2);", math, nothing},
    {"", "logn(8, -2);", math, nothing},
    {"", "ceil(1.2);", ok, 2},
    {"", "floor(-1.2);", ok, -2},
    // circular and hyperbolic functions (degree mode: see the effects tests)
    {"", "sin(M_PI_2);", ok, 1},
    {"", "sinh(0);", ok, 0},
    {"", "csc(M_PI_2);", ok, 1},
    {"", "csch(1);", ok, 0.8509181282393216},
    {"", "asin(1);", ok, 1.5707963267948966},
    {"", "asin(2);", math, nan_value},
    {"", "asinh(1);", ok, 0.881373587019543},
    {"", "acsc(1);", ok, 1.5707963267948966},
    {"", "acsch(1);", ok, 0.881373587019543},
    {"", "cos(0);", ok, 1},
    {"", "cosh(0);", ok, 1},
    {"", "sec(0);", ok, 1},
    {"", "sech(0);", ok, 1},
    {"", "acos(1);", ok, 0},
    {"", "acosh(2);", ok, 1.3169578969248166},
    {"", "acosh(0.5);", math, nan_value},
    {"", "asec(1);", ok, 0},
    {"", "asech(0.5);", ok, 1.3169578969248166},
    {"", "tan(0);", ok, 0},
    {"", "tanh(1);", ok, 0.7615941559557649},
    {"", "cot(M_PI_4);", ok, 1.0000000000000002},
    {"", "coth(0);", ok, inf},
    {"", "atan(1);", ok, 0.7853981633974483},
    {"", "atanh(0.5);", ok, 0.5493061443340548},
    {"", "atanh(1);", math, inf},
    {"", "acot(2);", ok, 0.4636476090008061},
    {"", "acoth(2);", ok, 0.5493061443340548},
    {"", "atan2(1, -1);", ok, 2.356194490192345},
    {"", "deg(M_PI);", ok, 180},
    {"", "rad(180);", ok, 3.141592653589793},
    {"", "recttopolr(3, 4);", ok, 5},
    {"", "recttopola(1, 1);", ok, 0.7853981633974483},
    {"", "recttopola(0, -1);", ok, 4.71238898038469},  // 3π/2, not 2π
    {"", "poltorectx(2, 0);", ok, 2},
    {"", "poltorecty(2, M_PI_2);", ok, 2},
    // matrices
    {"", "det(2, 1, 2, 3, 4);", ok, -2},
    {"", "det(1, 5, 1/0);", ok, 5},  // elements beyond the count are not evaluated
    {"", "det(3, 2, 0, 0, 0, 3, 0, 0, 0, 4);", ok, 24},
    {"", "det(4, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);", ok, -1},  // rows exchanged
    {"", "det(2, 1, 2, 3);", ok, nothing},
    {"", "det(0);", ok, nothing},
    {"", "det(-1, 5);", ok, nothing},
    {"", "det(256, 1);", ok, nothing},  // a 16-bit count would wrap to 0
    {"", "det(2, 1, 2, 1/0, 4);", EngineError::DivisionByZero, nothing},
    {"", "norm(0, 2, 1, -2, 3, 4);", ok, 6},
    {"", "norm(1, 2, 1, -2, 3, 4);", ok, 7},
    {"", "norm(256, 2, 1, -2, 3, 4);", ok, 6},  // the flag is the low byte
    {"", "norm(1, 2, 1);", ok, nothing},
    {"", "trace(2, 1, 2, 3, 4);", ok, 5},
    {"", "rank(2, 3, 1, 2, 3, 2, 4, 6);", ok, 1},
    {"", "rank(2, 2, 1, 0, 0, 1);", ok, 2},
    {"", "rank(0, 2, 1);", ok, nothing},
    {"", "illchk(2, 1, 0, 0, 1);", ok, 2.0000000000000004},
    {"", "illchk(2, 1, 2, 2, 4);", ok, nothing},  // singular
    {"", "illchk(2, 0, 1, 1, 0);", ok, 2.0000000000000004},  // rows exchanged
    {"", "sprod(2, 1, 2, 3, 4);", ok, 11},
    {"", "sprod(2, 1, 2, 3);", ok, nothing},
    {"", "sprod(0);", ok, nothing},
    {"", "sprod(2, 1, 2, 3, 1/0);", EngineError::DivisionByZero, 3},  // the partial sum stays
    // equations, complex numbers and random numbers
    {"", "sgeqs(1, -3, 2, &a, &b);", ok, 2},
    {"", "sgeqs(1, 0, 1, &a, &b);", ok, nothing},  // imaginary roots
    {"", "sgeqs(0, 0, 1, &a, &b);", ok, nothing},
    {"", "sgeqs(1/0, -3, 2, &a, &b);", EngineError::DivisionByZero, nothing},
    {"", "sgeqs(1, 1/0, 2, &a, &b);", EngineError::DivisionByZero, nothing},
    {"", "csum(1, 2, 3, 4, &re, &im);", ok, 6},
    {"", "csum(1/0, 2, 3, 4, &re, &im);", EngineError::DivisionByZero, nothing},
    {"", "cprod(fact(2^64), 2, 3, 4, &re, &im);", math, nothing},
    {"", "csum(1, 2, 3, 1/0, &re, &im);", EngineError::DivisionByZero, nothing},
    {"", "cprod(1, 2, 3, 4, &re, &im);", ok, 10},
    {"", "rand(&s);", ok, 38.0 / 32768.0},
    {"s = 2^40", "rand(&s);", math, nothing},
    {"", "random(1, 3, &s);", ok, 1.0023194067201757},
    {"", "randomize(&s);", ok, nothing},
    // number library
    {"", "cbase(10, 10, 2);", ok, 1010},
    {"", "cbase(255, 10, 16);", ok, 165},
    {"", "cbase(-5, 10, 2);", ok, 0},
    {"", "cbase(10, 10, 1);", math, nothing},
    {"", "cbase(10, 10, 256);", math, nothing},
    {"", "cbase(2^63, 10, 2);", math, nothing},
    {"", "npnum(1);", ok, 3},
    {"", "npnum(4);", ok, 11},
    {"", "npnum(0.5);", math, nothing},
    {"", "primr(3);", ok, 105},
    {"", "primr(0);", ok, 0},
    {"", "fpnsum(3);", ok, 15},
    {"", "fibnc(4);", ok, 6},
    {"", "fibnc(2^64);", math, nothing},
    {"", "lcm(4, 6);", ok, 12},
    {"", "lcm(0, 6);", math, nothing},
    {"", "lcm(-4, 6);", math, nothing},
    {"", "lcm(2^63, 3);", math, nothing},  // beyond 64 bits
    {"", "GCD(12, 18);", ok, 6},
    {"", "GCD(12, 0);", math, nothing},
    {"", "fact(5);", ok, 120},
    {"", "fact(20);", ok, 2432902008176640000.0},
    {"", "fact(-1);", ok, 0},
    {"", "fact(2^64);", math, nothing},
    {"", "fact(geomedia(-1, 1));", math, nothing},
    {"", "fibo(10);", ok, 55},
    {"", "perm(5, 2);", ok, 20},
    {"", "comb(5, 2);", ok, 10},
    {"", "fact(25);", ok, 1.5511210043330986e25},  // past 64 bits: rounded, not wrapped
    {"", "fact(171);", math, inf},                  // past the double range
    {"", "fibo(94);", ok, 1.974027421986822e19},
    {"", "fibo(1477);", math, inf},
    {"", "comb(30, 15);", ok, 155117520},          // exact although 30! is not
    {"", "perm(21, 1);", ok, 21},
    {"", "comb(2000, 1000);", math, inf},
    {"", "fasum(172);", math, inf},
    {"", "fsum(2^40);", math, inf},
    {"", "fnnsum(2^32);", ok, 9223372039002259456.0},
    {"", "gsum(0.5, 2);", ok, 1.75},
    {"", "gsum(1, 3);", math, nothing},
    {"", "gsum(2, 2^63);", math, nothing},
    {"", "asum(2);", ok, 1.5},
    {"", "asum(-2);", math, nothing},
    {"", "gasum(2, 2);", ok, 1.25},
    {"", "gasum(2, -1);", math, nothing},
    {"", "fsum(5);", ok, 7},
    {"", "fasum(4);", ok, 10},
    {"", "fnnsum(100);", ok, 5050},
    {"", "day(21, 12, 2012);", ok, 5},
    {"", "day(1, 13, 2000);", math, nothing},
    {"", "day(1, 269, 2000);", math, nothing},  // 13 in its low byte: still no month
    {"", "day(1, 0, 2000);", math, nothing},
    {"", "day(1, 1, -1);", math, nothing},
    // statistics
    {"", "sum(1, 2, 3);", ok, 6},
    {"", "product(2, 3, 4);", ok, 24},
    {"", "media(1, 2, 3, 4);", ok, 2.5},
    {"", "geomedia(2, 8);", ok, 4},
    {"", "armedia(1, 2, 4);", ok, 1.7142857142857142},
    {"", "powmedia(2, 3, 4);", ok, 5},
    {"", "powmedia(-1, 3, 4);", math, nothing},
    {"", "cval(1, 9, 4);", ok, 5},
    {"", "mediana(3, 1, 2);", ok, 2},
    {"", "mediana(4, 1, 3, 2);", ok, 2.5},
    {"", "mediana(20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);", ok, 10.5},
    {"", "avg(1, 2);", ok, 1.5},
    // unit conversions
    {"", "celfah(100, 1);", ok, 212},
    {"", "celfah(212, 0);", ok, 100.000000008},
    {"", "celfah(1, 65536);", math, nothing},
    {"", "celkel(0, 0);", ok, 273.15},
    {"", "celrank(0, 1);", ok, 491.67},
    {"", "celrea(100, 0);", ok, 125},
    {"", "celnew(100, 1);", ok, 33},
    {"", "celdel(0, 1);", ok, 150},
    {"", "celrom(0, 1);", ok, 7.5},
    {"", "fahkel(32, 1);", ok, 273.15},
    {"", "fahrank(0, 1);", ok, 459.67},
    {"", "fahrea(0, 0);", ok, 32},
    {"", "rearank(0, 1);", ok, 491.67},
    {"", "speed(36, 1);", ok, 10},
    {"", "speed(10, -1);", ok, 10.0 / 3.6},  // any non-zero direction counts as 1
    // control, comparison and logic
    {"", "if(0, 1/0, 7);", ok, 7},
    {"", "if(geomedia(-1, 1), 7, 1/0);", ok, 7},  // NaN counts as true
    {"", "select(-1, 1, 1/0, 1/0);", ok, 1},
    {"", "select(0, 1/0, 2, 1/0);", ok, 2},
    {"", "select(5, 1/0, 2, 3);", ok, 3},
    {"", "select(5, 1/0, 2);", ok, 2},
    {"", "equal(1, 1);", ok, 1},
    {"n = geomedia(-1, 1)", "equal(n, n);", ok, 0},
    {"", "above(2, 1);", ok, 1},
    {"", "below(2, 1);", ok, 0},
    {"", "clip(5, 0, 3);", ok, 3},
    {"", "clip(-1, 0, 3);", ok, 0},
    {"", "clip(2, 0, 3);", ok, 2},
    {"", "clamp(5, 0, 3);", ok, 2},
    {"", "clamp(-1, 0, 3);", ok, 2},
    {"", "clamp(0, 1, 4);", ok, 3},
    {"", "clamp(1, 0, 0);", math, nan_value},
    {"", "pntchange(0, 10, 0, 100, 5);", ok, 50},
    {"", "pntchange(2, 2, 0, 1, 5);", ok, 2},
    {"", "poly(2, 1, 0, -4);", ok, 0},
    {"", "poly(3, 2);", ok, 2},
    {"", "poly(10^200, 1, 0, 0);", math, nothing},
    {"", "and(1, 2);", ok, 1},
    {"", "and(1, 0);", ok, 0},
    {"", "and(0, 1/0);", EngineError::DivisionByZero, nothing},  // both are evaluated
    {"n = geomedia(-1, 1)", "and(n, n);", ok, 1},
    {"", "or(0, 0);", ok, 0},
    {"", "or(0, 3);", ok, 1},
    {"", "not(0);", ok, 1},
    {"n = geomedia(-1, 1)", "not(n);", ok, 0},
    {"", "for(i = 0, below(i, 3), i = i + 1, s = s + i);", ok, 3},
    {"", "for(i = 0, 0, 1/0, 1/0);", ok, nothing},
    {"n = geomedia(-1, 1)", "for(i = 0, n, n = 0, i = i + 1);", ok, 1},
    {"", "for(i = 0, below(i, 3), i = i + 1, 1/0);", EngineError::DivisionByZero, nothing},
    {"", "many(1, 2, 3);", ok, 3},
};

// A NaN is unequal to itself, so == alone would fail the rows that expect one. An expected NaN
// accepts any NaN, and 0 matches -0; otherwise the match is exact, with no tolerance.
bool same(double a, double b) { return std::isnan(a) ? std::isnan(b) : a == b; }

// Every name written before a "(" in the texts.
std::set<std::string> called_names() {
    // A set, because many rows call the same function and only presence matters.
    std::set<std::string> names;
    for (const auto& c : cases) {
        // Reads the call text and not the setup, so a function used only in a setup does not count
        // as covered.
        const std::string text = c.text;
        // Visits each parenthesis, nested ones included: "rseed(fact(2^64));" gives both rseed and
        // fact.
        for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
            std::size_t start = open;
            // Walks back over the characters a name may contain. The cast matters because isalnum
            // is undefined for negative char values.
            while (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_'))
                --start;
            // A parenthesis used for grouping has no name before it; then start equals open and
            // nothing is added.
            if (start < open) names.insert(text.substr(start, open - start));
        }
    }
    return names;
}

}  // namespace

// Adds nothing to FunctionFixture. It gives the tests below a suite name of their own, which gtest
// takes from the type.
struct InternalFunctionRows : FunctionFixture {};

// Checks the shape of the engine's rows without evaluating anything, so it needs no fixture.
TEST(InternalFunctionTable, RowsRunOneWayEach) {
    for (const InternalFunction& row : internal_functions()) {
        SCOPED_TRACE(row.name);
        // Comparing the two null tests with NE is an exclusive or: a row with both pointers set
        // fails, and so does a row with neither.
        EXPECT_NE(row.impl == nullptr, row.pure == nullptr);  // an implementation or a pure value
        // Put the other way round, the checked flag may be set only on a row that has a pure
        // value.
        EXPECT_FALSE(row.impl && row.checked);                // implementations bracket themselves
        // Compares addresses, so the lookup must return the table's own row and not a copy. Two
        // rows sharing an id would also fail here, since one lookup cannot return both.
        EXPECT_EQ(internal_function_row(row.id), &row);
    }
    // Ids just outside the table must give null and not a neighbouring row. Giving a function the
    // id 128 means moving the upper check.
    EXPECT_EQ(internal_function_row(0), nullptr);
    EXPECT_EQ(internal_function_row(128), nullptr);
}

// The comparison goes one way, from the engine to the table. A name in the table that the engine
// lacks shows up in the next test instead, where its row fails to parse.
TEST_F(InternalFunctionRows, EveryFunctionHasARow) {
    const std::set<std::string> names = called_names();
    for (const InternalFunction& row : internal_functions())
        EXPECT_TRUE(names.count(row.name)) << row.name << " has no case";
}

// Runs the whole table under each evaluation mode against the same expectations, so the modes are
// held to equal results without being compared directly.
TEST_F(InternalFunctionRows, ValuesCodesAndCallsThatStoreNothing) {
    for (Evaluation how : every_evaluation) {
        // Chosen before the row is parsed and run, so the setup and the call both use this mode.
        use_evaluation(how);
        for (const auto& c : cases) {
            // The trace names the setup, the call and the mode, since the same assertion lines
            // serve the whole table.
            SCOPED_TRACE(std::string(c.setup) + " | " + c.text + evaluation_name(how));
            // Puts the settings back to their defaults, so a row that writes one cannot affect a
            // later row. prec() expects 2 on each pass although prec(20) ran during the pass
            // before.
            layout = Layout{};
            // A new list per row gives names such as s and i a fresh start; the for row that sums
            // 0 + 1 + 2 into s expects 3 and relies on s starting at zero.
            ValueList* fresh = nullptr;
            ASSERT_EQ(create_value_list(&fresh), EngineError::Ok);
            if (*c.setup) {
                // The setup must evaluate without an error. That is why the rows that need a NaN
                // in n get it from geomedia(-1, 1).
                ASSERT_EQ(run(std::string(c.setup) + ";", fresh).eval, EngineError::Ok);
            }
            // Uses the same list, so the call sees what the setup stored. For "if(0, 1/0, 7);" the
            // program is "-7777; if(0, 1/0, 7);": the first statement sets the result to -7777 and
            // the call replaces it with 7. A call that stores nothing leaves -7777 as the result.
            const Outcome o = run(std::string("-7777; ") + c.text, fresh);
            // Fatal, because the value and code of a program that did not parse say nothing about
            // the function. A misspelt row therefore ends the test at that row.
            ASSERT_EQ(o.parse, EngineError::Ok);
            EXPECT_EQ(o.eval, c.code);
            // Checked after failures too. sprod(2, 1, 2, 3, 1/0) reports DivisionByZero, but the
            // first product, 1 * 3, has already been stored, so 3 is expected.
            EXPECT_TRUE(same(c.value, o.value)) << o.value;
            free_value_list(fresh);
        }
    }
}

// These calls must be turned down while parsing, before an argument is evaluated.
TEST_F(InternalFunctionRows, ParserRefusesWrongArgumentCounts) {
    struct Case { const char* text; EngineError code; };
    // Values and references are counted separately: sin(&x) and rand(s) each pass one argument,
    // but of the wrong kind. select is used above with three and with four arguments, so two are
    // too few.
    const Case refused[] = {
        {"max();", EngineError::ArgumentCountMismatch},
        {"prec(1, 2);", EngineError::ArgumentCountMismatch},
        {"select(1, 2);", EngineError::ArgumentCountMismatch},
        {"pntchange(1, 2, 3, 4);", EngineError::ArgumentCountMismatch},
        {"for(1, 2, 3);", EngineError::ArgumentCountMismatch},
        {"sin(&x);", EngineError::ArgumentCountMismatch},
        {"rand(s);", EngineError::ArgumentCountMismatch},
        {"sgeqs(1, 2, 3, &a);", EngineError::ArgumentCountMismatch},
        {"csum(1, 2, 3, 4, &a, &b, &c);", EngineError::ArgumentCountMismatch},
        {"rand(&M_PI);", EngineError::ConstantAsReference},
        {"gcd(1, 2);", EngineError::UnknownFunction},  // names are case-sensitive
        {"M_PI = 3;", EngineError::AssignToConstant},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        // Looks at the parse code alone, as there is no evaluation result to compare for a refused
        // program.
        EXPECT_EQ(run(c.text).parse, c.code);
    }
}
