// The Advanced Calculator's computing pieces: difference tables, the Gauss–Jordan solver, the
// power method's three ends, and the integration rules.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "advcalc/difference_tables.h"
#include "advcalc/integration.h"
#include "advcalc/linear_elimination.h"
#include "advcalc/power_method.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "program_call_support.h"
#include "shell/shell_state.h"

namespace {
DifferenceTable table_of(std::initializer_list<double> ys) {
    DifferenceTable t(ys.size(), std::vector<double>(ys.size(), 0.0));
    std::size_t i = 0;
    for (double y : ys) t[i++][0] = y;
    return t;
}

double sin_of(double x) { return std::sin(x); }
}  // namespace

TEST(DifferenceTables, ForwardRowZeroAndBackwardLastRowOfSquares) {
    DifferenceTable t = table_of({1, 4, 9, 16});
    difference_table(t, true);
    EXPECT_EQ(t[0], (std::vector<double>{1, 3, 2, 0}));
    difference_table(t, false);
    EXPECT_EQ(t[3], (std::vector<double>{16, 7, 2, 0}));
    EXPECT_EQ(t[1][1], 3);  // backward differences overwrite the forward ones below the diagonal
    DifferenceTable empty;
    difference_table(empty, true);  // no rows: nothing to do, nothing read
}

TEST(LinearElimination, ExchangesAZeroPivotAndRefusesWhereNoRowCanReplaceIt) {
    // 0·a + b = 1, a + b = 3: the first pivot is 0, the row beneath replaces it.
    MatrixData a = {{0, 1, 1}, {1, 1, 3}};
    EXPECT_TRUE(solve_augmented(a, 2, true));
    EXPECT_DOUBLE_EQ(a[0][2], 2);
    EXPECT_DOUBLE_EQ(a[1][2], 1);
    // Without the exchange the same system divides by the zero pivot.
    MatrixData b = {{0, 1, 1}, {1, 1, 3}};
    EXPECT_TRUE(solve_augmented(b, 2, false));
    EXPECT_FALSE(std::isfinite(b[1][2]));
    // Singular (inconsistent, and dependent): no row can replace the second pivot.
    for (MatrixData c : {MatrixData{{1, 1, 2}, {1, 1, 3}}, MatrixData{{1, 2, 3}, {2, 4, 6}},
                         MatrixData{{1, 2, 3}, {2, 4, 7}}})
        EXPECT_FALSE(solve_augmented(c, 2, true));
}

TEST(PowerMethod, ConvergesOnADiagonalMatrix) {
    const PowerResult r = power_method({{2, 0}, {0, 1}}, 2);
    EXPECT_EQ(r.end, PowerEnd::Repeated);
    EXPECT_EQ(r.lambda, 2);
    EXPECT_EQ(r.vector, (std::vector<double>{1, 0}));
}

TEST(PowerMethod, EndsAtTheIterationLimitOrAtANonFiniteLambda) {
    // A rotation: the normalised vectors cycle through four values and never repeat at once.
    EXPECT_EQ(power_method({{0, -1}, {1, 0}}, 2).end, PowerEnd::IterationLimit);
    const PowerResult zero = power_method({{0, 0}, {0, 0}}, 2);
    EXPECT_EQ(zero.end, PowerEnd::NotFinite);
    EXPECT_TRUE(std::isnan(zero.lambda));
}

TEST(PowerMethod, WithoutConvergenceOnlyItsMessageIsPrinted) {
    struct Case {
        const char* matrix;
        bool interrupt;
        const char* message;
    };
    const Case cases[] = {
        {"0,-1;1,0", true, "\nGreatest EIGEN Value calculation has been stopped.\n\n"},
        {"1,2;3,-4", false, "\nGreatest EIGEN Value has not converged after 10000 iterations.\n\n"},
        {"0,0;0,0", false, "\nGreatest EIGEN Value has not converged: the value is not finite.\n\n"},
    };
    for (const Case& c : cases) {
        std::string out;
        platform::use_test_console("", &out);
        if (c.interrupt) platform::raise_interrupt_for_tests();
        run_with_words("geival", {c.matrix});
        platform::reset_console_for_tests();
        EXPECT_FALSE(is_interrupted());
        EXPECT_EQ(out.find("Press CTRL + C"), std::string::npos);
        EXPECT_NE(out.find(c.message), std::string::npos) << c.matrix << ": " << out;
        EXPECT_EQ(out.find("EIGEN Value is"), std::string::npos) << c.matrix;
        EXPECT_EQ(out.find("EIGEN Vector"), std::string::npos) << c.matrix;
    }
}

TEST(Integration, RulesOnSineAndTheMethodWithoutARule) {
    const double pi = std::numbers::pi;
    struct Case {
        IntegrationMethod method;
        std::uint16_t intervals;
        double expected;
        double tolerance;
    };
    const Case cases[] = {
        {IntegrationMethod::Simpson13, 2, 2 * pi / 3, 1e-12},
        {IntegrationMethod::Simpson13, 64, 2, 1e-6},
        {IntegrationMethod::Simpson38, 63, 2, 1e-6},
        {IntegrationMethod::Trapezoid, 1, 0, 1e-6},
        {IntegrationMethod::Trapezoid, 1000, 2, 1e-4},  // summed in single precision
        {IntegrationMethod::None, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 100000 + c.intervals);
        EXPECT_NEAR(integrate(sin_of, 0, pi, c.intervals, c.method), c.expected, c.tolerance);
    }
    // Zero intervals from the command form: an infinite step, a non-finite result.
    EXPECT_FALSE(std::isfinite(integrate(sin_of, 0, 1, 0, IntegrationMethod::Simpson13)));
    // Extremes beyond the float range do not make the trapezoid's conversions undefined.
    EXPECT_FALSE(std::isfinite(integrate(sin_of, -1e300, 1e300, 2, IntegrationMethod::Trapezoid)));
}

TEST(Integration, TableHoldsTheThirtyNineFunctionsInMenuOrder) {
    EXPECT_STREQ(integrable_functions[0].name, "sin");
    EXPECT_STREQ(integrable_functions[25].name, "asum");
    EXPECT_STREQ(integrable_functions[38].name, "rad");
    EXPECT_DOUBLE_EQ(integrable_functions[25].function(3), 1 + 0.5 + 1.0 / 3);
    EXPECT_EQ(integrable_functions[25].function(-5), 0);  // no terms below 1
    EXPECT_EQ(integrable_functions[34].function(4), 10);   // fnnsum
    EXPECT_DOUBLE_EQ(integrable_functions[37].function(std::numbers::pi), 180);
}
