// tests/unit/expr_test_support.h — a fixture with the three lists an expression runs over,
// and a helper that parses and evaluates one text.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numlib/memoizer.h"
#include "expr/engine_alloc.h"
#include "expr/evaluator.h"
#include "expr/functions/internal_constants.h"
#include "expr/functions/internal_functions.h"
#include "expr/parser.h"
#include "expr/segment_builder.h"
#include "expr/segment_native.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "settings/layout.h"
#include "shell/shell_state.h"

struct Outcome {
    EngineError parse = EngineError::Ok;
    EngineError eval = EngineError::Ok;
    int start = -1, end = -1;
    double value = 0.0;
};

// The three ways an expression runs: walked node by node, as interpreted segment code, and as
// segment code made native before its first run.
enum class Evaluation { Walk, Segments, Native };
inline constexpr Evaluation every_evaluation[] = {Evaluation::Walk, Evaluation::Segments, Evaluation::Native};
inline void use_evaluation(Evaluation how) {
    set_segment_compilation(how != Evaluation::Walk);
    set_segments_put_off(false);
    set_native_after(how == Evaluation::Native ? 0 : never_native);
}
inline const char* evaluation_name(Evaluation how) {
    return how == Evaluation::Walk ? " (walk)" : how == Evaluation::Segments ? " (segments)" : " (native)";
}

struct EngineFixture : ::testing::Test {
    FunctionTable* functions = nullptr;
    ValueList* constants = nullptr;
    ValueList* variables = nullptr;
    Layout layout;

    void SetUp() override {
        ASSERT_EQ(create_function_table(&functions), EngineError::Ok);
        ASSERT_EQ(register_internal_functions(functions), EngineError::Ok);
        ASSERT_EQ(create_value_list(&constants), EngineError::Ok);
        ASSERT_EQ(register_internal_constants(constants), EngineError::Ok);
        ASSERT_EQ(create_value_list(&variables), EngineError::Ok);
        set_current_layout(&layout);
    }
    void TearDown() override {
        set_current_layout(nullptr);
        set_segment_compilation(true);
        set_segments_put_off(true);
        set_native_after(default_native_after);
        fail_engine_alloc_after(0);
        free_value_list(variables);
        free_value_list(constants);
        free_function_table(functions);
    }

    Outcome run(const std::string& text, ValueList* vars_override = nullptr, bool use_vars = true) {
        Expression* e = nullptr;
        EXPECT_EQ(create_expression(&e, functions, use_vars ? (vars_override ? vars_override : variables) : nullptr,
                                    constants, nullptr, nullptr),
                  EngineError::Ok);
        Outcome o;
        o.parse = parse_expression(e, text.c_str());
        get_error_span(e, &o.start, &o.end);
        if (o.parse == EngineError::Ok) o.eval = evaluate_expression(e, &o.value);
        free_expression(e);
        return o;
    }

    double var(const char* name) {
        double v = -12345.0;
        EXPECT_EQ(get_value(variables, name, &v), EngineError::Ok) << name;
        return v;
    }
    bool has_var(const char* name) {
        double* a = nullptr;
        return get_value_address(variables, name, &a) == EngineError::Ok;
    }
};

// The engine with a captured console, and every piece of process-wide state a function can
// touch (memoizers, the seed word, Ctrl+C, the shell's values) put back afterwards.
struct FunctionFixture : EngineFixture {
    std::string output;
    void SetUp() override {
        EngineFixture::SetUp();
        platform::use_test_console("", &output);
        reset_memoizers();
    }
    void TearDown() override {
        platform::reset_console_for_tests();
        platform::clear_interrupt();
        reset_memoizers();
        random_seed_word = 0;
        reset_shell_state_for_tests();
        EngineFixture::TearDown();
    }
};
