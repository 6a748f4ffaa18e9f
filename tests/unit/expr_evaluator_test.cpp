// The evaluator: values and codes of the node kinds and the registered functions (walked and
// run as flat segments alike), current values seen on every evaluation, the breaker, degree
// mode, and integer truncation without undefined behaviour.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "expr/integer_conversions.h"
#include "expr_test_support.h"

namespace {

// NaN compares unequal even to itself, so results are matched against it through same(), never
// with ==.
constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();

// The code and the value are checked together because a failing expression can still deliver a
// value, as when an earlier statement had already stored one.
struct EvalCase {
    const char* text;
    EngineError code;
    double value;  // NaN: expect a NaN
};

// Some rows fix rules that differ from common usage. Powers group from the left, so 2^3^2 is 8^2 =
// 64, and unary minus binds tighter than a power, so -2^2 is 4. A lone dot reads as 0, and an
// unset variable is 0, which makes -k a negative zero. In many(1, 1/0) the first argument has
// already been stored when the second fails, so 1 remains, while max leaves 0. The branch that if
// does not choose is not evaluated, so its 1/0 raises no error.
constexpr EvalCase eval_cases[] = {
    {"2-3-4;", EngineError::Ok, -5},
    {"2^3^2;", EngineError::Ok, 64},
    {"-2^2;", EngineError::Ok, 4},
    {"2*-3;", EngineError::Ok, -6},
    {"2--3;", EngineError::Ok, 5},
    {"+-+3;", EngineError::Ok, -3},
    {"8/4/2;", EngineError::Ok, 1},
    {"1+2*3^2-4/8;", EngineError::Ok, 18.5},
    {"(1+2)*3;", EngineError::Ok, 9},
    {"12. + .5 + .;", EngineError::Ok, 12.5},
    {"0/0.5;", EngineError::Ok, 0},
    {"1/0;", EngineError::DivisionByZero, 0},
    {"a = 1; 1/0;", EngineError::DivisionByZero, 1},  // the first statement's value stays
    {"2^0.5;", EngineError::Ok, 1.4142135623730951},
    {"(-8)^(1/3);", EngineError::MathDomainError, nan_value},
    {"x = (-8)^(1/3);", EngineError::MathDomainError, nan_value},
    {"1 + (-8)^(1/3);", EngineError::MathDomainError, 0},
    {"a = b = 5; a + b;", EngineError::Ok, 10},
    {"y;", EngineError::Ok, 0},
    {"x = 2*(3+y); -k;", EngineError::Ok, -0.0},
    {"max(3, 7, 7, 1);", EngineError::Ok, 7},
    {"min(2);", EngineError::Ok, 2},
    {"min(4, -1, 3);", EngineError::Ok, -1},
    {"abs(-2.5);", EngineError::Ok, 2.5},
    {"sqrt(-1);", EngineError::MathDomainError, nan_value},
    {"pow(2, 10);", EngineError::Ok, 1024},
    {"if(0, 1/0, 7);", EngineError::Ok, 7},
    {"if(2, 7, 1/0);", EngineError::Ok, 7},
    {"equal(1, 1) + above(2, 1) + below(2, 1);", EngineError::Ok, 2},
    {"for(i = 0, below(i, 3), i = i + 1, s = s + i);", EngineError::Ok, 3},
    {"5; for(0, 0, 0, 1);", EngineError::Ok, 5},  // a call that stores nothing
    {"q = for(0, 0, 0, 1);", EngineError::Ok, 0},
    {"many(1, 2, 3);", EngineError::Ok, 3},
    {"many(1, 1/0);", EngineError::DivisionByZero, 1},
    {"max(1, 1/0);", EngineError::DivisionByZero, 0},
    {"rand(&seed);", EngineError::Ok, 38.0 / 32768.0},
    {"M_PI;", EngineError::Ok, 3.141592653589793},
    {"T_Y / T_W;", EngineError::Ok, 360},
};

// Two NaNs count as equal here, but so do 0.0 and -0.0, which is why the table test compares signs
// separately.
bool same(double a, double b) { return std::isnan(a) ? std::isnan(b) : a == b; }

}  // namespace

