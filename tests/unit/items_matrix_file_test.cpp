// Matrix files: what the writer produces is read back at every precision; hand-written
// lines; an empty file.
#include <gtest/gtest.h>

#include "test_files.h"

#include <fstream>
#include <sstream>

#include "items/item_lists.h"
#include "items/matrix_payload.h"
#include "matrix/matrix_text.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/shell_state.h"

namespace {

// Checks the way of a matrix from text to memory and back. The open helper writes a file, loads it
// as an item and returns the item's matrix; item_save then writes it in the layout's precision,
// and the test compares the file or loads it again. The precision is set before saving, and set
// again after each reset of the lists. The last tests cover matrices without storage and the copy
// made by an interrupt at a prompt.
struct MatrixFiles : ::testing::Test {
    std::string out;
    void SetUp() override {
        platform::use_test_console("", &out);
        configure_layout(2);
    }
    // The lists' reset also resets the built-in layout.
    static void configure_layout(int precision) {
        current_layout().precision = static_cast<std::uint8_t>(precision);
        current_layout().set(BoolSetting::MatrixesItemsInsertingParser, false);
        current_layout().set(BoolSetting::ShowAverageTimeAfterOperations, false);
    }
    void TearDown() override {
        reset_item_lists_for_tests();
        reset_shell_state_for_tests();
        set_current_layout(nullptr);
        platform::reset_console_for_tests();
    }
    Matrix* open(const std::string& path, const std::string& text) {
        // Binary mode keeps line ends as given, which the "\r\n" case depends on.
        std::ofstream(path, std::ios::binary) << text;
        if (!item_open_path(ItemType::Matrix, path)) return nullptr;
        // A new item goes to the end of the list. The pointer is the item's own matrix, so it must
        // not be used after the lists are reset.
        return matrix_of(item_at(item_count(ItemType::Matrix) - 1, ItemType::Matrix));
    }
};

}  // namespace

TEST_F(MatrixFiles, WrittenFilesReadBackRoundedToThePrecision) {
    struct Case {
        int precision;
        const char* file;
        double first;
    };
    // 1.2345678 becomes 1, 1.23 or 1.234568; -2.75 becomes -3 at precision 0 and is exact at the
    // others.
    const Case cases[] = {
        {0, "1; -3; \n0; 1; \n", 1.0},
        {2, "1.23; -2.75; \n0.00; 1.00; \n", 1.23},
        {6, "1.234568; -2.750000; \n0.000000; 1.000000; \n", 1.234568},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precision);
        reset_item_lists_for_tests();
        configure_layout(c.precision);
        Matrix* m = open("m.tvmat", "1.2345678 -2.75\n0 1\n");
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(item_save(0, ItemType::Matrix));
        EXPECT_EQ(read_file("m.tvmat"), c.file);
        reset_item_lists_for_tests();
        configure_layout(c.precision);
        // The argument is read before open truncates the file, so the saved text is what gets
        // loaded again.
        Matrix* back = open("m.tvmat", read_file("m.tvmat"));
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->rows, 2);
        ASSERT_EQ(back->columns, 2);
        EXPECT_DOUBLE_EQ(back->data[0][0], c.first);
        EXPECT_DOUBLE_EQ(back->data[0][1], c.precision == 0 ? -3.0 : -2.75);
    }
}

TEST_F(MatrixFiles, HandWrittenLinesKeepTheirLastNumberAndTheFirstLineSetsTheColumns) {
    Matrix* m = open("h.tvmat", "1 2 3\r\n4\n\n5 6 7 8\n");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->rows, 4);
    ASSERT_EQ(m->columns, 3);
    // The first line gives three columns. The 4 is padded with zeros, the blank line counts as a
    // row of zeros, and the 8 is dropped.
    const MatrixData expected = {{1, 2, 3}, {4, 0, 0}, {0, 0, 0}, {5, 6, 7}};
    EXPECT_EQ(m->data, expected);
}

TEST_F(MatrixFiles, AnEmptyFileGivesNoStorageAndIsNeverWrittenOver) {
    Matrix* m = open("e.tvmat", "");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->rows, 0);
    EXPECT_EQ(m->columns, 0);
    EXPECT_FALSE(m->has_storage());
    EXPECT_EQ(current_matrix(), m);
    // New content on disk shows whether the refused save touched the file at all.
    std::ofstream("e.tvmat") << "kept";
    EXPECT_FALSE(item_save(0, ItemType::Matrix));
    EXPECT_NE(out.find("CURRENT MATRIX CURRENTLY NOT ALLOCATED"), std::string::npos);
    EXPECT_EQ(read_file("e.tvmat"), "kept");
}

TEST_F(MatrixFiles, SavingChecksTheItemsOwnMatrixNotTheCurrentOne) {
    ASSERT_NE(open("e.tvmat", ""), nullptr);  // current, without storage
    ASSERT_NE(open("f.tvmat", "1 2\n"), nullptr);
    // Item 0 is still the current one, so a check of the current matrix would refuse this save.
    EXPECT_TRUE(item_save(1, ItemType::Matrix));
    EXPECT_EQ(read_file("f.tvmat"), "1.00; 2.00; \n");
}

TEST_F(MatrixFiles, CtrlCAtAPromptCopiesTheLastPrintedMatrixIntoTheCurrentOne) {
    current_layout().set(BoolSetting::ListsItemsAutosaving, true);
    Matrix* m = open("c.tvmat", "1 2\n");
    ASSERT_NE(m, nullptr);
    run_prompt_interrupt_work();  // nothing printed yet: nothing to copy
    EXPECT_EQ(m->rows, 1);
    reset_last_printed_matrix();
    const MatrixData printed = {{7}, {8}};
    // Two rows by one column against the current one by two, so the copy has to change the size
    // along with the data.
    matrix_print(stdout, printed, {2, 1});
    m->data[0][0] = 3;  // a change, which the autosave writes before the copy
    // The order matters within this call: the autosave writes the 3 first, then the copy replaces
    // it in memory.
    run_prompt_interrupt_work();
    EXPECT_EQ(m->data, printed);
    EXPECT_EQ(m->rows, 2);
    EXPECT_EQ(m->columns, 1);
    EXPECT_NE(out.find("\nCurrent Matrix has been equalled\nto Last Matrix Printed.\n\n"),
              std::string::npos);
    EXPECT_EQ(read_file("c.tvmat"), "3.00; 2.00; \n");  // saved before the copy
}
