// tests/fuzz/items_files_fuzz.cpp — the fuzzer's bytes read as a varlist file, as a matrix
// file and as a script file, in a temporary directory of their own (scripts create, rename
// and delete files there). The end of input and "exit" end a run through ProgramExit.
// The target changes into its directory at the first input: give libFuzzer absolute paths.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cmdline/script_file.h"
#include "expr/engine_lists.h"
#include "items/item_lists.h"
#include "platform/console.h"
#include "shell/shell_state.h"

namespace {

const std::filesystem::path& work_directory() {
    static const std::filesystem::path directory = [] {
        char name[] = "/tmp/tarvex-fuzz-XXXXXX";
        if (!mkdtemp(name) || chdir(name) != 0) std::abort();
        init_engine_lists();  // the functions and constants that varlist lines call
        return std::filesystem::path(name);
    }();
    return directory;
}

void empty_work_directory() {
    for (const auto& entry : std::filesystem::directory_iterator(work_directory()))
        std::filesystem::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    empty_work_directory();
    std::ofstream("input.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
    return 0;
}
