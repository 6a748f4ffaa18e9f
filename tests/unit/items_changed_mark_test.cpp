// The changed mark: automatic saves write changed items only, and never a file whose load
// dropped, padded or skipped something; oversized matrices are refused, not cut.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_files.h"

#include "expr/current_varlist.h"
#include "expr/engine_lists.h"
#include "expr/number_input.h"
#include "items/item_lists.h"
#include "items/matrix_payload.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/shell_state.h"

namespace {

// Checks which saves rewrite an item's file and which leave it alone. A test writes a file by
// hand, opens it as an item and may change it in memory, through current_matrix() or an evaluated
// assignment. It then runs item_save_if_changed, item_save_all or item_save and compares the file
// with what it held before, and the console text gathered in out. The engine lists are set up
// before an item is opened, and the items are dropped before those lists are freed.
struct ChangedMark : ::testing::Test {
    std::string out;
    void SetUp() override {
        platform::use_test_console("", &out);
        init_engine_lists();
        current_layout().set(BoolSetting::ShowAverageTimeAfterOperations, false);
        current_layout().set(BoolSetting::MatrixesItemsInsertingParser, false);
    }
    void TearDown() override {
        reset_item_lists_for_tests();
        free_engine_lists();
        reset_shell_state_for_tests();
        set_current_layout(nullptr);
        platform::reset_console_for_tests();
    }
    static bool open(ItemType type, const std::string& path, const std::string& text) {
        write_file(path, text);
        return item_open_path(type, path);
    }
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa". The tests use it where a note must appear exactly once.
    static std::size_t count(const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

// A piece of the console note, cut off in mid-sentence; the line break inside it is part of the
// match.
constexpr const char* kept_note = "kept as it is: it did not load whole,\nso only an explicit save";

}  // namespace

TEST_F(ChangedMark, AutomaticSavesWriteChangedItemsOnly) {
    // The hand-written text differs from what the writer produces for the same values ("1.00;
    // 2.00; "), so even a rewrite without a change would show in the file.
    ASSERT_TRUE(open(ItemType::Matrix, "m.tvmat", "1 2\n"));
    ASSERT_TRUE(open(ItemType::Varlist, "v.tvvl", "x = 1;\n"));
    for (ItemType type : {ItemType::Matrix, ItemType::Varlist})
        EXPECT_TRUE(item_save_if_changed(0, type));
    EXPECT_EQ(read_file("m.tvmat"), "1 2\n");  // as written by hand: never rewritten
    EXPECT_EQ(read_file("v.tvvl"), "x = 1;\n");

    // The cell is set directly, with no call that tells the item about it, so the save has to find
    // the change by itself.
    current_matrix()->data[0][0] = 5;
    double value = 0;
    ASSERT_TRUE(parse_number_input("y = 2", value));  // an evaluation that assigns
    for (ItemType type : {ItemType::Matrix, ItemType::Varlist})
        EXPECT_TRUE(item_save_if_changed(0, type));
    EXPECT_EQ(read_file("m.tvmat"), "5.00; 2.00; \n");
    // The newly assigned variable comes first, ahead of the one loaded from the file.
    EXPECT_EQ(read_file("v.tvvl"), "y = 2.00;\nx = 1.00;\n");

    write_file("m.tvmat", "edited elsewhere\n");  // a successful save cleared the mark
    item_save_all(ItemType::Matrix, SaveKind::Automatic);
    EXPECT_EQ(read_file("m.tvmat"), "edited elsewhere\n");
    // The skipped matrix still counts as saved.
    EXPECT_NE(out.find("1 elements has been correctly saved.\n"), std::string::npos);
    EXPECT_TRUE(item_save(0, ItemType::Matrix));  // an explicit save always writes
    EXPECT_EQ(read_file("m.tvmat"), "5.00; 2.00; \n");
}

// An unchanged matrix without storage is not skipped: every save still refuses it and counts
// it as not saved, as before there was a mark.
TEST_F(ChangedMark, AnEmptyMatrixIsRefusedByEverySave) {
    ASSERT_TRUE(open(ItemType::Matrix, "e.tvmat", ""));
    for (SaveKind kind : {SaveKind::Automatic, SaveKind::All}) {
        // Cleared for each kind, so that the second pass cannot succeed on the messages of the
        // first.
        out.clear();
        item_save_all(ItemType::Matrix, kind);
        EXPECT_NE(out.find("CURRENT MATRIX CURRENTLY NOT ALLOCATED"), std::string::npos);
        EXPECT_NE(out.find("0 elements has been correctly saved.\n"), std::string::npos) << out;
    }
}

// An unchanged item whose file has gone is written again, or reported and not counted.
TEST_F(ChangedMark, AnUnchangedItemWhoseFileVanishedIsWrittenAgain) {
    std::filesystem::create_directory("gone");
    ASSERT_TRUE(open(ItemType::Varlist, "v.tvvl", "x = 1;\n"));
    ASSERT_TRUE(open(ItemType::Varlist, "gone/w.tvvl", "y = 2;\n"));
    std::filesystem::remove("v.tvvl");
    // Without its directory gone/w.tvvl cannot be created again, while v.tvvl can: one item
    // succeeds and one fails in the same pass.
    std::filesystem::remove_all("gone");
    item_save_all(ItemType::Varlist, SaveKind::Automatic);
    // The text comes from memory in the writer's format, hence 1.00 and not the 1 that was typed.
    EXPECT_EQ(read_file("v.tvvl"), "x = 1.00;\n");
    EXPECT_NE(out.find("gone/w.tvvl"), std::string::npos) << out;  // the failure, reported
    EXPECT_NE(out.find("1 elements has been correctly saved.\n"), std::string::npos) << out;
}

TEST_F(ChangedMark, ALossyLoadIsKeptByAutomaticSavesAndWrittenByAnExplicitOne) {
    struct Case {
        ItemType type;
        const char* path;
        // A std::string and not a C string, because one case starts with 64 NUL bytes and would
        // otherwise end at the first of them.
        std::string text;
        const char* load_note;  // what the load itself says
    };
    // The first row sets the width, here 2. In the second row "3" is one number short and "3 4 5"
    // is one too many.
    const Case cases[] = {
        {ItemType::Matrix, "short.tvmat", "1 2\n3\n",
         "short.tvmat\ndid not load whole: row 2 does not hold 2 numbers\n"},
        {ItemType::Matrix, "long.tvmat", "1 2\n3 4 5\n", "row 2 does not hold 2 numbers"},
        {ItemType::Matrix, "word.tvmat", "1 x 2\n", "row 1 does not hold 2 numbers"},
        {ItemType::Varlist, "nul.tvvl", std::string(64, '\0') + "\nz = 1;\n", "Parse Error ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Drops the item of the previous case, so that this one has index 0 and the count of saved
        // elements stays at 1.
        reset_item_lists_for_tests();
        out.clear();
        ASSERT_TRUE(open(c.type, c.path, c.text));
        EXPECT_EQ(count(out, c.load_note), 1u) << out;
        // Set within the loop because resetting the item lists also resets the built-in layout.
        current_layout().set(BoolSetting::SaveLastResults, true);
        // The item has to change, since an unchanged one is passed over without the note that is
        // counted below.
        if (c.type == ItemType::Matrix) current_matrix()->data[0][0] = 9;
        double value = 0;
        if (c.type == ItemType::Varlist) {
            ASSERT_TRUE(parse_number_input("w = 3", value));
        }

        item_save_all(c.type, SaveKind::Automatic);  // the exit-time save
        EXPECT_TRUE(item_save_if_changed(0, c.type));  // autosaving
        EXPECT_EQ(read_file(c.path), c.text);
        // Two automatic saves ran, but the note is printed once.
        EXPECT_EQ(count(out, kept_note), 1u) << out;
        EXPECT_NE(out.find("1 elements has been correctly saved.\n"), std::string::npos);

        EXPECT_TRUE(item_save(0, c.type));
        EXPECT_NE(read_file(c.path), c.text);
    }
}

TEST_F(ChangedMark, AnUnchangedLossyItemIsSkippedInSilence) {
    ASSERT_TRUE(open(ItemType::Matrix, "short.tvmat", "1 2\n3\n"));
    // Removes the load's own message, so that the whole remaining output can be compared.
    out.clear();
    item_save_all(ItemType::Matrix, SaveKind::Automatic);
    EXPECT_EQ(out, "1 elements has been correctly saved.\n\n");
    EXPECT_EQ(read_file("short.tvmat"), "1 2\n3\n");
}

TEST_F(ChangedMark, AMatrixBeyond65535RowsOrColumnsIsRefusedNotCut) {
    std::string rows;
    // 70000 cut to 16 bits would be 4464, a size that looks valid; hence the check for a refusal
    // and not just for a smaller matrix.
    for (int i = 0; i < 70000; ++i) rows += "1\n";
    std::string columns;
    for (int i = 0; i < 70000; ++i) columns += "1 ";
    for (const std::string& text : {rows, columns + "\n"}) {
        out.clear();
        EXPECT_FALSE(open(ItemType::Matrix, "big.tvmat", text));
        EXPECT_EQ(item_count(ItemType::Matrix), 0u);
        EXPECT_NE(out.find("Matrix File:\nbig.tvmat\nholds more than 65535 rows or columns: not "
                           "loaded.\nERRORE: File too large\n"),
                  std::string::npos)
            << out.substr(0, 300);
        EXPECT_EQ(read_file("big.tvmat"), text);
    }
    std::string most;
    // Exactly 65535 rows is the largest count accepted.
    for (int i = 0; i < 65535; ++i) most += "1\n";
    EXPECT_TRUE(open(ItemType::Matrix, "most.tvmat", most));
    EXPECT_EQ(current_matrix()->rows, 65535);
}
