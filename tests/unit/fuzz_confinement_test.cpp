// The command fuzz harness runs every program as the user who fuzzes: inputs that could name a
// file outside its working directory must be skipped, while division is still fuzzed.
#include <gtest/gtest.h>

#include "../fuzz/command_fuzz_harness.h"

TEST(CommandFuzzConfinement, SkipsInputsThatCouldNameAPathOutside) {
    struct Case { const char* text; bool skipped; };
    const Case cases[] = {
        {"calc 1/2", false},       {"calc x/(y+1)", false},   {"det 1,2;3,4/2", false},
        {"lopen a/b", false},      {"calc (1)/2", false},     {"calc 1 / 2", true},
        {"lopen /etc/passwd", true}, {"/x", true},            {"mopen x/../y", true},
        {"mopen x//y", true},      {"sopen ~/x", true},       {"calc 1,/\xC8", true},
        {"ecreate a\n/root", true}, {"edel 0\n\t/tmp/x", true}, {"calc 1/.5", true},
    };
    for (const Case& c : cases) EXPECT_EQ(command_fuzz::names_a_path(c.text), c.skipped) << c.text;
}
