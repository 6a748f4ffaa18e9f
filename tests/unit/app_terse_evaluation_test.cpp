// tarvex -e: the value texts, a phrase for every engine code on the error line, and the loop
// over the expressions and standard input with its status.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

#include "app/terse_evaluation.h"
#include "expr/engine_error_phrases.h"
#include "expr/engine_lists.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/output.h"

namespace {

// Covers the text helpers on their own, then the evaluator that turns one expression into an
// answer, then the loop that prints answers and returns a status. The fixture gives each test its
// own layout and engine lists, turns quiet output on and collects console text in a string. An
// evaluator made without a decimal count gives the shortest text, and one made with a count gives
// fixed decimals. Teardown undoes the shared state before the members it points to are destroyed.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// The current layout and the test console are given the addresses of these two members, so both
// links must be dropped in TearDown, while the members still exist.
struct Terse : ::testing::Test {
    Layout layout;
    std::string out;

    void SetUp() override {
        set_current_layout(&layout);
        init_engine_lists();
        set_quiet_output(true);  // as tarvex -e runs
        platform::use_test_console("", &out);
    }
    // Quiet mode, the console, the engine lists and the current layout are shared by the whole
    // process. Left as they are, they would change later tests or point to a destroyed fixture.
    void TearDown() override {
        set_quiet_output(false);
        platform::reset_console_for_tests();
        free_engine_lists();
        set_current_layout(nullptr);
    }
};

// Builds inputs too long to write out, such as 2100 minus signs. A count of zero or less gives an
// empty string.
std::string repeated(const char* text, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += text;
    return s;
}

}  // namespace

TEST(TerseValueText, ShortestTextReadsBackToTheSameDouble) {
    struct Case { double value; const char* text; };
    // The sum 0.1 + 0.2 needs 17 digits to read back exactly, while 1/3 needs 16. The sign is kept
    // for infinity and for zero but dropped for a NaN, so both NaN rows expect the same text.
    const Case cases[] = {
        {0.1 + 0.2, "0.30000000000000004"}, {4, "4"}, {1.0 / 3, "0.3333333333333333"},
        {1e21, "1e+21"}, {1e-7, "1e-07"}, {123456, "123456"}, {-0.0, "-0"},
        {inf, "inf"}, {-inf, "-inf"}, {not_a_number, "nan"}, {-not_a_number, "nan"},
        {1.7976931348623157e308, "1.7976931348623157e+308"}, {5e-324, "5e-324"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = shortest_value_text(c.value);
        EXPECT_EQ(text, c.text);
        // A NaN is unequal even to itself, so the read-back comparison would fail for it. Since
        // -0.0 equals 0.0, the sign of zero is checked by the text alone.
        if (!std::isnan(c.value)) {
            EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value);
        }
    }
    // Fixed decimals round, so 2/3 with three gives 0.667, and zero decimals leave no point.
    // Infinities and NaN ignore the count.
    EXPECT_EQ(fixed_value_text(2.0 / 3, 3), "0.667");
    EXPECT_EQ(fixed_value_text(4, 0), "4");
    EXPECT_EQ(fixed_value_text(-inf, 2), "-inf");
    EXPECT_EQ(fixed_value_text(-not_a_number, 2), "nan");
}

