// Typed numbers in their two shapes: with the parser on one expression prompt per number,
// with it off one line holding all of them; how each read ended.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "expr/engine_lists.h"
#include "input/expression_prompt.h"
#include "input/number_prompt.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/shell_state.h"

namespace {

struct NumberFields : ::testing::Test {
    std::string out;
    Layout layout;
    void SetUp() override {
        reset_shell_state_for_tests();
        set_current_layout(&layout);
        init_engine_lists();
    }
    void TearDown() override {
        free_engine_lists();
        set_current_layout(nullptr);
        platform::reset_console_for_tests();
    }
};

// "\x03" in a test line is a Ctrl+C pressed while that line is typed.
struct Case {
    bool parser;
    const char* input;
    std::size_t count;
    InputEnd end;
    std::array<double, 3> values;  // -1: left as it was
};
constexpr Case cases[] = {
    // Parser off: one line, scanf conventions.
    {false, "3 4\n", 2, InputEnd::Value, {3, 4, -1}},
    {false, " 1.5\t-2 1e3 junk\n", 3, InputEnd::Value, {1.5, -2, 1000}},
    {false, "3\n", 2, InputEnd::Invalid, {3, -1, -1}},
    {false, "3 x\n", 2, InputEnd::Invalid, {3, -1, -1}},
    {false, "x 3\n", 2, InputEnd::Empty, {-1, -1, -1}},
    {false, "\n", 3, InputEnd::Empty, {-1, -1, -1}},
    {false, "3 4\x03\n", 2, InputEnd::Interrupted, {-1, -1, -1}},  // nothing converted
    {false, "\x03\n", 2, InputEnd::Empty, {-1, -1, -1}},
    // Parser on: one expression per number, stopping at the first that gives none.
    {true, "1+2\n3*4\n", 2, InputEnd::Value, {3, 12, -1}},
    {true, "1\n2\n2^3\n", 3, InputEnd::Value, {1, 2, 8}},
    {true, "1\nback\n", 2, InputEnd::Back, {1, -1, -1}},
    {true, "set\n", 2, InputEnd::Set, {-1, -1, -1}},
    {true, "1\n\n", 3, InputEnd::Empty, {1, -1, -1}},
    {true, "get\n", 2, InputEnd::Interrupted, {-1, -1, -1}},
    {true, "5\n7\x03\n", 2, InputEnd::Interrupted, {5, -1, -1}},
    {true, "99\n2\n", 2, InputEnd::Invalid, {99, -1, -1}},  // the first field's check refuses
};

}  // namespace

TEST_F(NumberFields, ReadNumbersInBothParserModes) {
    const NumberField fields[] = {{"First", [](double v) { return v < 10; }}, {"Second", nullptr},
                                  {"Third", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parser ? "parser on: " : "parser off: ") + c.input);
        layout.set(BoolSetting::SystemInputParser, c.parser);
        out.clear();
        platform::use_test_console(c.input, &out);
        std::array<double, 3> values = {-1, -1, -1};
        const InputEnd end = read_numbers(std::span(values.data(), c.count),
                                          std::span(fields, c.count), BoolSetting::SystemInputParser,
                                          SHOW_RESULT);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(values, c.values);
        // A refused first number is not followed by the second prompt.
        if (c.end == InputEnd::Invalid && c.parser) {
            EXPECT_EQ(out.find("Second"), std::string::npos);
        }
    }
}

// The read of one number is the one-field form; ask_number asks again after a refused value
// and after a Ctrl+C, and leaves at an empty line.
TEST_F(NumberFields, AskNumberAsksAgainUntilAValueIsAcceptedOrTheUserLeaves) {
    for (const bool parser : {false, true}) {
        SCOPED_TRACE(parser ? "parser on" : "parser off");
        layout.set(BoolSetting::SystemInputParser, parser);
        platform::use_test_console("12\n4\x03\n3\n\n", &out);
        int refusals = 0;
        const auto small = [](double v) { return v < 10; };
        EXPECT_EQ(ask_number({}, small, [&] { ++refusals; }), 3.0);
        EXPECT_EQ(refusals, 1);
        EXPECT_EQ(ask_number({}, small, [&] { ++refusals; }), std::nullopt);
    }
}