using Evaluator = EngineFixture;

TEST_F(Evaluator, ValuesAndCodesWalkedOrCompiled) {
    for (Evaluation how : every_evaluation) {
        use_evaluation(how);
        for (const auto& c : eval_cases) {
            SCOPED_TRACE(std::string(c.text) + evaluation_name(how));
            // Every row gets its own empty variable list. With a shared one, the loop that adds to
            // s would start from the previous evaluation's total and give 6 instead of 3 the
            // second time.
            ValueList* fresh = nullptr;
            ASSERT_EQ(create_value_list(&fresh), EngineError::Ok);
            const Outcome o = run(c.text, fresh);
            ASSERT_EQ(o.parse, EngineError::Ok);
            EXPECT_EQ(o.eval, c.code);
            EXPECT_TRUE(same(c.value, o.value)) << o.value;
            // The sign bit is the only trace of a lost negative zero. NaN rows are left out
            // because the sign of a NaN carries no meaning here.
            if (std::signbit(c.value) != std::signbit(o.value) && !std::isnan(c.value))
                ADD_FAILURE() << "sign of zero differs";
            free_value_list(fresh);
        }
    }
}

TEST_F(Evaluator, SideEffectsOnVariables) {
    // The body runs before the step, so s collects 0 + 1 + 2 = 3. The step after the last body
    // leaves i at 3, the first value for which the condition fails.
    EXPECT_EQ(run("for(i = 0, below(i, 3), i = i + 1, s = s + i);").value, 3);
    EXPECT_EQ(var("i"), 3);
    EXPECT_EQ(var("s"), 3);
    EXPECT_EQ(run("a = b = 5;").value, 5);
    EXPECT_EQ(var("a"), 5);
    EXPECT_EQ(var("b"), 5);
    EXPECT_EQ(run("seed = 0; rand(&seed);").value, 38.0 / 32768.0);
    // From seed 0 the next seed is 2531011. Dividing it by 65536 and dropping the fraction gives
    // 38, the numerator of the value returned above.
    EXPECT_EQ(var("seed"), 2531011);
    EXPECT_EQ(run("x = 9; x = (-8)^(1/3);").eval, EngineError::MathDomainError);
    EXPECT_EQ(var("x"), 9);  // a failing assignment writes nothing
    EXPECT_EQ(run("c = 1; c = c + 1; 1/0; c = 10;").eval, EngineError::DivisionByZero);
    // Statements run in order until one fails: c becomes 1, then 2, and c = 10 after the division
    // is never reached.
    EXPECT_EQ(var("c"), 2);  // changes before the failure are kept
}

TEST_F(Evaluator, OneParsedExpressionSeesCurrentValuesEveryTime) {
    for (Evaluation how : every_evaluation) {
        use_evaluation(how);
        // The variable list outlives each expression, so x must go back to 0 for each way of
        // evaluating. Left at 3 by the first pass, it would be 4 in the next and give 40 instead
        // of 10.
        ASSERT_EQ(reset_values(variables), EngineError::Ok);
        Expression* e = nullptr;
        ASSERT_EQ(create_expression(&e, functions, variables, constants, nullptr, nullptr), EngineError::Ok);
        ASSERT_EQ(parse_expression(e, "x = x + 1; x * y;"), EngineError::Ok);
        std::vector<double> values;
        for (double y : {10.0, 20.0, 30.0}) {
            ASSERT_EQ(set_value(variables, "y", y), EngineError::Ok);
            double v = 0.0;
            ASSERT_EQ(evaluate_expression(e, &v), EngineError::Ok);
            values.push_back(v);
        }
        // The stored x also carries over between evaluations of one parse: it is 1, 2 and 3 while
        // y is 10, 20 and 30, which gives 10, 40 and 90.
        EXPECT_EQ(values, (std::vector<double>{10, 40, 90}));
        EXPECT_EQ(var("x"), 3);
        free_expression(e);
    }
}

