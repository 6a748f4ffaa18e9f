// The one-line matrix text form, the matrix printer and the last printed matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "matrix/decimal_text.h"
#include "expr/number_input.h"
#include "expr/number_read.h"
#include "matrix/matrix_text.h"
#include "platform/console.h"
#include "platform/termination.h"
#include "settings/layout.h"

namespace {

// Checks the path from one-line text to a matrix and from a matrix to printed text, with each test
// starting from a reset layout, an empty last printed matrix and a console captured in `out`.
// Tests change settings through `current_layout()` before they parse or print, since both take
// their behaviour from that shared state. Text goes through `parsed()`, which also checks the
// shape, while printing is judged by the exact characters in a file or in `out`.
struct MatrixText : ::testing::Test {
    std::string out;
    void SetUp() override {
        set_current_layout(nullptr);
        reset_last_printed_matrix();
        platform::use_test_console("", &out);
    }
    // The console holds a pointer to the member `out`, so it must be detached before the fixture
    // object is destroyed.
    void TearDown() override {
        platform::reset_console_for_tests();
        set_current_layout(nullptr);
    }
    // Fails the test unless the result is rectangular: `rows` matches the stored rows, and each
    // row has exactly `columns` elements, even when that is 0.
    static MatrixData parsed(std::string_view text) {
        Matrix m;
        EXPECT_TRUE(matrix_parse(text, m, read_matrix_element));
        EXPECT_EQ(m.data.size(), m.rows);
        for (const auto& row : m.data) EXPECT_EQ(row.size(), m.columns);
        return m.data;
    }
};

}  // namespace

// Empty pieces between separators vanish instead of becoming zeros, and the first remaining row
// fixes the width. So "1;2,3,4;5" is one column wide and keeps only the 2 of its second row.
TEST_F(MatrixText, ParsesRowsAndIgnoresRunsOfSeparators) {
    struct Case { const char* text; MatrixData expected; };
    const Case cases[] = {
        {"1,2;3,4", {{1, 2}, {3, 4}}},
        {"1,2;3,4;", {{1, 2}, {3, 4}}},
        {";1,2;;3,4", {{1, 2}, {3, 4}}},
        {",1,,2,;3,4", {{1, 2}, {3, 4}}},
        {"5", {{5}}},
        {" -1.5e1 , 0x10 ;2abc,nope", {{-15, 16}, {2, 0}}},
        {"2*3,x", {{2, 0}}},                    // no expressions with the parser off
        {"1,2,3;4", {{1, 2, 3}, {4, 0, 0}}},   // a short row is padded with 0
        {"1;2,3,4;5", {{1}, {2}, {5}}},        // a long row loses what is beyond the first
        {"", {}},
        {";;", {}},
        {";,,;", {{}}},                         // a row without elements: 1 × 0
    };
    set_current_layout(nullptr);
    // With the parser off an element is worth its leading number, or 0 if it has none: "2*3" gives
    // 2 and "x" gives 0.
    current_layout().set(BoolSetting::MatrixesItemsInsertingParser, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parsed(c.text), c.expected);
    }
}

TEST_F(MatrixText, LongRowsAreReadWhole) {
    current_layout().set(BoolSetting::MatrixesItemsInsertingParser, false);
    std::string text;
    // A fraction of .125 is exact in binary, so the last element can be compared without a
    // tolerance. The trailing comma must not add a 301st element.
    for (int i = 1; i <= 300; ++i) text += std::to_string(i) + ".125,";
    const MatrixData m = parsed(text);
    ASSERT_EQ(m.size(), 1u);
    ASSERT_EQ(m[0].size(), 300u);
    EXPECT_EQ(m[0][299], 300.125);
}

TEST_F(MatrixText, LazyExecutionDoesNotChangeTheResult) {
    current_layout().set(BoolSetting::MatrixesItemsInsertingParser, false);
    std::string text;
    for (int r = 0; r < 23; ++r) {
        // Row 0 sets the width to 17. Rows 1 to 11 and 20 to 22 are shorter and get padded, rows
        // 13 to 19 are longer and get cut, so both modes must handle uneven rows alike.
        for (int c = 0; c < (r == 0 ? 17 : 5 + r % 20); ++c) text += std::to_string(r * 100 + c) + ",";
        text += ";";
    }
    current_layout().set(BoolSetting::LazyExecution, true);
    const MatrixData lazy = parsed(text);
    current_layout().set(BoolSetting::LazyExecution, false);
    current_layout().stabilizer_factor = 4;
    const MatrixData blocks = parsed(text);
    EXPECT_EQ(lazy, blocks);
    // Equal results could still share the same mistake, so the size is checked separately.
    EXPECT_EQ(lazy.size(), 23u);
    EXPECT_EQ(lazy[0].size(), 17u);
}

TEST_F(MatrixText, ParserOnLeavesOutElementsThatFail) {
    current_layout().set(BoolSetting::MatrixesItemsInsertingParser, true);
    const MatrixData m = parsed("1,(,3;4,5");
    // The failed "(" leaves no 0 behind: 3 moves up to the second column, which makes the matrix
    // two columns wide.
    EXPECT_EQ(m, (MatrixData{{1, 3}, {4, 5}}));
    EXPECT_NE(out.find("Parse Error"), std::string::npos);
}

