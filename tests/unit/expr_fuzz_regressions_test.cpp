// Replays every input kept under tests/fuzz/regressions/expr/ through the fuzz harness, so
// nothing that once broke the engine can come back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../fuzz/expr_fuzz_harness.h"

// Feeds the bytes of each regular file in the regression and corpus directories to run_input, and
// compares no results itself, so an input can fail only through what happens inside the harness.
TEST(ExprFuzzRegressions, EveryKeptInputRunsCleanly) {
    const std::filesystem::path dirs[] = {
        std::filesystem::path(TARVEX_SOURCE_DIR) / "tests/fuzz/regressions/expr",
        std::filesystem::path(TARVEX_SOURCE_DIR) / "tests/fuzz/corpus/expr"};
    int replayed = 0;
    for (const auto& dir : dirs) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            // Names that begin with a dot are housekeeping files, not inputs.
            if (!entry.is_regular_file() || entry.path().filename().string().front() == '.') continue;
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            expr_fuzz::run_input(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
            ++replayed;
        }
    }
    // Without this, two empty directories would pass with nothing tested.
    EXPECT_GT(replayed, 0);
    platform::reset_console_for_tests();
}
