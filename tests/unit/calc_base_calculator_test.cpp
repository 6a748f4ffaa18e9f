// The Base Calculator in expression mode, from the menu and from a command line.
#include <gtest/gtest.h>

#include <string>

#include "calc/base_calculator.h"
#include "program_call_support.h"
#include "expr/engine_lists.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/shell_state.h"

namespace {
struct BaseCalculator : ::testing::Test {
    std::string out;
    Layout layout;
    // The layout is registered by address, so a change a test makes to the member reaches the
    // calculator directly. Average times are switched off because the tests compare the whole
    // output, and a measured time would differ between runs.
    void SetUp() override {
        reset_shell_state_for_tests();
        set_current_layout(&layout);
        layout.set(BoolSetting::ShowAverageTimeAfterOperations, false);
        init_engine_lists();
        platform::use_test_console("", &out);
    }
    // The registered pointer is cleared before the fixture, and the layout inside it, is
    // destroyed.
    void TearDown() override {
        free_engine_lists();
        set_current_layout(nullptr);
        platform::reset_console_for_tests();
    }
};
}  // namespace

TEST_F(BaseCalculator, InteractiveExpression) {
    // Replaces the empty input set in SetUp with one line to read, still collecting into out.
    platform::use_test_console("2*3\n", &out);
    run_interactive(program_named("calc"));
    EXPECT_EQ(out, "Enter an Expression\n\n\n\nResult is: 6.00.\n\n");
}

TEST_F(BaseCalculator, CommandLineExpressionIsEvaluatedOnceWithoutReading) {
    // 1 + 3.14159… is shown as 4.14, with two decimals.
    run_with_words("calc", {"1+M_PI"});
    EXPECT_EQ(out, "\n\nResult is: 4.14.\n\n");
    out.clear();
    run_with_words("calc", {"1+"});  // reading would end the input and throw
    EXPECT_EQ(out, "\nParse Error (1,1).\n");
}

TEST_F(BaseCalculator, CommandWordsAreJoinedIntoOneExpression) {
    run_with_words("calc", {"3", "+", "4"});
    EXPECT_EQ(out, "\n\nResult is: 7.00.\n\n");
}

TEST_F(BaseCalculator, OperationModeWithTheParserOff) {
    // With the parser off, the line is read as three fields: 3, + and 4.
    layout.set(BoolSetting::BaseCalculatorParser, false);
    platform::use_test_console("3 + 4\n", &out);
    run_interactive(program_named("calc"));
    EXPECT_EQ(out, "\nEnter Operations INPUT as expected:\na identifier b\n\n"
                   "\n\nSum Operation RESULT is: 7.00.\n");
}