// Plain literals skip the engine while the parser is on; they must read exactly as the
// engine reads them (or be refused as it refuses them): the sign of a zero, long digit runs.
TEST_F(MatrixText, LiteralElementsReadAsTheEngineReadsThem) {
    current_layout().set(BoolSetting::MatrixesItemsInsertingParser, true);
    const std::string huge(400, '9');
    const char* texts[] = {"7", " -12.5 ", "+3", "-0", "0.1", "-0.30000000000000004",
                           "123456789012345678901234567890", huge.c_str(), "1.", ".5", "- 4"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Different starting values make the comparison fail if either reader reports success
        // without storing a number.
        double fast = 1, engine = 2;
        const bool fast_read = read_matrix_element(text, fast);
        ASSERT_EQ(fast_read, parse_number_input(text, engine));
        if (!fast_read) continue;
        // -0 and 0 compare equal, so only the sign bit can tell them apart.
        EXPECT_EQ(std::signbit(fast), std::signbit(engine));
        EXPECT_EQ(fast, engine);
    }
}

TEST_F(MatrixText, PrintsToAFileExactlyOneLinePerRow) {
    current_layout().precision = 3;
    const std::string path = "m.tvmat";
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    matrix_print(f, {{1, 2.5, -3}}, {1, 3});
    // Closing flushes the buffered rows, which must happen before the file is read back.
    std::fclose(f);
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "1.000; 2.500; -3.000; \n");
    // Printing to a file leaves the remembered matrix in its reset state, 1 by 1 without storage,
    // although the printed one was 1 by 3.
    EXPECT_FALSE(last_printed_matrix().has_storage());
    EXPECT_EQ(last_printed_matrix().rows, 1);
    EXPECT_EQ(last_printed_matrix().columns, 1);
    EXPECT_EQ(out, "");
}

// While the program ends (SIGTERM), a listing on the screen stops before its first row, but a
// file, as the shutdown writes it, is written whole.
TEST_F(MatrixText, WhileTheProgramEndsOnlyTheScreenListingStops) {
    // A destructor clears the termination state even when a failed ASSERT leaves the test early;
    // otherwise later tests would run as if the program were ending.
    struct Reset {
        ~Reset() { platform::reset_termination_for_tests(); }
    } reset;
    platform::raise_termination_for_tests(SIGTERM);
    const std::string path = "ending.tvmat";
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    matrix_print(f, {{1, 2}, {3, 4}}, {2, 2});
    std::fclose(f);
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "1.00; 2.00; \n3.00; 4.00; \n");
    std::remove(path.c_str());
    EXPECT_THROW(matrix_print(stdout, {{1, 2}, {3, 4}}, {2, 2}), platform::ProgramExit);
    // Looks for the first cell instead of demanding an empty `out`, so output ahead of the rows is
    // allowed.
    EXPECT_EQ(out.find("1.00"), std::string::npos);
}

TEST_F(MatrixText, ConsolePrintKeepsTheLastPrintedMatrix) {
    const MatrixData first = {{1, 2}, {3, 4}};
    matrix_print(stdout, first, {2, 2});
    // On the screen a blank line comes before the rows and three follow them; the file form has
    // none of these.
    EXPECT_EQ(out, "\n1.00; 2.00; \n3.00; 4.00; \n\n\n\n");
    EXPECT_EQ(last_printed_matrix().data, first);
    EXPECT_EQ(last_printed_matrix().rows, 2);

    const MatrixData second = {{7, 8, 9}};
    matrix_print(stdout, second, {1, 3});
    EXPECT_EQ(last_printed_matrix().data, second);
    EXPECT_EQ(last_printed_matrix().columns, 3);

    Matrix current{{{0}}, 1, 1};
    ASSERT_TRUE(copy_last_printed_into(current));
    EXPECT_EQ(current.data, second);
    EXPECT_EQ(current.columns, 3);
    // Distinct row buffers show a deep copy, so later changes to `current` can't alter the
    // remembered matrix.
    EXPECT_NE(current.data[0].data(), last_printed_matrix().data[0].data());

    reset_last_printed_matrix();
    EXPECT_FALSE(copy_last_printed_into(current));
}

// An incomplete tail is dropped, so "1e" reads as 1 and "0x" as 0. Overflow gives a signed
// infinity, 1e-400 underflows to 0, and 1e-310 survives as a subnormal.
TEST(DecimalText, ReadsTheLeadingNumberLikeTheCLibrary) {
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"  42", 42},     {"+3.5x", 3.5},  {"-0.25e2", -25}, {"1e", 1},
        {"0x1A", 26},     {"0x", 0},       {"--5", 0},       {"", 0},
        {".5", 0.5},      {"1e999", HUGE_VAL}, {"-1e999", -HUGE_VAL},
        {"1e-400", 0},    {"1e-310", 1e-310},  {"inf", HUGE_VAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(leading_decimal_value(c.text), c.value);
    }
    // NaN is unequal even to itself, so it can't be a row of the table.
    EXPECT_TRUE(std::isnan(leading_decimal_value("nan")));
    EXPECT_TRUE(std::signbit(leading_decimal_value("-0")));
}
