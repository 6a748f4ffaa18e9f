// tests/unit/calc_operations_test_support.h — a fixture that runs the Base Calculator's
// operation mode on one command line and returns what it printed after the input header,
// and the shapes of the texts it prints.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/base_calculator.h"
#include "program_call_support.h"
#include "numlib/memoizer.h"
#include "calc/operation_media.h"
#include "calc/operation_table.h"
#include "cmdline/commands.h"
#include "expr/engine_lists.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

// calc() requires this exact text at the start of the output and strips it, so expected results
// leave it out.
inline constexpr const char* operation_header = "\nEnter Operations INPUT as expected:\na identifier b\n\n";

// The value arrives already formatted. "0.00" gives "RESULT is: 0.00." where the last full stop
// ends the sentence.
inline std::string result_line(const std::string& name, const std::string& value) {
    return "\n\n" + name + " Operation RESULT is: " + value + ".\n";
}
// Adds the full stop after the text itself, so callers pass the text without one.
inline std::string error_text(const std::string& text, const char* reason) {
    return std::string(SEPARATOR_LINE) + text + ".\nERRORE: " + reason + "\n" + SEPARATOR_LINE;
}
inline std::string refusal(const std::string& text) {
    return error_text(text, "Numerical argument out of domain");
}
// The line and the rejected value come before the first separator; only the domain text goes
// inside the error block.
inline std::string value_refusal(const std::string& line, const std::string& value,
                                 const std::string& domain) {
    return line + value + ". " + refusal(domain);
}
// The limits are passed as printed text, minimum before maximum and a before b.
inline std::string range_error(const std::string& a_min, const std::string& a_max,
                               const std::string& b_min, const std::string& b_max) {
    return "\nINPUT OVERFLOW ERROR.\n" +
           refusal("One of two values is incorrect. You have to enter:\na between " + a_min +
                   " and " + a_max + ", and b between " + b_min + " and " + b_max);
}
inline std::string insertion(const std::string& value, int position) {
    return "\nValue: " + value + " inserted in [" + std::to_string(position) +
           "] position of elaborating Media Vector...\n\n";
}

// Resets the process-wide state the calculator uses before each test, so that renamed identifiers,
// accumulated values and memoized results do not carry over.
struct OperationMode : ::testing::Test {
    std::string out;
    Layout layout;

    void SetUp() override {
        reset_shell_state_for_tests();
        // The layout is registered by address, so TearDown has to unregister it before this
        // fixture is destroyed.
        set_current_layout(&layout);
        layout.set(BoolSetting::BaseCalculatorParser, false);
        restore_operation_table();
        reset_media_accumulators();
        reset_memoizers();
        init_engine_lists();
        platform::use_test_console("", &out);
    }
    void TearDown() override {
        // Pairs with init_engine_lists in SetUp, so each test builds and frees its own lists.
        free_engine_lists();
        set_current_layout(nullptr);
        // The seed is a global that SetUp does not assign, so it is cleared here for the next
        // test.
        random_seed_word = 0;
        // The console writes into the out member, so it has to let go of it before the fixture
        // goes away.
        platform::reset_console_for_tests();
    }

    // The command `calc` with the words of `line`; what followed the input header.
    std::string calc(const std::string& line, const std::string& input = "") {
        platform::use_test_console(input, &out);
        // Drops the text of earlier calls, so the header check sees this command's output at
        // position 0.
        out.clear();
        run_with_words("calc", split_words(line));
        const std::string header = operation_header;
        // Output shorter than the header also compares unequal. The marker keeps the full text, so
        // a failing expectation shows what was printed instead.
        if (out.compare(0, header.size(), header) != 0) return "<no header>" + out;
        return out.substr(header.size());
    }
};