TEST_F(Evaluator, RefusesWhatIsNotAParsedTree) {
    Expression* e = nullptr;
    ASSERT_EQ(create_expression(&e, functions, variables, constants, nullptr, nullptr), EngineError::Ok);
    double v = 0.0;
    EXPECT_EQ(evaluate_expression(e, &v), EngineError::NotParsed);
    EXPECT_EQ(parse_expression(e, "1+;"), EngineError::SyntaxError);
    // A failed parse leaves the expression as unusable as one that was never parsed, so no partial
    // tree can be evaluated.
    EXPECT_EQ(evaluate_expression(e, &v), EngineError::NotParsed);
    EXPECT_EQ(evaluate_expression(nullptr, &v), EngineError::NullArgument);

    ExprNode nodes[3]{};  // a never-set node, then calls with ids outside 1..127
    // The last field is the id. 0 and 128 are the nearest values on either side of the accepted
    // range, so an error of one in either bound shows up here.
    CallInfo bad_low{nullptr, nullptr, 0, 0}, bad_high{nullptr, nullptr, 0, 128};
    nodes[1].kind = nodes[2].kind = NodeKind::Call;
    nodes[1].call = &bad_low;
    nodes[2].call = &bad_high;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(evaluate_node(e, nodes, i, &v), EngineError::Malformed);
    EXPECT_EQ(evaluate_node(nullptr, nodes, 0, &v), EngineError::NullArgument);
    EXPECT_EQ(evaluate_node(e, nullptr, 0, &v), EngineError::NullArgument);
    free_expression(e);
}

namespace {
// The breaker receives only the expression, so the count has to live outside it and be cleared
// before each evaluation.
int breaker_calls = 0;
// Returning 0 lets the evaluation continue; a nonzero answer, as from always_stop, ends it with
// Interrupted.
int count_calls(Expression*) { return ++breaker_calls, 0; }
int always_stop(Expression*) { return 1; }
}  // namespace

TEST_F(Evaluator, BreakerIsAskedAtTheFirstVisitThenEveryIntervalPlusOne) {
    struct Case { const char* text; int interval; int asks; };
    // With interval n the asks fall at visits 1, n + 2, 2n + 3 and so on. In the long loop they
    // are 100001 visits apart: the eighth comes at visit 700008 and a ninth would need visit
    // 800009, two past the end.
    const Case cases[] = {
        {"1+2*3-4;", 2, 3},             // 8 visits: asked at 1, 4, 7
        {"max(1+2, 3*4) - 1;", 2, 4},   // 10 visits: 1, 4, 7, 10
        {"1+2*3-4;", 0, 8},             // every visit
        {"for(i = 0, below(i, 100000), i = i + 1, 0);", 100000, 8},  // 800007 visits
    };
    for (Evaluation how : every_evaluation) {
        use_evaluation(how);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.text) + evaluation_name(how));
            Expression* e = nullptr;
            ASSERT_EQ(create_expression(&e, functions, variables, constants, count_calls, nullptr),
                      EngineError::Ok);
            // The interval is passed negated while the expected counts are those of the positive
            // number, so its sign must not matter: -2 has to behave as 2.
            set_breaker_interval(e, -c.interval);
            ASSERT_EQ(parse_expression(e, c.text), EngineError::Ok);
            breaker_calls = 0;
            // A null result pointer is allowed when only the code and the side effects are wanted.
            EXPECT_EQ(evaluate_expression(e, nullptr), EngineError::Ok);
            EXPECT_EQ(breaker_calls, c.asks);
            free_expression(e);
        }
    }
}

