// What TAB offers: names the line can use, and no command that lookup would not find.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/completion.h"
#include "expr/engine_lists.h"

namespace {
bool offers(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

// The engine lists must be filled before the names are collected. They are freed again before the
// checks run, so the checks rely on the returned list owning its strings.
TEST(Completion, ExpressionsGetFunctionsWithTheirParenthesisAndConstants) {
    init_engine_lists();
    const auto names = completion_names(platform::LineKind::Expression);
    free_engine_lists();
    EXPECT_TRUE(offers(names, "sqrt("));
    EXPECT_FALSE(offers(names, "sqrt"));
    EXPECT_TRUE(offers(names, "M_PI"));
}

TEST(Completion, CommandsAreTheNamesLookupFinds) {
    const auto names = completion_names(platform::LineKind::Command);
    for (const char* found : {"calc", "tvload", "tvsc_init", "exit"})
        EXPECT_TRUE(offers(names, found)) << found;
    // The empty string is compared as a whole name, so a blank entry among the offers would fail
    // here too.
    for (const char* not_found : {"cmd", "exec", "info", ""})
        EXPECT_FALSE(offers(names, not_found)) << not_found;
}
