// tests/fuzz/replay.cpp — runs saved fuzz inputs through a target's harness without libFuzzer:
//   fuzz_replay TARGET PATH...
// Each PATH is an input file or a folder of them (files starting with "." are skipped). A
// fault aborts as it does under the fuzzer; otherwise the count of inputs run is printed.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "command_fuzz_harness.h"
#include "expr_fuzz_harness.h"
#include "items_files_fuzz_harness.h"
#include "layout_fuzz_harness.h"

namespace {

using Harness = void (*)(const std::uint8_t*, std::size_t);

struct Target {
    const char* name;
    Harness run;
};

constexpr Target targets[] = {
    {"expr", expr_fuzz::run_input},
    {"items", items_fuzz::run_input},
    {"layout", layout_fuzz::run_input},
    {"command", command_fuzz::run_input},
};

}  // namespace

int main(int argc, char** argv) {
    const Target* target = nullptr;
    for (const Target& t : targets)
        if (argc >= 2 && std::strcmp(argv[1], t.name) == 0) target = &t;
    if (!target) {
        std::fprintf(stderr, "usage: fuzz_replay expr|items|layout|command PATH...\n");
        return 2;
    }
    std::vector<std::filesystem::path> inputs;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path = std::filesystem::absolute(argv[i]);
        if (!std::filesystem::is_directory(path)) {
            inputs.push_back(path);
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                inputs.push_back(entry.path());
    }
    for (const auto& input : inputs) {
        std::fprintf(stderr, "%s\n", input.c_str());
        const std::string data = fuzz_support::read_file(input.string());
        target->run(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }
    std::printf("%zu inputs replayed through the %s harness\n", inputs.size(), target->name);
    return 0;
}
