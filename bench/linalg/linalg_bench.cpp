// bench/linalg/linalg_bench.cpp — inv's and svd's algorithms alone on one 150 × 150 matrix,
// the same one that linalg_commands.py gives the program as a command-line text. Small whole
// elements keep the text under the 128 KiB a command-line argument may hold; a dominant
// diagonal keeps the matrix far from singular. "--print-matrix" writes the text and exits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "expr/engine_lists.h"
#include "expr/number_read.h"
#include "matrix/matrix_algorithms.h"
#include "matrix/matrix_text.h"
#include "settings/layout.h"

namespace {

constexpr std::uint16_t size = 150;

// A fixed linear congruential sequence, so every build and every run sees the same matrix.
std::string matrix_text() {
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % 19) - 9;  // -9 … 9
    };
    std::string text;
    for (int i = 0; i < size; ++i) {
        if (i) text += ';';
        for (int j = 0; j < size; ++j) {
            if (j) text += ',';
            const int value = i == j ? 2000 + next() : next();
            text += std::to_string(value);
        }
    }
    return text;
}

const Matrix& parsed() {
    static const Matrix m = [] {
        Matrix out;
        matrix_parse(matrix_text(), out);
        return out;
    }();
    return m;
}

void inv_algorithm(benchmark::State& state) {
    for (auto _ : state) {
        MatrixData a = parsed().data;
        benchmark::DoNotOptimize(invert(a, size));
        benchmark::ClobberMemory();
    }
}

// As the program runs it: U, V and the values.
void svd_algorithm(benchmark::State& state) {
    for (auto _ : state) {
        MatrixData a = parsed().data;
        std::vector<double> w;
        MatrixData v;
        benchmark::DoNotOptimize(svd(a, {size, size}, w, &v));
        benchmark::ClobberMemory();
    }
}

// The text form read as the command reads it: every element an expression while "Matrixes
// Items Inserting Parser" is on (the default), else a plain decimal.
void parse_text(benchmark::State& state) {
    static Layout layout;
    layout.set(BoolSetting::MatrixesItemsInsertingParser, state.range(0) != 0);
    set_current_layout(&layout);
    const std::string text = matrix_text();
    for (auto _ : state) {
        Matrix m;
        benchmark::DoNotOptimize(matrix_parse(text, m, read_matrix_element));
    }
    set_current_layout(nullptr);
}

}  // namespace

BENCHMARK(inv_algorithm)->Unit(benchmark::kMillisecond);
BENCHMARK(svd_algorithm)->Unit(benchmark::kMillisecond);
BENCHMARK(parse_text)->ArgName("parser")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--print-matrix") == 0) {
        std::fputs(matrix_text().c_str(), stdout);
        return 0;
    }
    init_engine_lists();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
