// Text helpers: key names and replacement.
#include <gtest/gtest.h>

#include "shell/text_helpers.h"

// Checks key_name and replace_all by comparing returned strings with literal expectations, the
// second through a table of cases.
TEST(KeyName, LowerCasesAndJoinsWithUnderscores) {
    EXPECT_EQ(key_name("Show Programs Descriptions"), "show_programs_descriptions");
    EXPECT_EQ(key_name("Degrees Entering on Trigonometric Operations"),
              "degrees_entering_on_trigonometric_operations");
    // Parentheses pass through unchanged; just the letters and spaces are converted.
    EXPECT_EQ(key_name("Open Env (tvvl)"), "open_env_(tvvl)");
    EXPECT_EQ(key_name(""), "");
}

TEST(ReplaceAll, LeftToRightWithoutOverlap) {
    struct Case { const char* text; const char* pattern; const char* with; const char* result; };
    // Matching resumes after each replaced piece, so "aaa" becomes "ba" with the last a left over.
    // An empty replacement deletes the match.
    const Case cases[] = {
        {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "b", "ba"},
        {"x%sy%s", "%s", "PATH", "xPATHyPATH"},
        {"none", "zz", "q", "none"},
        {"abc", "abc", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(replace_all(c.text, c.pattern, c.with), c.result);
    }
}
