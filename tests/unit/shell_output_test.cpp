// Output routines: formats, verbatim texts, error reports.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "platform/console.h"
#include "shell/messages.h"
#include "shell/output.h"
#include "shell/program_entry.h"
#include "shell/shell_hooks.h"

namespace {
// Checks the console output routines against the exact text they should produce. The fixture sends
// console output to the string out before each test and resets the console afterwards, so a test
// prints first and then compares or searches out. Text from successive calls accumulates there.
// The format_fixed test needs no console and compares its results with snprintf instead.
struct CapturedConsole : ::testing::Test {
    std::string out;
    void SetUp() override { platform::use_test_console("", &out); }
    void TearDown() override { platform::reset_console_for_tests(); }
};
}  // namespace

TEST_F(CapturedConsole, PercentInArgumentIsPrintedVerbatim) {
    // The argument contains its own "%s"; a second formatting pass would look for an argument that
    // was not passed.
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
    // With no cause given, the row's own error number supplies the "Operation not permitted" text.
    print_message<messages::no_items_loaded>("Matrix");
    EXPECT_NE(out.find("There aren't any Matrix Items currently loaded in memory.\nERRORE: "
                       "Operation not permitted"),
              std::string::npos);
}

TEST_F(CapturedConsole, OverflowOnlyForInfinities) {
    // The largest double is finite and NaN is not an infinity, so neither call may print; the
    // exact comparison below allows just the one message from -INFINITY.
    EXPECT_FALSE(check_overflow(std::numeric_limits<double>::max(), true));
    EXPECT_FALSE(check_overflow(std::nan(""), true));
    EXPECT_TRUE(check_overflow(-INFINITY, true));
    EXPECT_EQ(out, "\nOUTPUT OVERFLOW ERROR.\n\n");
}

TEST_F(CapturedConsole, ACutMessageKeepsItsClosingLineBreaks) {
    const std::string path(3000, 'p');
    print_colored(ColorRole::User, "File:\n%s\nnot found.\n\n", path.c_str());
    // The full text would be 3019 characters. The 2047 kept are "File:\n" (6), 2039 of the p's and
    // the two final line breaks, so "not found." is dropped.
    EXPECT_EQ(out.size(), 2047u);
    EXPECT_EQ(out.substr(out.size() - 3), "p\n\n");
}

// The fast "%.*f" must give printf's bytes for every double and precision: exact ties round to
// even, negative zero keeps its sign, huge and tiny values and the non-finite ones included.
TEST(FormatFixed, GivesPrintfsBytes) {
    std::vector<double> values = {0.0, -0.0, 0.125, 0.375, 2.5, -2.5, 1.005, 0.045, 1e-320,
                                  5e-324, 1e22, 1e23, 9007199254740993.0, 1.7976931348623157e308,
                                  -1.7976931348623157e308, std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN()};
    std::uint64_t state = 88172645463325252ull;
    for (int i = 0; i < 5000; ++i) {  // random bit patterns: every magnitude and sign
        // The fixed, nonzero seed makes the sequence repeatable; a zero state would stay zero
        // under these shifts and xors.
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        double d;
        std::memcpy(&d, &state, sizeof d);
        values.push_back(d);
        // Steps of 0.125 from -12500 to 12499.875; remainder 1 gives -12499.875, an exact tie at
        // two places.
        values.push_back(static_cast<double>(state % 200000) / 8.0 - 12500.0);  // ties at 2-3 places
        // The shift leaves 53 bits, which a double holds exactly, and ldexp then scales by a power
        // of two from 0 down to -79.
        values.push_back(std::ldexp(static_cast<double>(state >> 11), -static_cast<int>(state % 80)));
    }
    char fast[fixed_text_size];
    // The longest text is a sign, 309 integer digits, a point and 255 decimals, 566 characters, so
    // snprintf never truncates here.
    static char slow[1024];
    for (int precision : {0, 1, 2, 3, 6, 9, 14, 15, 16, 17, 20, 40, 41, 255})
        for (double value : values) {
            std::snprintf(slow, sizeof slow, "%.*f", precision, value);
            ASSERT_EQ(format_fixed(fast, value, precision), std::string_view(slow))
                << precision << " " << value;
        }
}

