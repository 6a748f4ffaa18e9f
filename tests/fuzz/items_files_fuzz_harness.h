// tests/fuzz/items_files_fuzz_harness.h — one fuzz input read as a varlist file, as a matrix
// file and as a script file, in the harness's own working directory (scripts create, rename
// and delete files there). The end of input and "exit" end a run through ProgramExit.
// Shared by the libFuzzer target and the replay of tests/fuzz/regressions/items/.
#pragma once
#include <cstdint>
#include <string>

#include "cmdline/script_file.h"
#include "expr/engine_lists.h"
#include "fuzz_support.h"
#include "items/item_lists.h"
#include "platform/console.h"
#include "shell/shell_state.h"

namespace items_fuzz {

inline void run_input(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzz_support::work_directory();
        init_engine_lists();  // the functions and constants that varlist lines call
        return true;
    }();
    (void)ready;
    fuzz_support::empty_work_directory();
    fuzz_support::write_file("input.txt", std::string(reinterpret_cast<const char*>(data), size));
    std::string output;
    platform::use_test_console("", &output);
    try {
        for (ItemType type : {ItemType::Varlist, ItemType::Matrix})
            if (const PayloadKind& kind = payload_kind(type); kind.load) kind.load("input.txt");
        run_script_file("input.txt");
    } catch (const platform::ProgramExit&) {
    }
    reset_item_lists_for_tests();
    reset_shell_state_for_tests();
    platform::reset_console_for_tests();
}

}  // namespace items_fuzz
