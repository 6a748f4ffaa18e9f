// tests/fuzz/expr_fuzz.cpp — libFuzzer target: arbitrary text as an expression.
#include "expr_fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    expr_fuzz::run_input(data, size);
    return 0;
}
