// The item lists: the 255-item limit, the current item after deletions, the last layout,
// save-as, create over an existing file, rename checks.
#include <gtest/gtest.h>

#include "test_files.h"

#include <fstream>
#include <sstream>

#include "items/item_operations.h"
#include "items/layout_payload.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/shell_state.h"

namespace {

// Runs the operations on the item lists, mostly on layouts: open, add, select, rename, reset and
// delete. Each test starts with base.INI open as item 0 and as the current layout, so a setting
// changed through current_layout() belongs to that item. The operations take an index or a path;
// the tests then check the item count, the current path, the files on disk and the console text in
// out. TearDown empties the lists before it resets the shell state and the console.
struct Items : ::testing::Test {
    std::string out;
    void SetUp() override {
        platform::use_test_console("", &out);
        // A layout of its own, so the settings the tests change are the current layout's.
        write_file("base.INI", "[boolean keys]\nitems_selection_by_path=1\n");
        ASSERT_TRUE(item_open_path(ItemType::Layout, "base.INI"));
    }
    void TearDown() override {
        reset_item_lists_for_tests();
        reset_shell_state_for_tests();
        platform::reset_console_for_tests();
    }
    static void open_layouts(std::initializer_list<const char*> paths) {
        for (const char* path : paths) {
            // Writing comes first because opening a missing file fails. A file that exists is
            // emptied, so base.INI passed again loses the setting SetUp wrote into it.
            write_file(path, "");
            // A failed ASSERT leaves only this helper; the calling test goes on.
            ASSERT_TRUE(item_open_path(ItemType::Layout, path));
        }
    }
};

}  // namespace

TEST_F(Items, TheTwoHundredFiftySixthItemIsRefused) {
    write_file("x.LOG", "");
    // item_open_path takes the same path again and again, so one file is enough to fill the list.
    for (int i = 0; i < 255; ++i) ASSERT_TRUE(item_open_path(ItemType::Log, "x.LOG"));
    out.clear();
    EXPECT_FALSE(item_open_path(ItemType::Log, "x.LOG"));
    EXPECT_EQ(item_count(ItemType::Log), 255u);
    EXPECT_NE(out.find("Failed to add:\nx.LOG\nto the Log Items List"), std::string::npos);
}

TEST_F(Items, OpeningAMissingFileAddsNothing) {
    EXPECT_FALSE(item_open_path(ItemType::Log, "none.LOG"));
    EXPECT_EQ(item_count(ItemType::Log), 0u);
    EXPECT_NE(out.find("An error during:\nnone.LOG\nLog File opening process might have occurred"),
              std::string::npos);
}

TEST_F(Items, DeletingKeepsTheCurrentItemWhereItCan) {
    struct Case {
        // Both are indexes into the list as it stands before the deletion.
        std::size_t current, deleted;
        const char* expected;
    };
    // Items base.INI, b.INI, c.INI.
    constexpr Case cases[] = {
        {2, 2, "b.INI"},     // the current last item: the new last one
        {2, 0, "c.INI"},     // an item before the current one: the same item
        {1, 1, "c.INI"},     // the current middle item: the next one
        {0, 2, "base.INI"},  // an item after the current one
    };
    current_layout().set(BoolSetting::ListsItemsAutosaving, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        reset_item_lists_for_tests();
        open_layouts({"base.INI", "b.INI", "c.INI"});
        set_current_index(c.current, ItemType::Layout);
        // The setting belongs to a layout, and the reset and the new current index have put
        // another layout in force, so it is turned off again.
        current_layout().set(BoolSetting::ListsItemsAutosaving, false);
        // For {2, 0} the list becomes b.INI, c.INI, and the current index must fall from 2 to 1 to
        // stay on c.INI. For {1, 1} index 1 can stay, as c.INI has moved into it.
        item_delete(c.deleted, ItemType::Layout, DeleteMode::Delete);
        ASSERT_EQ(item_count(ItemType::Layout), 2u);
        EXPECT_EQ(current_item_path(ItemType::Layout), c.expected);
        // Compares addresses: the layout in force must be the very object the current item holds,
        // not a copy or the one of a deleted item.
        EXPECT_EQ(&current_layout(), layout_of(*current_item(ItemType::Layout)));
    }
}

