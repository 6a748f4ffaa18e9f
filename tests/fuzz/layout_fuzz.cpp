// tests/fuzz/layout_fuzz.cpp — libFuzzer target: arbitrary bytes as a layout or colors INI file.
#include "layout_fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    layout_fuzz::run_input(data, size);
    return 0;
}
