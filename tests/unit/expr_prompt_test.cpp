// The expression prompt, parse_number_input and the program's lists: navigation words,
// interruption, asking again after parse errors, what the options and settings show and
// keep, Ctrl+C during an evaluation, and the messages of init_engine_lists.
#include "shell/shell_hooks.h"
#include <gtest/gtest.h>

#include <cfloat>
#include <csignal>
#include <cstdlib>
#include <string>

#include "app/startup.h"
#include "expr/current_varlist.h"
#include "expr/engine_alloc.h"
#include "expr/engine_lists.h"
#include "input/expression_prompt.h"
#include "expr/functions/internal_functions.h"
#include "expr/number_input.h"
#include "expr/number_read.h"
#include "expr/parser.h"
#include "expr/program_expression.h"
#include "input/number_prompt.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "platform/termination.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

// Tallies of the hook calls. They are global because the hook lambdas capture nothing and so can't
// reach the fixture. SetUp zeroes them, and tests that loop over cases zero what they count before
// each case.
struct Counters {
    int shows = 0, saves = 0, interrupt_work = 0;
} counters;
ValueList* test_variables = nullptr;
// Address of ANS's value inside test_variables. A write through it changes what ANS yields in the
// next expression, and a read shows what the prompt stored. SetUp fetches it anew for each list.
double* test_ans = nullptr;

struct Prompt : ::testing::Test {
    std::string out;
    Layout layout;

    // The layout is set before the engine lists are built, and ANS must be in the list before its
    // address can be taken. The console is captured last, so nothing printed during setup lands in
    // out.
    void SetUp() override {
        reset_shell_state_for_tests();
        set_current_layout(&layout);
        init_engine_lists();
        counters = {};
        ASSERT_EQ(create_value_list(&test_variables), EngineError::Ok);
        ASSERT_EQ(add_value(test_variables, "ANS", 0.0), EngineError::Ok);
        ASSERT_EQ(get_value_address(test_variables, "ANS", &test_ans), EngineError::Ok);
        load_varlist(true);
        shell_hooks().prompt_interrupted = [] { ++counters.interrupt_work; };
        platform::use_test_console("", &out);
    }
    // The hooks are replaced before the list is freed, because the test hooks hand out
    // test_variables and test_ans. The last call switches off an allocation failure that a test
    // left armed.
    void TearDown() override {
        install_hooks();  // the program's own varlist and Ctrl+C hooks again
        free_value_list(test_variables);
        free_engine_lists();
        set_current_layout(nullptr);
        reset_shell_state_for_tests();
        platform::reset_console_for_tests();
        fail_engine_alloc_after(0);
    }
    // Starts from default hooks, so passing false leaves none of the test's hooks behind and the
    // prompt runs with no varlist loaded.
    static void load_varlist(bool loaded) {
        VarlistHooks& h = varlist_hooks();
        h = VarlistHooks{};
        if (!loaded) return;
        h.loaded_count = [] { return 1; };
        h.current_position = [] { return 0; };
        h.variables = [] { return test_variables; };
        h.ans_slot = [] { return test_ans; };
        h.show = [](int) { ++counters.shows; };
        // The comma expression counts the save and then reports success.
        h.save = [](int) { return ++counters.saves, true; };
    }
    // Several lines can be queued in one call, and successive ask() calls then take them in turn.
    void type(const std::string& lines) { platform::use_test_console(lines, &out); }
    InputEnd end = InputEnd::Invalid;  // how the last ask() ended
    std::optional<double> ask(unsigned options = SHOW_RESULT) {
        // A null first argument makes the prompt read its text from the console; a test that
        // passes text there bypasses the typed input.
        const NumberRead read = expression_prompt(nullptr, "Enter an Expression", "Result is", options);
        end = read.end;
        return read.value;
    }
    double variable(const char* name) {
        double v = -1.0;
        EXPECT_EQ(get_value(test_variables, name, &v), EngineError::Ok);
        return v;
    }
};

}  // namespace