TEST_F(Evaluator, BreakerThatAnswersStopEndsBeforeAnyNodeIsComputed) {
    for (Evaluation how : every_evaluation) {
        use_evaluation(how);
        for (const char* text : {"x = 5;", "for(0, 1, 0, x = 5);", "x = 5 * 2;"}) {
            SCOPED_TRACE(text);
            ASSERT_EQ(reset_values(variables), EngineError::Ok);
            Expression* e = nullptr;
            ASSERT_EQ(create_expression(&e, functions, variables, constants, always_stop, nullptr),
                      EngineError::Ok);
            ASSERT_EQ(parse_expression(e, text), EngineError::Ok);
            // The starting value 42 is one that none of the expressions can produce, so finding it
            // afterwards proves that the stopped evaluation did not write its result.
            double v = 42.0;
            EXPECT_EQ(evaluate_expression(e, &v), EngineError::Interrupted);
            EXPECT_EQ(v, 42.0);
            EXPECT_EQ(var("x"), 0.0);
            free_expression(e);
        }
    }
}

TEST_F(Evaluator, DegreeModeIsReadAtEveryCall) {
    EXPECT_NEAR(run("sin(M_PI_2);").value, 1.0, 1e-15);
    layout.set(BoolSetting::DegreesEnteringOnTrigonometricOperations, true);
    // The comparison is exact in degrees, while the radian call above needs a tolerance because
    // M_PI_2 is itself a rounded number.
    EXPECT_EQ(run("sin(90);").value, 1.0);
    EXPECT_EQ(run("asin(1);").value, 90.0);
    // Hyperbolic functions follow the degree setting as well: the argument 180 is converted to pi
    // before sinh, and the result of asinh is converted to degrees.
    EXPECT_NEAR(run("sinh(180);").value, std::sinh(M_PI), 1e-12);
    EXPECT_NEAR(run("asinh(1);").value, std::asinh(1.0) * 180.0 / M_PI, 1e-12);
    layout.set(BoolSetting::DegreesEnteringOnTrigonometricOperations, false);
    EXPECT_EQ(run("asin(1);").value, 1.5707963267948966);
}

TEST(IntegerConversions, TruncateTowardZeroOnlyWhatFits) {
    using namespace engine_int;
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(checked_i32(-2.7), -2);
    // The fraction is dropped before the range matters, so -2147483648.9 still fits as the
    // minimum, while -2147483649.0 does not.
    EXPECT_EQ(checked_i32(-2147483648.9), INT32_MIN);
    EXPECT_EQ(checked_i32(2147483647.9), INT32_MAX);
    EXPECT_FALSE(checked_i32(2147483648.0));
    EXPECT_FALSE(checked_i32(-2147483649.0));
    EXPECT_FALSE(checked_i32(nan_value));
    // The signed 64-bit range is not symmetric: -2^63 fits and 2^63 does not.
    EXPECT_EQ(checked_i64(-two63), INT64_MIN);
    EXPECT_FALSE(checked_i64(two63));
    EXPECT_FALSE(checked_i64(-inf));
    // Anything above -1 truncates to 0 and is therefore a valid unsigned value; -1.0 itself is the
    // first one refused.
    EXPECT_EQ(checked_u64(-0.5), 0u);
    EXPECT_FALSE(checked_u64(-1.0));
    EXPECT_EQ(checked_u64(two63), std::uint64_t{1} << 63);
    // Above 2^63 the value no longer fits a signed integer. The extra 4096 shows that the lower
    // bits survive the conversion there.
    EXPECT_EQ(checked_u64(two63 + 4096.0), (std::uint64_t{1} << 63) + 4096);
    // This is 2^64 - 2048, the largest double below 2^64, so it is the last value that can be
    // accepted.
    EXPECT_EQ(checked_u64(18446744073709549568.0), 18446744073709549568u);
    EXPECT_FALSE(checked_u64(two64));
    EXPECT_FALSE(checked_u64(nan_value));
    // Signed and unsigned readings of 16 bits are both accepted, so -1 and 65535.5 give the same
    // pattern, 0xFFFF.
    EXPECT_EQ(checked_16_bits(-1.0), 0xFFFF);
    EXPECT_EQ(checked_16_bits(65535.5), 0xFFFF);
    EXPECT_FALSE(checked_16_bits(65536.0));
    EXPECT_FALSE(checked_16_bits(-32769.0));
    // Larger values are reduced to their low eight bits instead of being refused: 258 is 256 + 2
    // and gives 2.
    EXPECT_EQ(checked_low8(258.0), 2);
    EXPECT_FALSE(checked_low8(inf));
    // This check is one-sided: negative infinity passes, while 2^64 and NaN do not.
    EXPECT_TRUE(routine_can_truncate(-inf));
    EXPECT_FALSE(routine_can_truncate(two64));
    EXPECT_FALSE(routine_can_truncate(nan_value));
}

