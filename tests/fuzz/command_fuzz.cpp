// tests/fuzz/command_fuzz.cpp — libFuzzer target: arbitrary bytes as a command line and the
// console input after it.
#include "command_fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    command_fuzz::run_input(data, size);
    return 0;
}