TEST_F(CapturedConsole, AProgramOutOfMemoryIsReportedAndEndsThatProgramOnly) {
    // Replaces the empty input from SetUp while still capturing into out.
    platform::use_test_console("x\n", &out);  // the key the pause takes
    const ProgramEntry entry{"Greedy", "greedy", "", [](const ProgramCall&) {
                                 print_plain("started\n");
                                 throw std::bad_alloc();
                             },
                             KIND_PROGRAM};
    // run_interactive has to absorb the bad_alloc itself, and text printed before the throw must
    // survive ahead of the report.
    EXPECT_NO_THROW(run_interactive(entry));
    EXPECT_NE(out.find("started\n" + std::string(SEPARATOR_LINE) +
                       "An error occured during Heap Dynamic Memory Allocation.\nERRORE: Cannot "
                       "allocate memory\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\n(Sub)Program Terminating...\n\n"), std::string::npos);
}

// Quiet mode judges whole lines wherever the writes split them: a line break that ends a line
// begun by an earlier write is kept; empty and separator lines and chrome go; an error message
// is shown even inside chrome, counted, and ends its line.
TEST_F(CapturedConsole, QuietModeKeepsTheAnswerLinesWhole) {
    struct Case {
        const char* name;
        void (*write)();
        const char* expected;
        std::size_t errors;
    };
    const Case cases[] = {
        {"split line", [] { write_plain("\t1.00"); write_colored(ColorRole::User, "\t2.00"); write_plain("\n\n"); },
         "\t1.00\t2.00\n", 0},
        {"separators and empty lines", [] { print_plain("%s", SEPARATOR_LINE); print_system("\nDone.\n\n"); },
         "Done.\n", 0},
        {"chrome", [] { const QuietHidden chrome; print_colored(ColorRole::User, "menu\n"); }, "", 0},
        {"not chrome", [] { const QuietHidden chrome(false); print_plain("answer\n"); }, "answer\n", 0},
        {"error inside chrome", [] { const QuietHidden chrome; print_error(EPERM, "No"); },
         "No.\nERRORE: Operation not permitted\n", 1},
        {"error ends its line", [] { const ErrorMessage error; print_colored(ColorRole::Errors, "\nUSAGE: x"); },
         "USAGE: x\n", 1},
    };
    for (const Case& c : cases) {
        out.clear();
        set_quiet_output(true);
        c.write();
        EXPECT_EQ(out, c.expected) << c.name;
        EXPECT_EQ(error_messages_printed(), c.errors) << c.name;
        set_quiet_output(false);
    }
}

// Pieces joined into one write must reach a timestamped console and a log as the separate
// writes did: each coloured piece stamped and copied on its own, plain pieces neither.
TEST_F(CapturedConsole, PiecesKeepTheirOwnStampsAndLogCopies) {
    static std::vector<std::string> logged;
    static bool stamps = false, log = false;
    ShellHooks& hooks = shell_hooks();
    const ShellHooks saved = hooks;
    hooks.timestamps_setting = [] { return stamps; };
    hooks.log_loaded = [] { return log; };
    hooks.log_append = [](std::string_view text) { logged.emplace_back(text); };
    const auto write = [] {
        write_pieces({plain_piece("\n"), colored_piece(ColorRole::User, "Result is"),
                      colored_piece(ColorRole::User, ": 1.00.\n")});
    };
    write();
    EXPECT_EQ(out, "\nResult is: 1.00.\n");
    for (const bool with_log : {false, true}) {
        stamps = !with_log;
        log = with_log;
        out.clear();
        logged.clear();
        write();
        ASSERT_EQ(out.substr(0, 2), "\n[") << with_log;
        const std::size_t second = out.find("] - Result is[");
        ASSERT_NE(second, std::string::npos) << out;
        EXPECT_NE(out.find("] - : 1.00.\n", second + 1), std::string::npos) << out;
        EXPECT_EQ(logged.size(), with_log ? 2u : 0u);
    }
    hooks = saved;
}