// Every code of the engine's table has a phrase of its own. The codes that a text can
// produce are checked on the whole error line an expression gives.
TEST_F(Terse, EveryEngineCodeHasItsPhrase) {
    struct Case { EngineError code; std::string expression; const char* line; };
    // A row with an empty expression checks only the phrase. The other rows are also evaluated,
    // and the whole line must match. Parse errors end with the first and last offending positions,
    // counted from 0: in "foo(1)" the name covers 0 to 2, and "sin(1,2,3)" covers 0 to 9.
    // Positions of -1,-1 appear where no single place is named, and evaluation errors show the
    // code number instead.
    const Case cases[] = {
        {EngineError::Malformed, "1 2", "malformed expression (Parse Error -1,-1)"},
        {EngineError::Ok, "", "no error"},
        {EngineError::NoMemory, repeated("-", 2100) + "1",
         "out of memory or nested too deeply (Parse Error 2047,2047)"},
        {EngineError::NullArgument, "", "missing list, expression or text"},
        {EngineError::NameNotFound, "", "name not found"},
        {EngineError::BadCharacter, "2$3", "character not allowed (Parse Error 1,1)"},
        {EngineError::DuplicateName, "", "name defined twice"},
        {EngineError::ParseFailedBefore, "", "expression failed to parse before"},
        {EngineError::ParsedBefore, "", "expression parsed before"},
        {EngineError::NothingToParse, "", "empty expression"},
        {EngineError::ParenthesisMismatch, "(1", "unbalanced parentheses (Parse Error -1,-1)"},
        {EngineError::SyntaxError, "2+*3", "operator without an operand (Parse Error 2,2)"},
        {EngineError::NoFinalSemicolon, "", "no final semicolon"},
        {EngineError::BadName, repeated("1", 300),
         "bad name, or a number or name too long (Parse Error 0,299)"},
        {EngineError::UnknownFunction, "foo(1)", "unknown function (Parse Error 0,2)"},
        {EngineError::ArgumentCountMismatch, "sin(1,2,3)",
         "wrong number of arguments (Parse Error 0,9)"},
        {EngineError::NotParsed, "", "expression not parsed"},
        {EngineError::DivisionByZero, "1/0", "division by zero (Eval Error 18)"},
        {EngineError::NoVariableList, "", "no variable list"},
        {EngineError::Interrupted, "", "interrupted"},
        {EngineError::AssignToConstant, "M_PI=3", "assignment to a constant (Parse Error 0,4)"},
        {EngineError::ConstantAsReference, "rand(&M_PI)",
         "constant passed as a reference (Parse Error 5,6)"},
        {EngineError::MathDomainError, "sqrt(-1)", "math domain or range error (Eval Error 23)"},
    };
    const TerseEvaluator evaluate = double_evaluator(std::nullopt);
    // The set stores views rather than copies, so the phrases must stay in memory for the whole
    // loop. A failed insertion reveals two codes that share a phrase.
    std::set<std::string_view> seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(code_number(c.code));
        const std::string_view phrase = engine_error_phrase(c.code);
        EXPECT_TRUE(seen.insert(phrase).second) << "phrase used twice: " << phrase;
        EXPECT_EQ(std::string(c.line).find(phrase), 0u);
        if (c.expression.empty()) continue;
        const TerseAnswer answer = evaluate(c.expression);
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.text, c.line);
    }
    // The value 4 has no row in the table above, so it must get the fallback phrase rather than a
    // neighbour's.
    EXPECT_EQ(engine_error_phrase(static_cast<EngineError>(4)), "unknown error");
}

// In order, each value on its line; "-" takes the lines of standard input where it stands;
// variables live across the whole call; what functions print is not shown; one failure
// makes the status 1 and the others still answer.
TEST_F(Terse, AnswersInOrderAndSharesVariables) {
    // The first two arguments print 2 and 6. Standard input then sets y to 2 + 1 = 3, its empty
    // and blank lines print nothing, and its next two lines give 101 and an error. The argument
    // y*2 can print 6 only because y was kept from standard input. An error line starts with the
    // expression itself.
    platform::use_test_console("y=x+1\n\n  \nbsum(5,3)\n1/0\n", &out);
    const int status =
        run_terse({"x=2", "x*3", "-", "y*2", "2+*3"}, double_evaluator(std::nullopt));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out,
              "2\n6\n3\n101\n1/0: division by zero (Eval Error 18)\n6\n"
              "2+*3: operator without an operand (Parse Error 2,2)\n");
}

TEST_F(Terse, DecimalsAndTheLayoutsSettingsApply) {
    layout.set(BoolSetting::DegreesEnteringOnTrigonometricOperations, true);
    // With degrees on entry, sin(90) is 1, where radians would give about 0.894. The decimal count
    // applies to both answers, and with no failure the status is 0.
    EXPECT_EQ(run_terse({"sin(90)", "1/3"}, double_evaluator(3)), 0);
    EXPECT_EQ(out, "1.000\n0.333\n");
}
