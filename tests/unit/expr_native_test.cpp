// tests/unit/expr_native_test.cpp — segments made native: which ones are, when, and that they
// give the interpreter's bits and codes for every instruction over zeros, infinities, NaN,
// the edges of the square and division by zero.
#include <cfloat>
#include <cstring>
#include <limits>
#include <vector>

#include "expr_test_support.h"

namespace {

// Runs expressions both interpreted and as native code and requires identical results. This helper
// tells which form the root has by looking at the first instruction of its segment, and a root
// without a segment counts as not native. One test checks when the change to native happens, one
// compares the two forms over many programs and operands, and one changes the degree mode between
// runs. On machines other than x86-64 the same tests run, but expect that nothing becomes native.
bool root_is_native(const Expression* e) {
    const ExprNode& root = e->root[0];
    return root.segment_length && e->code[root.segment_begin].native;
}

#if defined(__x86_64__)
constexpr bool machine_has_native = true;
#else
constexpr bool machine_has_native = false;
#endif

// What one run leaves behind: its code, its value and the variables in the list's enumeration
// order.
struct NativeRun {
    EngineError code = EngineError::Ok;
    double value = 0.0;
    std::vector<double> variables;
};

// Compares the stored bytes, which separates 0 from -0 and one NaN pattern from another; == can do
// neither.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

using NativeSegments = EngineFixture;

TEST_F(NativeSegments, AreMadeForOneBlockCodeAfterItsRuns) {
    struct Case { const char* text; bool native; };
    // Several statements or calls still make one block. What rules code out is a jump, as in if
    // and for.
    const Case cases[] = {
        {"x * 2 + 1;", true},
        {"a = 3; b = a + sin(a); -b;", true},
        {"max(x, 1, 2) / below(x, 1)^2;", true},
        {"if(x, 1, 2);", false},                        // jumps
        {"for(i = 0, below(i, 3), i = i + 1, 0);", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Expression* e = nullptr;
        ASSERT_EQ(create_expression(&e, functions, variables, constants, nullptr, nullptr), EngineError::Ok);
        ASSERT_EQ(parse_expression(e, c.text), EngineError::Ok);
        double v = 0.0;
        // With a threshold of N, the first N runs must stay interpreted; run N + 1, after the
        // loop, is the one that makes the code native.
        for (std::uint32_t run = 0; run < default_native_after; ++run) {
            ASSERT_EQ(evaluate_expression(e, &v), EngineError::Ok);
            ASSERT_FALSE(root_is_native(e)) << "after run " << run + 1;
        }
        ASSERT_EQ(evaluate_expression(e, &v), EngineError::Ok);
        EXPECT_EQ(root_is_native(e), c.native && machine_has_native);
        free_expression(e);
    }
}

// Every instruction in each of its forms — over the stack, with a number, with a name — the
// calls (in degree mode too), stacks deeper than the registers, a variable read before an
// assignment changes it, numbers folded, over pairs of awkward values: the same code, bits
// and variables.
TEST_F(NativeSegments, GiveTheInterpretersBitsAndCodes) {
    const char* texts[] = {
        "x + y;", "x - -y;", "x * y;", "x / y;", "x / -y;", "x / 0;", "x / 4;", "x ^ y;", "x ^ -y;",
        "x ^ 2;", "-x ^ 2;", "x ^ 0.5;", "below(x, y);", "above(x, -y);", "equal(x, y);",
        "below(x, 1);", "above(x, 0);", "equal(x, 0);", "x - 3;", "x * 0.5;", "x + 0.25;",
        "-x;", "sqrt(x);", "ln(y) + 1;", "max(x, y);", "min(x, y, 3);", "abs(x) - mod(x, y);",
        "sin(x) * 2 + x^2/3 - max(x, 1);", "a = x; b = a * y; a - b;", "z = x / y; z + 1;",
        "p = x ^ y; q = p; q;", "x + (x = y * 2) + x;", "sin(x) + cos(y) * tanh(x) - sqrt(y);",
        "x + (y + (x + (y + (x + (y + (x + (y * x)))))));",
        "x - (y / (x - (y ^ (x - (y * (x - max(y, x, 1 / y, sin(x), -y))))))) ^ 2;",
        "vers() * x - below(x, ln(y));", "-(x + 1) * (x - 3) + 4 * 5 - 6;", "(0.1 + 0.2) * x - 1 / 3;",
        "-(3 - 5) * x + 2 / 0;", "x / (1 - 1);",
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Chosen around the limits of squaring: 1e200 overflows, 1.4916681462400413e-154 squares to
    // about DBL_MIN, and 1e-158 squares to a subnormal. 5e-324 is the smallest positive double,
    // and the two NaNs differ in sign.
    const double values[] = {0.0, -0.0, 1.0, -1.5, 2.0, inf, -inf, nan, -nan, 1e-300, 1e200, 5e-324,
                             DBL_MIN, DBL_MAX, 1.4916681462400413e-154, 1e-158};
    for (const bool degrees : {false, true}) {
            for (const char* text : texts) {
                layout.set(BoolSetting::DegreesEnteringOnTrigonometricOperations, degrees);
            Expression* e[2] = {};
            ValueList* vars[2] = {};
            for (int k = 0; k < 2; ++k) {
                // Index 0 is interpreted and index 1 is native, for parsing here and for the runs
                // below.
                use_evaluation(k == 0 ? Evaluation::Segments : Evaluation::Native);
                ASSERT_EQ(create_value_list(&vars[k]), EngineError::Ok);
                // Added in the same order to both lists, so that equal positions in the two
                // variable vectors mean the same name.
                for (const char* name : {"x", "y", "a", "b", "z", "p", "q"}) add_value(vars[k], name, 0.0);
                ASSERT_EQ(create_expression(&e[k], functions, vars[k], constants, nullptr, nullptr), EngineError::Ok);
                ASSERT_EQ(parse_expression(e[k], text), EngineError::Ok) << text;
            }
            for (double x : values) {
                // 16 values for each operand give 256 runs per program and mode, all on the same
                // two expressions. Variables such as a and z carry over between pairs, equally on
                // both sides.
                for (double y : values) {
                    SCOPED_TRACE(std::string(text) + " x = " + std::to_string(x) + " y = " + std::to_string(y));
                    NativeRun runs[2];
                    for (int k = 0; k < 2; ++k) {
                        use_evaluation(k == 0 ? Evaluation::Segments : Evaluation::Native);
                        // Set again before each run because a program may assign to x itself, as
                        // "x + (x = y * 2) + x;" does.
                        set_value(vars[k], "x", x);
                        set_value(vars[k], "y", y);
                        // A known start value, so that a run which stores nothing compares equal
                        // on both sides.
                        runs[k].value = -7.0;
                        runs[k].code = evaluate_expression(e[k], &runs[k].value);
                        double v = 0.0;
                        for (ValueEntry* p = next_value_entry(vars[k], nullptr, &v, nullptr, nullptr); p;
                             p = next_value_entry(vars[k], nullptr, &v, nullptr, p))
                            runs[k].variables.push_back(v);
                    }
                    ASSERT_EQ(runs[0].code, runs[1].code);
                    ASSERT_TRUE(same_bits(runs[0].value, runs[1].value)) << runs[0].value << " " << runs[1].value;
                    for (std::size_t i = 0; i < runs[0].variables.size(); ++i)
                        ASSERT_TRUE(same_bits(runs[0].variables[i], runs[1].variables[i])) << i;
                }
            }
            // Guards the comparison itself: if both expressions ran in the same form, equal
            // results would prove nothing.
            EXPECT_FALSE(root_is_native(e[0])) << text;
            EXPECT_EQ(root_is_native(e[1]), machine_has_native) << text;
            for (int k = 0; k < 2; ++k) {
                // The expression was created over this list, so it is freed first.
                free_expression(e[k]);
                free_value_list(vars[k]);
            }
        }
    }
}

// Native code reads the degree mode at every run, as the interpreter reads it at every call.
TEST_F(NativeSegments, ReadTheDegreeModeAtEveryRun) {
    use_evaluation(Evaluation::Native);
    ASSERT_EQ(add_value(variables, "x", 90.0), EngineError::Ok);
    Expression* e = nullptr;
    ASSERT_EQ(create_expression(&e, functions, variables, constants, nullptr, nullptr), EngineError::Ok);
    ASSERT_EQ(parse_expression(e, "sin(x) + cos(x);"), EngineError::Ok);
    double radians = 0.0, degrees = 0.0;
    ASSERT_EQ(evaluate_expression(e, &radians), EngineError::Ok);
    // Changed after the first run without parsing again, so the existing code has to notice it.
    layout.set(BoolSetting::DegreesEnteringOnTrigonometricOperations, true);
    ASSERT_EQ(evaluate_expression(e, &degrees), EngineError::Ok);
    EXPECT_EQ(root_is_native(e), machine_has_native);
    // Exact, because native code must give the same sum as the library's sine and cosine.
    EXPECT_EQ(radians, std::sin(90.0) + std::cos(90.0));
    // 90 degrees gives 1 + 0, but its value in radians is rounded, so the cosine may be slightly
    // off zero.
    EXPECT_NEAR(degrees, 1.0, 1e-15);
    free_expression(e);
}