namespace {

// All that one run can show from outside. Two ways of evaluating agree when these fields match.
struct BudgetRun {
    EngineError code = EngineError::Ok;
    double value = 0.0;
    int asks = 0;
    std::vector<double> variables;
};

int budget_left = 0, budget_asks = 0;
// A budget of n lets n asks pass and stops at the next. With budget 2 the first two answers are 0
// and the third is 1, so asks ends at 3; budget 0 stops at the very first visit.
int spend_budget(Expression*) { return ++budget_asks, --budget_left < 0; }

}  // namespace

// Flat code runs loops, branches and calls with the breaker asked at the same visit counts as
// the walk, errors and dropped errors included: under every interval and budget both give the
// same code, the same number of asks and, unless stopped, the same values.
TEST_F(Evaluator, SegmentsAndWalkAgreeUnderEveryBreaker) {
    // The expressions mix loops, branches and errors at points where other values are still
    // waiting. In the one starting with 5 - (4 - (3 - the second pass of the loop divides 1 by 0
    // while 5, 4 and 3 are pending.
    const char* texts[] = {
        "for(i = 0, below(i, 4), i = i + 1, s = s + if(mod(i, 2), i, -i), t = select(i - 2, 1, 2, 3));",
        "x = 2 + for(k = 0, below(k, 3), k = k + 1, k^2, sqrt(k)) * many(1, 2);",
        "prec(2 + 1/0); for(j = 0, above(3, j), j = j + 1, y = y + equal(j, 1)); 2 * (3 + 1/0);",
        "a = 1; if(a, many(a = a + 1, 2 + 3 ^ (1/0 * 0)), 7); b = select(0, 1, sqrt(-1) + 1);",
        "for(i = 0, below(i, 3), i = i + 1, 5); for(m = 0, 0, 1, 1); sin(x) * 2 + x^2/3 - max(x, 1);",
        "5 - (4 - (3 - for(i = 0, below(i, 2), i = i + 1, i / (i - 1))));",
        "sfact(1 + 2 * (3 - 1/0)); sfact(4 + sqrt(-1)); for(i = 0, below(i, 9), i = i + 1, 1 + 2 + 3);",
        // Loops that store nothing leave what their location holds: many's earlier argument,
        // an outer loop's earlier body, the statement before.
        "x = 2 * many(1, 2 + 1, y = for(0, 0, 0, 1), 7); 4; z = for(0, 0, 0, 1);",
        "for(i = 0, below(i, 2), i = i + 1, i + 5, w = for(0, 0, 0, 1)) + if(1, for(0, 0, 0, 1), 2);",
        // One block each, so native code runs them whenever the breaker cannot fall due.
        "x = 2 + sqrt(-1) * 3; y = 4 / (x - x); z = -max(y, 1, 2) ^ 2 + below(z, 2);",
        "a = 3; b = a * (a - 3) / 0; c = (a + 1)^(1/0 * 0) - equal(a, 3) + above(a, 1);",
    };
    auto run_with = [&](const char* text, Evaluation how, int interval, int budget) {
        use_evaluation(how);
        // A new list and a new expression for every run keep the compared runs independent; a
        // shared list would let the walk's assignments change what the flat run starts from.
        ValueList* vars = nullptr;
        EXPECT_EQ(create_value_list(&vars), EngineError::Ok);
        Expression* e = nullptr;
        EXPECT_EQ(create_expression(&e, functions, vars, constants, spend_budget, nullptr), EngineError::Ok);
        set_breaker_interval(e, interval);
        EXPECT_EQ(parse_expression(e, text), EngineError::Ok);
        budget_left = budget;
        budget_asks = 0;
        BudgetRun r;
        r.code = evaluate_expression(e, &r.value);
        r.asks = budget_asks;
        double v = 0.0;
        // Passing a null entry starts at the head of the list and passing the last entry moves on
        // by one, so the values are collected in list order and can be compared by position.
        for (ValueEntry* p = next_value_entry(vars, nullptr, &v, nullptr, nullptr); p;
             p = next_value_entry(vars, nullptr, &v, nullptr, p))
            r.variables.push_back(v);
        free_expression(e);
        free_value_list(vars);
        return r;
    };
    for (const char* text : texts) {
        // Interval and budget together place the stop: it falls at visit 1 + budget * (interval +
        // 1). Interval 2 with budget 3 stops at visit 10, if the expression gets that far.
        // Stepping through both moves the stop across many points of each expression.
        for (int interval : {0, 1, 2, 3, 5, 8, 13, 21, 34, 55}) {
            for (int budget = 0; budget < 40; ++budget) {
                SCOPED_TRACE(std::string(text) + " interval " + std::to_string(interval) + " budget " +
                             std::to_string(budget));
                const BudgetRun walked = run_with(text, Evaluation::Walk, interval, budget);
                for (Evaluation how : {Evaluation::Segments, Evaluation::Native}) {
                    SCOPED_TRACE(evaluation_name(how));
                    const BudgetRun flat = run_with(text, how, interval, budget);
                    ASSERT_EQ(walked.code, flat.code);
                    ASSERT_EQ(walked.asks, flat.asks);
                    // After a stop only the code and the number of asks have to agree; the value
                    // and the variables reached by then are not compared.
                    if (walked.code == EngineError::Interrupted) continue;
                    ASSERT_TRUE(same(walked.value, flat.value)) << walked.value << " " << flat.value;
                    // The sizes must match before the loop below indexes both vectors with the
                    // same i.
                    ASSERT_EQ(walked.variables.size(), flat.variables.size());
                    for (std::size_t i = 0; i < walked.variables.size(); ++i)
                        ASSERT_TRUE(same(walked.variables[i], flat.variables[i])) << i;
                }
            }
        }
    }
}

