// bench/engine_bench.cpp — the expression engine's speed: parsing a 200-token text, evaluating
// a parsed 14-node expression and one with function calls over and over with a variable
// changing (as flat segments and as a plain tree walk), many assignments in one expression,
// and loops written with the for function.
#include <benchmark/benchmark.h>

#include <string>

#include "expr/engine_lists.h"
#include "expr/evaluator.h"
#include "expr/parser.h"
#include "expr/segment_builder.h"
#include "expr/segment_native.h"

namespace {

// 14 nodes: Add, Subtract, Multiply, Negate, Add, a, 1, Subtract, b, c, Multiply, d, e, f.
constexpr const char* fourteen_nodes = "-(a+1)*(b-c) + d*e - f;";
// The same kind of expression with calls of a circular function and of a variadic one.
constexpr const char* with_functions = "sin(a)*2 + a^2/3 - max(a,1);";
// Ten million rounds of a condition call, a step and a body.
constexpr const char* ten_million_rounds = "for(i = 0, below(i, 10000000), i = i + 1, s = s + i*0.5);";
constexpr double ten_million = 1e7;

struct Lists {
    ValueList* variables = nullptr;
    Lists() {
        init_engine_lists();
        create_value_list(&variables);
        const char* names[] = {"a", "b", "c", "d", "e", "f"};
        double v = 1.0;
        for (const char* n : names) add_value(variables, n, v++);
    }
    ~Lists() {
        free_value_list(variables);
        free_engine_lists();
    }
    Expression* parse(const std::string& text) {
        Expression* e = nullptr;
        create_expression(&e, program_functions, variables, program_constants, nullptr, nullptr);
        if (failed(parse_expression(e, text.c_str()))) std::abort();
        return e;
    }
};

// About 200 tokens: "a*b+c*d-e/f+" repeated, closed by a number.
std::string two_hundred_tokens() {
    std::string text;
    while (text.size() < 200) text += "a*b+c*d-e/f+";
    return text + "1;";
}

void BM_Parse200Tokens(benchmark::State& state) {
    Lists lists;
    const std::string text = two_hundred_tokens();
    for (auto _ : state) {
        Expression* e = nullptr;
        create_expression(&e, program_functions, lists.variables, program_constants, nullptr, nullptr);
        benchmark::DoNotOptimize(parse_expression(e, text.c_str()));
        free_expression(e);
    }
    state.counters["tokens/s"] = benchmark::Counter(205.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Parse200Tokens);

// Segments made native once they have run often (the default), kept in the interpreter, or
// the tree walked.
enum class Way { Native, Interpreted, Walked };

void evaluate_repeatedly(benchmark::State& state, Way way, const char* text = fourteen_nodes) {
    set_segment_compilation(way != Way::Walked);
    set_native_after(way == Way::Native ? default_native_after : never_native);
    Lists lists;
    Expression* e = lists.parse(text);
    double* a = nullptr;
    get_value_address(lists.variables, "a", &a);
    double result = 0.0;
    for (auto _ : state) {
        *a += 1e-9;
        evaluate_expression(e, &result);
        benchmark::DoNotOptimize(result);
    }
    free_expression(e);
    set_segment_compilation(true);
    set_native_after(default_native_after);
    state.SetItemsProcessed(state.iterations());
    state.counters["visits/s"] = benchmark::Counter(15.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);  // with the list
}

void BM_Evaluate14Nodes(benchmark::State& state) { evaluate_repeatedly(state, Way::Native); }
void BM_Evaluate14NodesInterpreted(benchmark::State& state) { evaluate_repeatedly(state, Way::Interpreted); }
void BM_Evaluate14NodesWalked(benchmark::State& state) { evaluate_repeatedly(state, Way::Walked); }
BENCHMARK(BM_Evaluate14Nodes);
BENCHMARK(BM_Evaluate14NodesInterpreted);
BENCHMARK(BM_Evaluate14NodesWalked);

void BM_EvaluateWithFunctions(benchmark::State& state) { evaluate_repeatedly(state, Way::Native, with_functions); }
void BM_EvaluateWithFunctionsInterpreted(benchmark::State& state) {
    evaluate_repeatedly(state, Way::Interpreted, with_functions);
}
void BM_EvaluateWithFunctionsWalked(benchmark::State& state) { evaluate_repeatedly(state, Way::Walked, with_functions); }
BENCHMARK(BM_EvaluateWithFunctions);
BENCHMARK(BM_EvaluateWithFunctionsInterpreted);
BENCHMARK(BM_EvaluateWithFunctionsWalked);

// 1000 statements "x = x + 1;" (4 nodes each) in one expression.
void BM_ManyAssignments(benchmark::State& state) {
    Lists lists;
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "x = x + 1;";
    Expression* e = lists.parse(text);
    double result = 0.0;
    for (auto _ : state) {
        evaluate_expression(e, &result);
        benchmark::DoNotOptimize(result);
    }
    free_expression(e);
    state.counters["assignments/s"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ManyAssignments);

// The loop function itself: 100000 iterations of a condition call, a step and a body.
void BM_ForLoop(benchmark::State& state) {
    Lists lists;
    Expression* e = lists.parse("for(i = 0, below(i, 100000), i = i + 1, s = s + i);");
    double result = 0.0;
    for (auto _ : state) {
        evaluate_expression(e, &result);
        benchmark::DoNotOptimize(result);
    }
    free_expression(e);
    state.counters["iterations/s"] = benchmark::Counter(100000.0 * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ForLoop);

// The loop of the comparison with Lua and bc, variables from the list as a script's would be.
void BM_ForLoopTenMillion(benchmark::State& state) {
    Lists lists;
    Expression* e = lists.parse(ten_million_rounds);
    double result = 0.0;
    for (auto _ : state) {
        evaluate_expression(e, &result);
        benchmark::DoNotOptimize(result);
    }
    free_expression(e);
    state.SetItemsProcessed(static_cast<std::int64_t>(ten_million) * state.iterations());
}
BENCHMARK(BM_ForLoopTenMillion)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
