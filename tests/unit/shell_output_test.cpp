// Output routines: formats, verbatim texts, error reports.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/console.h"
#include "shell/messages.h"
#include "shell/output.h"

namespace {
struct CapturedConsole : ::testing::Test {
    std::string out;
    void SetUp() override { platform::use_test_console("", &out); }
    void TearDown() override { platform::reset_console_for_tests(); }
};
}  // namespace

TEST_F(CapturedConsole, PercentInArgumentIsPrintedVerbatim) {
    print_colored(ColorRole::User, "%s", "100%s done");
    EXPECT_EQ(out, "100%s done");
}

TEST_F(CapturedConsole, ErrorReportHasSeparatorsAndLibraryText) {
    print_error(ENOENT, "Not possible to %s File File:\n%s", "read", "a.txt");
    EXPECT_EQ(out, std::string(SEPARATOR_LINE) + "Not possible to read File File:\na.txt" +
                       ".\nERRORE: No such file or directory\n" + SEPARATOR_LINE);
}

// A row's words fill its "%s" places in turn and are never read as a format; a caller's
// cause replaces the row's usual number.
TEST_F(CapturedConsole, MessageRowFillsWordsAndTakesTheCause) {
    print_message<messages::file_access>(EBADF, "write/create", "100%s.txt");
    EXPECT_EQ(out, std::string(SEPARATOR_LINE) +
                       "Not possible to write/create File File:\n100%s.txt.\nERRORE: Bad file "
                       "descriptor\n" + SEPARATOR_LINE);
    out.clear();
    print_message<messages::no_items_loaded>("Matrix");
    EXPECT_NE(out.find("There aren't any Matrix Items currently loaded in memory.\nERRORE: "
                       "Operation not permitted"),
              std::string::npos);
}

TEST_F(CapturedConsole, OverflowOnlyForInfinities) {
    EXPECT_FALSE(check_overflow(std::numeric_limits<double>::max(), true));
    EXPECT_FALSE(check_overflow(std::nan(""), true));
    EXPECT_TRUE(check_overflow(-INFINITY, true));
    EXPECT_EQ(out, "\nOUTPUT OVERFLOW ERROR.\n\n");
}

TEST_F(CapturedConsole, ACutMessageKeepsItsClosingLineBreaks) {
    const std::string path(3000, 'p');
    print_colored(ColorRole::User, "File:\n%s\nnot found.\n\n", path.c_str());
    EXPECT_EQ(out.size(), 2047u);
    EXPECT_EQ(out.substr(out.size() - 3), "p\n\n");
}