TEST_F(Items, DeletingTheCurrentItemPrintsItsPathAndRemovesItsFile) {
    open_layouts({"b.INI"});
    set_current_index(1, ItemType::Layout);
    out.clear();
    item_delete(1, ItemType::Layout, DeleteMode::DeletePhysical);
    // The whole output is compared, so the order counts too: first the deletion, then the layout
    // that takes over.
    EXPECT_EQ(out, "\nIt has been correctly deleted the Layout File:\nb.INI\n\n"
                   "CURRENT LAYOUT:\nbase.INI\n");
    EXPECT_FALSE(std::ifstream("b.INI").good());
}

TEST_F(Items, DeletingAllLayoutsStopsAtTheLastOne) {
    open_layouts({"b.INI", "c.INI"});
    item_delete(0, ItemType::Layout, DeleteMode::DeleteAll);
    EXPECT_EQ(item_count(ItemType::Layout), 1u);
    // Of base.INI, b.INI and c.INI the last one survives, although the index passed was 0.
    EXPECT_EQ(current_item_path(ItemType::Layout), "c.INI");
    EXPECT_NE(out.find("You cannot delete the Last Layout Item Remaining"), std::string::npos);
}

TEST_F(Items, SaveAsWritesACopyOfTheCurrentContentAndMakesItCurrent) {
    // Changed in memory only, so a 7 in the copy proves that the content came from memory and not
    // from base.INI.
    current_layout().precision = 7;
    item_add(std::string("copy.INI"), ItemType::Layout, AddMode::SaveAs);
    ASSERT_EQ(item_count(ItemType::Layout), 2u);
    EXPECT_EQ(current_item_path(ItemType::Layout), "copy.INI");
    EXPECT_EQ(current_layout().precision, 7);
    EXPECT_NE(read_file("copy.INI").find("program_precision=7"), std::string::npos);
    EXPECT_NE(out.find("Current Layout Item has been correctly saved in:\ncopy.INI\n"),
              std::string::npos);
}

TEST_F(Items, SaveAsThatCannotWriteTakesTheItemBack) {
    // The directory does not exist, so the write fails after a valid path was given; neither the
    // new item nor the change of the current one may remain.
    item_add(std::string("missing-dir/copy.INI"), ItemType::Layout, AddMode::SaveAs);
    EXPECT_EQ(item_count(ItemType::Layout), 1u);
    EXPECT_EQ(current_item_path(ItemType::Layout), "base.INI");
    EXPECT_EQ(out.find("correctly saved"), std::string::npos);
}

TEST_F(Items, CreateRefusesAnExistingFileAndLoadedPaths) {
    write_file("old.INI", "[general settings]\nprogram_precision=5\n");
    item_add(std::string("old.INI"), ItemType::Layout, AddMode::Create);
    EXPECT_NE(out.find("Inserted Path:\nold.INI\nrefers to an already existant File"),
              std::string::npos);
    EXPECT_EQ(read_file("old.INI"), "[general settings]\nprogram_precision=5\n");
    out.clear();
    // Unlike item_open_path, item_add refuses a path that is already in the list.
    item_add(std::string("base.INI"), ItemType::Layout, AddMode::Open);
    EXPECT_NE(out.find("Inserted Path:\nbase.INI\nrefers to an already existant Layout Item"),
              std::string::npos);
    EXPECT_EQ(item_count(ItemType::Layout), 1u);
}