// Deep nestings of the constructs that keep values below the top stay within the flat value
// stack (the sanitizer build sees any overrun) and agree with the walk at every depth.
TEST_F(Evaluator, DeepFlatNestingsStayInTheirStack) {
    // Each pair is the text before and after the nested part, so the first shape at depth 2 reads
    // many(1, many(1, 7)). The nested for loops share i: an inner loop leaves it at 1 or more, so
    // the outer one ends after a single pass and the work grows with the depth instead of
    // doubling.
    const std::pair<const char*, const char*> shapes[] = {
        {"many(1, ", ")"},          {"for(0, 0, 0, 1) + many(2, ", ")"},
        {"max(1, 2, ", ")"},        {"for(i = 0, below(i, 1), i = i + 1, 3, ", ")"},
        {"1 + if(1, 2 * ", ", 0)"}, {"select(-1, 5 - ", ", 0)"},
    };
    for (const auto& [open, close] : shapes) {
        for (int depth = 1; depth <= 80; ++depth) {
            std::string text;
            for (int i = 0; i < depth; ++i) text += open;
            text += "7";
            for (int i = 0; i < depth; ++i) text += close;
            text += ";";
            SCOPED_TRACE(text);
            // The walk provides the reference at each depth, and both flat forms are then compared
            // with it.
            use_evaluation(Evaluation::Walk);
            const Outcome walked = run(text);
            ASSERT_EQ(walked.parse, EngineError::Ok);
            for (Evaluation how : {Evaluation::Segments, Evaluation::Native}) {
                use_evaluation(how);
                const Outcome flat = run(text);
                ASSERT_EQ(walked.eval, flat.eval) << evaluation_name(how);
                ASSERT_TRUE(same(walked.value, flat.value)) << evaluation_name(how);
            }
        }
    }
}
