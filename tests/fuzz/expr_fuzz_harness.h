// tests/fuzz/expr_fuzz_harness.h — one fuzz input: parsed and evaluated against fresh lists,
// walking the tree, running its flat segments in the interpreter and as native code, with a
// breaker that bounds the node visits. Any difference from the walk aborts, as a sanitizer
// report would.
// Shared by the libFuzzer target and the unit test that replays tests/fuzz/regressions/.
// Ctrl+C is pending throughout a run, so that the long number-library scans (npnum(10^15))
// stop at their first check instead of running for hours; the clock is pinned and
// randomize's counter reset, so that both runs of an input see the same values.
#pragma once
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "expr/engine_lists.h"
#include "expr/evaluator.h"
#include "expr/functions/internal_functions.h"
#include "expr/parser.h"
#include "expr/segment_builder.h"
#include "expr/segment_native.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "settings/layout.h"

namespace expr_fuzz {

// The breaker is asked every 100 visits and stops after 2000 asks: at most about 200,000
// visits per run. A visit may cost much more than a node (a matrix rank, a prime scan cut
// short by the pending Ctrl+C), so a run also stops once it has taken 25 ms; such a run is
// not compared, since the two may stop at different places.
inline constexpr int breaker_interval = 99;
inline constexpr int breaker_asks = 2000;
inline constexpr std::chrono::milliseconds run_time_limit{25};

struct Budget {
    int asks_left = breaker_asks;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + run_time_limit;
    bool timed_out = false;
};

struct RunResult {
    EngineError parse = EngineError::Ok, eval = EngineError::Ok;
    int start = -1, end = -1;
    double value = 0.0;
    std::vector<std::pair<std::string, double>> variables;
    bool timed_out = false;
};

inline int budget_breaker(Expression* e) {
    auto& budget = *static_cast<Budget*>(get_user_data(e));
    if (std::chrono::steady_clock::now() > budget.deadline) budget.timed_out = true;
    return budget.timed_out || --budget.asks_left < 0;
}

// Walked (segments off), as interpreted segments, or as segments made native at once.
enum class Way { Walk, Segments, Native };

inline RunResult run_once(const std::string& text, Way way) {
    set_segment_compilation(way != Way::Walk);
    set_segments_put_off(false);  // each way from the first evaluation
    set_native_after(way == Way::Native ? 0 : never_native);
    Layout layout;
    set_current_layout(&layout);
    ValueList* variables = nullptr;
    double global = 27.2;
    create_value_list(&variables);
    add_bound_value(variables, "global", &global);
    add_value(variables, "ANS", 0.0);
    Budget budget;
    Expression* e = nullptr;
    create_expression(&e, program_functions, variables, program_constants, budget_breaker, &budget);
    set_breaker_interval(e, breaker_interval);
    reset_random_functions_for_tests();
    platform::raise_interrupt_for_tests();
    RunResult r;
    try {
        r.parse = parse_expression(e, text.c_str());
        get_error_span(e, &r.start, &r.end);
        if (!failed(r.parse)) r.eval = evaluate_expression(e, &r.value);
    } catch (const platform::ProgramExit&) {
    }
    const char* name = nullptr;
    double value = 0.0;
    for (ValueEntry* v = next_value_entry(variables, &name, &value, nullptr, nullptr); v;
         v = next_value_entry(variables, &name, &value, nullptr, v))
        r.variables.emplace_back(name, value);
    platform::clear_interrupt();
    r.timed_out = budget.timed_out;
    free_expression(e);
    free_value_list(variables);
    set_current_layout(nullptr);
    set_segment_compilation(true);
    set_segments_put_off(true);
    set_native_after(default_native_after);
    return r;
}

inline bool same_value(double a, double b) {
    return std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
}

// A stop by the breaker comes after the same number of visits in both, but the walk visits a
// node before its operands and the segments after them, so the assignments made before the
// stop may differ: then only the codes are compared.
inline bool same(const RunResult& a, const RunResult& b) {
    if (a.parse != b.parse || a.eval != b.eval || a.start != b.start || a.end != b.end) return false;
    if (a.eval == EngineError::Interrupted) return true;
    if (!same_value(a.value, b.value) || a.variables.size() != b.variables.size()) return false;
    for (std::size_t i = 0; i < a.variables.size(); ++i)
        if (a.variables[i].first != b.variables[i].first ||
            !same_value(a.variables[i].second, b.variables[i].second))
            return false;
    return true;
}

inline void run_input(const std::uint8_t* data, std::size_t size) {
    static std::string console_output;
    static const bool ready = [] {
        setenv("TARVEX_FIXED_CLOCK", "1", 1);
        init_engine_lists();
        platform::use_test_console("", &console_output);
        return true;
    }();
    (void)ready;
    console_output.clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const RunResult walked = run_once(text, Way::Walk);
    for (Way way : {Way::Segments, Way::Native}) {
        const RunResult compiled = run_once(text, way);
        if (walked.timed_out || compiled.timed_out) return;
        if (!same(walked, compiled)) {
            std::fprintf(stderr, "walk and %s differ: codes %d/%d %d/%d values %.17g/%.17g\n",
                         way == Way::Native ? "native segments" : "segments",
                         static_cast<int>(walked.parse), static_cast<int>(compiled.parse),
                         static_cast<int>(walked.eval), static_cast<int>(compiled.eval), walked.value,
                         compiled.value);
            std::abort();
        }
    }
}

}  // namespace expr_fuzz