TEST_F(Items, CreateMakesAnEmptyFileAndTheNewItemCurrent) {
    item_add(std::string("new.INI"), ItemType::Layout, AddMode::Create);
    // The new item is announced with its index, 1, before the message about its file being saved.
    EXPECT_EQ(out, "\nID Layout: 1\nCURRENT LAYOUT:\nnew.INI\n"
                   "\nIt has been correctly saved the Layout Item Type:\nnew.INI\n\n");
    EXPECT_EQ(current_item_path(ItemType::Layout), "new.INI");
}

TEST_F(Items, RenameRefusesBadNames) {
    struct Case {
        std::string name;
        const char* reason;
    };
    // Names are given without the extension, which counts towards the length: 256 + 4 is 260, one
    // more than the 259 allowed.
    const Case cases[] = {
        {"a", "Not a directory"},
        {"a.b", "Not a directory"},
        {"sub/a", "Not a directory"},
        {std::string(256, 'n'), "File name too long"},  // 256 + ".INI" passes 259
    };
    for (const Case& c : cases) {
        out.clear();
        item_rename(c.name, 0, ItemType::Layout);
        EXPECT_NE(out.find("Invalid inserted Name: " + c.name), std::string::npos);
        EXPECT_NE(out.find(c.reason), std::string::npos);
        EXPECT_EQ(current_item_path(ItemType::Layout), "base.INI");
    }
    // The longest name accepted: 255 + 4 is exactly 259.
    EXPECT_TRUE(valid_item_name(std::string(255, 'n'), ItemType::Layout));
}

TEST_F(Items, RenameMovesTheFileButNeverOverAnotherFile) {
    // This file is on disk but not in the list, so a check of the loaded items alone would not
    // protect it.
    write_file("taken.INI", "keep");
    item_rename(std::string("taken"), 0, ItemType::Layout);
    EXPECT_EQ(read_file("taken.INI"), "keep");
    EXPECT_EQ(current_item_path(ItemType::Layout), "base.INI");
    item_rename(std::string("fresh"), 0, ItemType::Layout);
    EXPECT_EQ(current_item_path(ItemType::Layout), "fresh.INI");
    EXPECT_TRUE(std::ifstream("fresh.INI").good());
    // The old name is gone, so the file was moved and not copied.
    EXPECT_FALSE(std::ifstream("base.INI").good());
}

TEST_F(Items, ResetEmptiesTheFileButKeepsTheLayoutInMemory) {
    current_layout().precision = 6;
    item_reset(0, ItemType::Layout);
    EXPECT_EQ(read_file("base.INI"), "");
    EXPECT_EQ(current_layout().precision, 6);
}

TEST_F(Items, SelectorUsesLettersUpToTwentySixItemsThenNumbers) {
    current_layout().set(BoolSetting::ItemsSelectionByPath, false);
    // 25 more items join the one from SetUp.
    for (int i = 1; i < 26; ++i) open_layouts({"base.INI"});  // the same path 26 times
    // The letters run on in ASCII: Z is item 25, '[' is 26 and the backslash is 27, one past the
    // last choice. The backslash must be passed over before '[' is taken.
    platform::use_test_console("\\\n[\n", &out);
    out.clear();
    EXPECT_EQ(item_select(ItemType::Layout), 26u);  // '[' is the back choice after Z
    EXPECT_NE(out.find("- Z: base.INI;\n- [: Back to Layouts Manager SubProgram.\n"),
              std::string::npos);
    // The 27th item switches the menu to numbers, which start at 0; the back choice is again the
    // item count, now 27.
    open_layouts({"base.INI"});
    platform::use_test_console("27.5\n28\n27\n", &out);
    out.clear();
    EXPECT_EQ(item_select(ItemType::Layout), 27u);
    EXPECT_NE(out.find("- 26: base.INI;\n- 27: Back to Layouts Manager SubProgram.\n"),
              std::string::npos);
    const std::size_t first = out.find("Invalid Program Mode");  // 27.5 and 28 are refused
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(out.find("Invalid Program Mode", first + 1), std::string::npos);
}
