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

TEST_F(NativeSegments, AreMadeAfterTheirRuns) {
    const char* texts[] = {
        "x * 2 + 1;", "a = 3; b = a + sin(a); -b;", "max(x, 1, 2) / below(x, 1)^2;", "if(x, 1, 2);",
        "select(x, 1, 2, 3);", "for(i = 0, below(i, 3), i = i + 1, 0);", "x + many(x = 2, x * 3);",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Expression* e = nullptr;
        ASSERT_EQ(create_expression(&e, functions, variables, constants, nullptr, nullptr), EngineError::Ok);
        ASSERT_EQ(parse_expression(e, text), EngineError::Ok);
        double v = 0.0;
        for (std::uint32_t run = 0; run < default_native_after; ++run) {
            ASSERT_EQ(evaluate_expression(e, &v), EngineError::Ok);
            ASSERT_FALSE(root_is_native(e)) << "after run " << run + 1;
        }
        ASSERT_EQ(evaluate_expression(e, &v), EngineError::Ok);
        EXPECT_EQ(root_is_native(e), machine_has_native);
        free_expression(e);
    }
}

namespace {

const char* const variable_names[] = {"x", "y", "a", "b", "z", "p", "q", "s", "i"};

// Runs `text` over every pair of awkward values for x and y, interpreted and native, and
// expects the same code, bits and variables; `breaker_every` > 0 asks a breaker every that
// many visits, stopping at its `stop_at`th question (0: never), and expects the same
// questions asked.
void expect_native_runs_as_interpreted(EngineFixture& f, const char* text, int breaker_every = 0, int stop_at = 0) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {0.0, -0.0, 1.0, -1.5, 2.0, inf, -inf, nan, -nan, 1e-300, 1e200, 5e-324,
                             DBL_MIN, DBL_MAX, 1.4916681462400413e-154, 1e-158};
    struct Breaker {
        int asked = 0, stop_at = 0;
        static int ask(Expression* e) {
            auto* b = static_cast<Breaker*>(get_user_data(e));
            return ++b->asked == b->stop_at;
        }
    };
    Expression* e[2] = {};
    ValueList* vars[2] = {};
    Breaker breakers[2];
    for (int k = 0; k < 2; ++k) {
        use_evaluation(k == 0 ? Evaluation::Segments : Evaluation::Native);
        ASSERT_EQ(create_value_list(&vars[k]), EngineError::Ok);
        for (const char* name : variable_names) add_value(vars[k], name, 0.0);
        ASSERT_EQ(create_expression(&e[k], f.functions, vars[k], f.constants, breaker_every ? Breaker::ask : nullptr,
                                    &breakers[k]),
                  EngineError::Ok);
        if (breaker_every) set_breaker_interval(e[k], breaker_every);
        ASSERT_EQ(parse_expression(e[k], text), EngineError::Ok) << text;
    }
    for (double x : values) {
        for (double y : values) {
            SCOPED_TRACE(std::string(text) + " x = " + std::to_string(x) + " y = " + std::to_string(y));
            NativeRun runs[2];
            for (int k = 0; k < 2; ++k) {
                use_evaluation(k == 0 ? Evaluation::Segments : Evaluation::Native);
                for (const char* name : variable_names) set_value(vars[k], name, 0.0);
                set_value(vars[k], "x", x);
                set_value(vars[k], "y", y);
                breakers[k] = Breaker{0, stop_at};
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
            ASSERT_EQ(breakers[0].asked, breakers[1].asked);
        }
    }
    EXPECT_FALSE(root_is_native(e[0])) << text;
    EXPECT_EQ(root_is_native(e[1]), machine_has_native) << text;
    for (int k = 0; k < 2; ++k) {
        free_expression(e[k]);
        free_value_list(vars[k]);
    }
}

}  // namespace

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
        "-(3 - 5) * x + 2 / 0;", "x / (1 - 1);", "2 ^ 0.5 * x + 10 ^ 7;", "x + many(x = y, x * 2);",
        "x ^ 3;", "x ^ 7 - y ^ 10 * x;", "(x + y) ^ 64;", "y ^ 1;", "z = x ^ 5; z ^ 3 + x;",
    };
    for (const bool degrees : {false, true}) {
        for (const char* text : texts) {
            layout.set(BoolSetting::DegreesEnteringOnTrigonometricOperations, degrees);
            expect_native_runs_as_interpreted(*this, text);
        }
    }
}

