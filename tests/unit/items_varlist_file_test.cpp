// Varlist files: executed line by line, written back as assignments at every precision; the
// engine sees the current varlist; the matrix reader evaluates elements with the parser on.
#include <gtest/gtest.h>

#include "test_files.h"

#include <fstream>
#include <sstream>

#include "expr/current_varlist.h"
#include "expr/engine_lists.h"
#include "expr/number_input.h"
#include "items/item_lists.h"
#include "items/matrix_payload.h"
#include "items/varlist_payload.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/shell_state.h"

namespace {

// Feeds varlist and matrix text through the item lists and the expression engine and checks the
// values, the console output and the file written back. SetUp sends console output to `out` before
// it builds the engine lists, and TearDown clears the item lists, engine lists, shell state and
// layout, which are global and would otherwise reach the next test. The tests load text with open
// and then ask the engine for a name through value_of, so a value is read the way any expression
// would read it.
struct VarlistFiles : ::testing::Test {
    std::string out;
    void SetUp() override {
        platform::use_test_console("", &out);
        init_engine_lists();
        configure_layout(2);
    }
    void TearDown() override {
        reset_item_lists_for_tests();
        free_engine_lists();
        reset_shell_state_for_tests();
        set_current_layout(nullptr);
        platform::reset_console_for_tests();
    }
    static void configure_layout(int precision) {
        current_layout().precision = static_cast<std::uint8_t>(precision);
        current_layout().set(BoolSetting::ShowAverageTimeAfterOperations, false);
    }
    static bool open(const std::string& path, const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before item_open_path reads it. Binary mode keeps the "\r\n" of a test text as
        // written.
        std::ofstream(path, std::ios::binary) << text;
        return item_open_path(ItemType::Varlist, path);
    }
    static double value_of(const char* name) {
        // If the name cannot be evaluated, the preset -1 is returned, so the caller compares a
        // defined number.
        double value = -1;
        EXPECT_TRUE(parse_number_input(name, value)) << name;
        return value;
    }
};

}  // namespace

TEST_F(VarlistFiles, LinesRunInOrderAndABadLineIsReportedAndSkipped) {
    // Later lines build on earlier ones: c = 3 * 2 = 6, and d = 6 + 27.2 still works after the
    // unclosed bracket in the line before it.
    ASSERT_TRUE(open("v.tvvl", "a = 3;\r\nc = a * 2;\n\nx = (1+;\nd = c + global;\ny = 1/0;\n"));
    EXPECT_DOUBLE_EQ(value_of("c"), 6.0);
    EXPECT_DOUBLE_EQ(value_of("d"), 6.0 + 27.2);
    EXPECT_DOUBLE_EQ(value_of("ANS"), 0.0);
    EXPECT_NE(out.find("Parse Error ("), std::string::npos);
    EXPECT_NE(out.find("Eval Error: 18.\n"), std::string::npos);
}

TEST_F(VarlistFiles, SavedAssignmentsReadBackRoundedAndWithoutAnsAndGlobal) {
    struct Case {
        int precision;
        const char* file;
    };
    const Case cases[] = {
        {0, "b = 2;\na = 1;\n"},  // "%.0f" rounds 2.5 to even
        {3, "b = 2.500;\na = 1.000;\n"},
        {6, "b = 2.500000;\na = 1.000000;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precision);
        // Without this, index 0 would still be the item of the previous case, and item_save would
        // write that one.
        reset_item_lists_for_tests();
        configure_layout(c.precision);
        ASSERT_TRUE(open("v.tvvl", "a = 1;\nb = 2.5;\nANS = 4;\n"));
        ASSERT_TRUE(item_save(0, ItemType::Varlist));
        EXPECT_EQ(read_file("v.tvvl"), c.file);  // newest first, ANS and global never written
        reset_item_lists_for_tests();
        configure_layout(c.precision);
        ASSERT_TRUE(open("v.tvvl", read_file("v.tvvl")));
        EXPECT_DOUBLE_EQ(value_of("a"), 1.0);
        EXPECT_DOUBLE_EQ(value_of("b"), c.precision == 0 ? 2.0 : 2.5);
    }
}

TEST_F(VarlistFiles, TheConsoleListingShowsAnsAndGlobal) {
    ASSERT_TRUE(open("v.tvvl", "a = 1;\n"));
    // Drops what opening the file printed, so the exact comparison covers the listing alone.
    out.clear();
    item_at(0, ItemType::Varlist).payload->view(false);
    EXPECT_EQ(out, "\nVariable list items:\n\na = 1.00;\nANS = 0.00;\nglobal = 27.20;\n");
}

TEST_F(VarlistFiles, TheEngineUsesTheCurrentVarlistAndItsAns) {
    ASSERT_TRUE(open("one.tvvl", "x = 1;\n"));
    ASSERT_TRUE(open("two.tvvl", "x = 2;\n"));
    EXPECT_EQ(loaded_varlist_count(), 2);
    // Opening a second file does not make it current: x stays 1 until index 1 is selected.
    EXPECT_DOUBLE_EQ(value_of("x"), 1.0);
    set_current_index(1, ItemType::Varlist);
    EXPECT_DOUBLE_EQ(value_of("x"), 2.0);
    store_last_result(42);
    EXPECT_DOUBLE_EQ(value_of("ANS"), 42.0);
    EXPECT_DOUBLE_EQ(*current_ans_slot(), 42.0);
}

TEST_F(VarlistFiles, MatrixElementsAreExpressionsOverTheCurrentVarlist) {
    ASSERT_TRUE(open("v.tvvl", "k = 4;\n"));
    std::ofstream("m.tvmat") << "1.00; k*2; \nbad+; 3; \n";
    ASSERT_TRUE(item_open_path(ItemType::Matrix, "m.tvmat"));
    const Matrix* m = current_matrix();
    ASSERT_NE(m, nullptr);
    // k*2 gives 4 * 2 = 8. In the second row the failed element takes no column, so 3 moves to the
    // front and the missing last place is filled with 0.
    const MatrixData expected = {{1, 8}, {3, 0}};  // the element that fails is reported, not taken
    EXPECT_EQ(m->data, expected);
    EXPECT_NE(out.find("Parse Error ("), std::string::npos);
}
