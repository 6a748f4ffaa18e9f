// tests/fuzz/items_files_fuzz.cpp — libFuzzer target: arbitrary bytes as item and script files.
#include "items_files_fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    items_fuzz::run_input(data, size);
    return 0;
}