// Code with jumps: branches on zeros of either sign and NaN, comparisons tested by jumps
// (NaN is false), loops whose variables live in registers, errors raised mid-loop, the
// loop's result in each place it can go, stacks deeper than the registers across blocks.
TEST_F(NativeSegments, WithJumpsGiveTheInterpretersBitsAndCodes) {
    const char* texts[] = {
        "if(x, y, -y);", "if(below(x, y), x / y, y ^ x);", "if(equal(x, y), 1, 2) + above(x, y);",
        "if(above(x, 0), 1, if(below(x, 0), -1, x));", "select(x, 1, 2);", "select(x - y, x, y, x * y);",
        "a = if(x, y = 2, z = 3); a + y + z;", "x * if(y, x / y, 2 / x) - if(x, 1, x);",
        "s = 0; for(i = 0, below(i, 5), i = i + 1, s = s + i * x); s;",
        "for(i = 0, below(i, 4), i = i + 1, s = s + x / (y - i));",
        "for(i = 0, below(i, 3), i = i + 1, a = a + y, b = b - a * i);",
        "for(i = 0, below(i, 4), i = i + 1, if(below(x, i), s = s + 1, s = s - y));",
        "for(i = 0, equal(x, x) * below(i, 3), i = i + 1, s = s + i);",
        "for(i = 0, below(i, min(y, 3)), i = i + 1, s = s + x ^ i);",
        "x * for(i = 0, below(i, min(y, 2)), i = i + 1, i);", "many(1, for(i = 0, below(i, min(x, 2)), i = i + 1, i));",
        "for(i = 0, above(3, i), i = i + 1, select(x - i, a = a + 1, b = b + 1, p = p + 1));",
        "for(i = 0, below(i, 2), i = i + 1, s = x + (y + (x + (y + (x + (y + (x + if(y, i, x))))))));",
        "for(i = 0, below(i, 3), i = i + 1, s = s + sin(x * i) + max(s, y));",
        "for(i = 0, below(i, 3), i = i + 1, for(a = 0, below(a, 2), a = a + 1, s = s + a * i + x));",
        "s = 1; for(i = 0, below(i, 60), i = i + 1, s = s * y, q = ln(s));",
    };
    for (const char* text : texts) expect_native_runs_as_interpreted(*this, text);
}

// A breaker asked every few visits hands loops over to the interpreter and back: the same
// questions at the same visits, the same stop and the same variables when it stops.
TEST_F(NativeSegments, KeepTheBreakersCountAndStops) {
    const char* texts[] = {
        "s = 0; for(i = 0, below(i, 50), i = i + 1, s = s + i * x); s;",
        "for(i = 0, below(i, 30), i = i + 1, if(below(x, i), s = s + 1, s = s - y / (i - 9)));",
        "for(i = 0, below(i, 20), i = i + 1, a = a + y, b = sin(a) + x + (y + (x + (y + (x + (y + (x + y)))))));",
    };
    for (const char* text : texts) {
        for (const int every : {1, 3, 7, 40}) {
            for (const int stop_at : {0, 1, 5}) expect_native_runs_as_interpreted(*this, text, every, stop_at);
        }
    }
}

// A long loop in a segment run once is made native while it goes round, and gives the
// interpreter's sum; a result location that is one of the loop's variables is run in the
// interpreter.
TEST_F(NativeSegments, TakeOverLongLoopsAndRefuseAVariableAsResult) {
    set_native_after(default_native_after);
    ASSERT_EQ(add_value(variables, "s", 0.0), EngineError::Ok);
    Expression* e = nullptr;
    ASSERT_EQ(create_expression(&e, functions, variables, constants, nullptr, nullptr), EngineError::Ok);
    ASSERT_EQ(parse_expression(e, "s = 0; for(i = 0, below(i, 100000), i = i + 1, s = s + i * 0.5);"), EngineError::Ok);
    double v = 0.0;
    ASSERT_EQ(evaluate_expression(e, &v), EngineError::Ok);
    EXPECT_EQ(root_is_native(e), machine_has_native);
    EXPECT_EQ(v, 2499975000.0);
    EXPECT_EQ(var("s"), 2499975000.0);
    double* s = nullptr;
    ASSERT_EQ(get_value_address(variables, "s", &s), EngineError::Ok);
    ASSERT_EQ(evaluate_expression(e, s), EngineError::Ok);
    EXPECT_EQ(*s, 2499975000.0);
    EXPECT_EQ(var("i"), 100000.0);
    free_expression(e);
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