// The word "get" runs the prompt_interrupted hook, while Ctrl+C typed into an expression ends the
// read as Interrupted without it. On an otherwise empty line Ctrl+C still counts as Empty, and
// "ge\x03t" is still recognised as "get".
TEST_F(Prompt, NavigationWordsAndInterruptionEndWithoutAValue) {
    // "\x03" in a test line is a Ctrl+C pressed while that line is typed.
    struct Case { const char* line; InputEnd end; int interrupt_work; };
    // A hex escape swallows all hex digits that follow it. "\x03t" works because t is not one; a
    // digit or a letter from a to f there would become part of the escape.
    const Case cases[] = {
        {"back", InputEnd::Back, 0},           {"set", InputEnd::Set, 0},
        {"", InputEnd::Empty, 0},              {"get", InputEnd::Interrupted, 1},
        {"1+1\x03", InputEnd::Interrupted, 0}, {"\x03", InputEnd::Empty, 0},
        {"ge\x03t", InputEnd::Interrupted, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        counters.interrupt_work = 0;
        type(std::string(c.line) + "\n");
        EXPECT_EQ(ask(), std::nullopt);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(counters.interrupt_work, c.interrupt_work);
        // A flag left set here would leak into the next case, so each read has to consume its own
        // Ctrl+C.
        EXPECT_FALSE(is_interrupted());
    }
    platform::raise_interrupt_for_tests();  // pending before the read: dropped when it starts
    type("Back\n");  // words are exact and case-sensitive: this is a name
    // With a varlist loaded, an unknown name evaluates to 0.0 instead of failing.
    EXPECT_EQ(ask(), 0.0);
    EXPECT_EQ(end, InputEnd::Value);
}

// The one number read says how it ended; the largest double is a value like any other.
TEST_F(Prompt, NumberReadTellsHowTheReadEnded) {
    layout.set(BoolSetting::SystemInputParser, true);
    struct Case { const char* line; InputEnd end; std::optional<double> value; };
    // The first line builds DBL_MAX exactly: 2-2^-52 is the largest significand and 2^1023 the
    // largest power of two, so the product needs no rounding. It must come back as a value and not
    // be mistaken for a special marker.
    const Case cases[] = {
        {"(2-2^-52)*2^1023", InputEnd::Value, DBL_MAX}, {"2*3", InputEnd::Value, 6.0},
        {"back", InputEnd::Back, std::nullopt},        {"set", InputEnd::Set, std::nullopt},
        {"get", InputEnd::Interrupted, std::nullopt},  {"", InputEnd::Empty, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        type(std::string(c.line) + "\n");
        const NumberRead read = read_number();
        EXPECT_EQ(read.end, c.end);
        EXPECT_EQ(read.value, c.value);
    }
}

// In the first run 5 is refused because it is not below 3, "get" leads to another question without
// counting as a refusal, and 2 is accepted, so refusals ends at 1. In the second run "back" ends
// the asking with no value.
TEST_F(Prompt, AskNumberRefusesUntilValidAndAsksAgainAfterAnInterruption) {
    layout.set(BoolSetting::SystemInputParser, true);
    type("5\nget\n2\n");
    int refusals = 0;
    EXPECT_EQ(ask_number({}, [](double v) { return v < 3; }, [&] { ++refusals; }), 2.0);
    EXPECT_EQ(refusals, 1);
    type("5\nback\n");
    EXPECT_EQ(ask_number({}, [](double v) { return v < 3; }, [] {}), std::nullopt);
}

// Only the display is rounded, to 0.67; the returned value keeps the full double.
TEST_F(Prompt, ShowsTheResultAtTheLayoutPrecision) {
    type("2/3\n");
    EXPECT_EQ(ask(), 2.0 / 3.0);
    EXPECT_EQ(out, "Enter an Expression\n\n\n\nResult is: 0.67.\n\n");
    EXPECT_EQ(end, InputEnd::Value);
}

// The failed line uses up one prompt, so the title appears twice. The value is that of the last
// statement, a*3 = 6, and the assignment to a outlives the evaluation.
TEST_F(Prompt, AsksAgainAfterAParseError) {
    type("1+\na = 2; a*3\n");
    EXPECT_EQ(ask(0), 6.0);
    EXPECT_EQ(out, "Enter an Expression\n\n\nParse Error (1,1).\n"
                   "Enter an Expression\n\n\n");
    EXPECT_EQ(variable("a"), 2.0);
}

// With the text given, the title is never printed and no second attempt follows. The result line
// is missing as well, whatever the options ask for.
TEST_F(Prompt, GivenTextWithAParseErrorIsReportedOnceAndNothingIsAsked) {
    const NumberRead read = expression_prompt("1+", "unused", "Result is", 15);
    EXPECT_EQ(read.value, std::nullopt);
    EXPECT_EQ(out, "\nParse Error (1,1).\n");
    EXPECT_EQ(read.end, InputEnd::Empty);
}

// ANS starts at 5 so that storing the failed evaluation's 0 would be noticed. The result line
// still prints 0.00 and the varlist is still shown once.
TEST_F(Prompt, EvaluationErrorIsReportedAndTheDisplayGoesOnWithAnsUnchanged) {
    *test_ans = 5.0;
    type("1/0\n");
    ask(SHOW_RESULT | SAVE_ANS | SHOW_VARLIST);
    EXPECT_EQ(out, "Enter an Expression\n\n\nEval Error: 18.\n\nResult is: 0.00.\n\n");
    EXPECT_EQ(*test_ans, 5.0);
    EXPECT_EQ(counters.shows, 1);
}

// Saving needs both the option and the setting. 6*7 stores 42 and ANS+1 stores 43; then 1 is
// dropped because the setting is off, and 2 because the option is missing.
TEST_F(Prompt, AnsKeepsTheLastResultWhenAskedAndAllowed) {
    type("6*7\nANS+1\n");
    ask(SAVE_ANS);
    EXPECT_EQ(ask(SAVE_ANS), 43.0);
    layout.set(BoolSetting::SaveLastResults, false);
    type("1\n");
    ask(SAVE_ANS);
    EXPECT_EQ(*test_ans, 43.0);
    type("2\n");
    layout.set(BoolSetting::SaveLastResults, true);
    ask(0);
    EXPECT_EQ(*test_ans, 43.0);
}

// Listing needs both SHOW_VARLIST and its setting. Saving ignores that option, as the second row
// shows, but needs lazy execution and autosaving together: the last two rows each switch one of
// them off and expect no save.
TEST_F(Prompt, VarlistListingAndAutosaveFollowTheirSettings) {
    struct Case { unsigned options; bool show_setting, lazy, autosave; int shows, saves; };
    const Case cases[] = {
        {SHOW_VARLIST, true, true, true, 1, 1},
        {0, true, true, true, 0, 1},
        {SHOW_VARLIST, false, true, false, 0, 0},
        {SHOW_VARLIST, true, false, true, 1, 0},
    };
    for (const auto& c : cases) {
        counters = {};
        layout.set(BoolSetting::ShowVarlistAfterOperations, c.show_setting);
        layout.set(BoolSetting::LazyExecution, c.lazy);
        layout.set(BoolSetting::ListsItemsAutosaving, c.autosave);
        type("1\n");
        ask(c.options);
        EXPECT_EQ(counters.shows, c.shows);
        EXPECT_EQ(counters.saves, c.saves);
    }
}

TEST_F(Prompt, TimingLineWithTheSecondsTaken) {
    // The fixed clock makes the time taken print as 0.00, so the output can be compared whole.
    setenv("TARVEX_FIXED_CLOCK", "1", 1);
    type("1\n");
    ask(SHOW_TIME);
    EXPECT_EQ(out, std::string("Enter an Expression\n\n\n") + SEPARATOR_LINE + "Average Time: 0.00;\n" +
                       SEPARATOR_LINE);
    out.clear();
    layout.set(BoolSetting::ShowAverageTimeAfterOperations, false);
    type("1\n");
    ask(SHOW_TIME);
    EXPECT_EQ(out.find("Average"), std::string::npos);
}

// The marker disappears only if the constants list is really rebuilt. The second line then has to
// find max and M_E in the new lists.
TEST_F(Prompt, ResettingTheListsAfterEachEvaluationLeavesResultsAlone) {
    layout.set(BoolSetting::ResetConstsListAndFunctionsList, true);
    ASSERT_EQ(add_value(program_constants, "marker", 1.0), EngineError::Ok);
    type("max(1, M_PI)\nmax(2, M_E)\n");
    EXPECT_EQ(ask(0), 3.141592653589793);
    EXPECT_EQ(find_value_entry(program_constants, "marker"), nullptr);  // rebuilt
    EXPECT_EQ(ask(0), 2.718281828459045);
    EXPECT_EQ(out.find("Error"), std::string::npos);
}

// A # comment runs to the end of its line, so a semicolon appended straight after the note would
// become part of it and leave the statement unfinished.
TEST_F(Prompt, AFinalCommentDoesNotSwallowTheSemicolon) {
    type("2+2 # note\n");
    EXPECT_EQ(ask(0), 4.0);
}

// Unlike the case with a loaded varlist, the name y is a parse error here, with no position to
// report. The prompt asks again, and 2*3 succeeds because it uses no names.
TEST_F(Prompt, WithoutAVarlistNamesFailWith19) {
    load_varlist(false);
    type("y\n2*3\n");
    EXPECT_EQ(ask(0), 6.0);
    EXPECT_NE(out.find("Parse Error (-1,-1).\n"), std::string::npos);
}

namespace {
int trip_calls = 0;
// Raises Ctrl+C at exactly the 1000th call, so the count must go back to 0 before another
// evaluation can be interrupted this way.
EngineError trip(Expression*, const ExprNode*, int, double* const*, int, double* result) {
    if (++trip_calls == 1000) platform::raise_interrupt_for_tests();  // Ctrl+C mid-loop
    *result = 0.0;
    return EngineError::Ok;
}
}  // namespace

TEST_F(Prompt, CtrlCStopsAnEndlessEvaluation) {
    ASSERT_EQ(add_handler_function(program_functions, "trip", trip, 0, 0, 0, 0), EngineError::Ok);
    *test_ans = 5.0;
    // The condition is the constant 1 and the step is 0, so only the interruption can end this
    // loop.
    type("for(0, 1, 0, trip())\n");
    ask(SHOW_RESULT | SAVE_ANS);
    EXPECT_NE(out.find("Eval Error: 20.\n"), std::string::npos);
    EXPECT_FALSE(is_interrupted());  // consumed by the stop
    EXPECT_EQ(*test_ans, 5.0);
    trip_calls = 0;
    out.clear();
    double v = 0.0;
    // parse_number_input must stop the same way, returning false and printing just the error line.
    EXPECT_FALSE(parse_number_input("for(0, 1, 0, trip())", v));
    EXPECT_EQ(out, "Eval Error: 20.\n");
}

namespace {
int signal_after = 0;  // the call of trip_signal that SIGTERM arrives at
// Counts down and keeps going below zero after the signal, so signal_after then tells how many
// more calls ran before the evaluation stopped.
EngineError trip_signal(Expression*, const ExprNode*, int, double* const*, int, double* result) {
    if (--signal_after == 0) platform::raise_termination_for_tests(SIGTERM);
    *result = 0.0;
    return EngineError::Ok;
}
}  // namespace

// SIGTERM stops an endless evaluation even while a Ctrl+C from before it is pending (that one
// only belongs to the next prompt), and the program then ends: nothing is shown or kept.
TEST_F(Prompt, ATerminatingSignalStopsAnEndlessEvaluationAndEndsTheProgram) {
    ASSERT_EQ(add_handler_function(program_functions, "trip_signal", trip_signal, 0, 0, 0, 0), EngineError::Ok);
    for (const bool ctrl_c_before : {false, true}) {
        SCOPED_TRACE(ctrl_c_before);
        ExpressionPtr expr = create_program_expression();
        ASSERT_EQ(parse_expression(expr.get(), "for(0, 1, 0, trip_signal());"), EngineError::Ok);
        if (ctrl_c_before) platform::raise_interrupt_for_tests();
        signal_after = 1000;
        double value = 7.0;
        try {
            evaluate_program_expression(expr.get(), &value);
            ADD_FAILURE() << "the evaluation went on";
        } catch (const platform::ProgramExit& end) {
            // 128 plus the signal number is the shell convention for a process ended by a signal;
            // SIGTERM is 15, which gives 143.
            EXPECT_EQ(end.status, 128 + SIGTERM);
        }
        // Below zero means the loop ran on a little after the signal: the stop comes from a
        // periodic check, not from the signal itself.
        EXPECT_LT(signal_after, 0);
        EXPECT_GT(signal_after, -200000);  // stopped at the breaker's next question
        EXPECT_EQ(out, "");
        // Both pending states are cleared so that the next round starts with only what it raises
        // itself.
        platform::reset_termination_for_tests();
        platform::clear_interrupt();
    }
}

TEST_F(Prompt, NumberInputEvaluatesACopyOfTheText) {
    std::string text = "x = 4";
    double v = 0.0;
    EXPECT_TRUE(parse_number_input(text, v));
    EXPECT_EQ(v, 4.0);
    EXPECT_EQ(text, "x = 4");
    EXPECT_EQ(variable("x"), 4.0);
    struct Case { const char* text; const char* message; };
    const Case failures[] = {{"1+", "Parse Error (1,1).\n"},
                             {"", "Parse Error (-1,-1).\n"},  // empty: nothing to parse
                             {"1/0", "Eval Error: 18.\n"}};
    for (const auto& c : failures) {
        out.clear();
        // The 7.0 shows that a failed parse or evaluation leaves the caller's value untouched.
        v = 7.0;
        EXPECT_FALSE(parse_number_input(c.text, v));
        EXPECT_EQ(v, 7.0);
        EXPECT_EQ(out, c.message);
    }
    out.clear();
    // Makes the very first allocation fail, so the expression can't even be created and its own
    // message appears.
    fail_engine_alloc_after(1);
    EXPECT_FALSE(parse_number_input("1", v));
    EXPECT_EQ(out, "Expr Creation Error.\n");
}

TEST_F(Prompt, ListInitialisationReportsEachFailure) {
    const long rows = static_cast<long>(internal_functions().size());
    struct Case { long failing_allocation; const char* message; bool constants_exist; };
    // The allocation numbers follow the order of the work: 1 is the function table, the next 2 *
    // rows register the functions at two per row, then come the constants list and its first
    // entry. With 10 rows, the last two cases would fail at allocations 22 and 23.
    const Case cases[] = {
        {1, "Func List Creation Error\nError: 1\n", false},
        {2, "Error initializing internal functions\nError: 1\n", false},
        {2 + 2 * rows, "Const List Creation Error\nError: 1\n", false},
        {3 + 2 * rows, "Error initializing internal constants\nError: 1\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        out.clear();
        fail_engine_alloc_after(c.failing_allocation);
        init_engine_lists();
        fail_engine_alloc_after(0);
        EXPECT_EQ(out, c.message);
        // Any failure leaves the function table null, even one among the constants. The lists from
        // SetUp or the previous case must not survive either.
        EXPECT_EQ(program_functions, nullptr);
        EXPECT_EQ(program_constants != nullptr, c.constants_exist);
    }
    out.clear();
    // A normal run after the failures must build both lists and print nothing.
    init_engine_lists();
    EXPECT_EQ(out, "");
    ASSERT_NE(program_functions, nullptr);
    ASSERT_NE(program_constants, nullptr);
}
