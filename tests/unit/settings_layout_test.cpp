// The layout INI file: defaults, truncation to the field width, round trip, the screen.
#include <gtest/gtest.h>

#include "test_files.h"

#include <fstream>

#include "platform/console.h"
#include "settings/layout_file.h"

TEST(LayoutFile, EmptyOrMissingFileGivesDefaults) {
    write_file("empty.INI", "");
    for (const char* path : {"empty.INI", "missing.INI"}) {
        Layout layout;
        // These two fields are moved off their defaults first, so the values checked below must
        // have been written by read_layout and not left over from construction.
        layout.precision = 9;
        layout.bool_flags = 0;
        read_layout(layout, path);
        // A fresh record supplies the expected flags, so the test follows the defaults if they
        // change.
        const Layout defaults;
        EXPECT_EQ(layout.precision, 2);
        EXPECT_EQ(layout.max_binary_convnum, 262000u);
        EXPECT_EQ(layout.roman_max, 3000);
        EXPECT_EQ(layout.bool_flags, defaults.bool_flags);
        EXPECT_TRUE(layout.is_on(BoolSetting::RequestProgramsRepetitions));
        EXPECT_FALSE(layout.is_on(BoolSetting::ShowProgramsDescriptions));
    }
}

TEST(LayoutFile, ValuesAreTruncatedToTheFieldWidth) {
    // Each value is too large or negative for its field and keeps only its low bits: 300 - 256 =
    // 44 rows in 8 bits, and 70000 - 65536 = 4464 in 16 bits. The -1 becomes a nonzero value, so
    // that setting counts as on.
    write_file("wide.INI",
               "[matrixes options]\nmax_raws=300\n[roman numbers]\nmax_processable_number=70000\n"
               "[boolean keys]\nlazy_execution=256\nshow_programs_descriptions=-1\n");
    Layout layout;
    read_layout(layout, "wide.INI");
    EXPECT_EQ(layout.matrix_max_rows, 44);
    EXPECT_EQ(layout.roman_max, 70000 % 65536);
    EXPECT_FALSE(layout.is_on(BoolSetting::LazyExecution));  // 256 is 0 in 8 bits
    EXPECT_TRUE(layout.is_on(BoolSetting::ShowProgramsDescriptions));
}

TEST(LayoutFile, WriteThenReadGivesTheSameRecord) {
    Layout layout;
    layout.matrix_max_columns = 7;
    layout.newton_max_dimension = 9;
    layout.roman_min = 3;
    // Above 2147483647, the largest signed 32-bit value, so it survives only if it is both written
    // and read as unsigned.
    layout.max_binary_convnum = 4000000000u;
    layout.set(BoolSetting::LazyExecution, false);
    layout.set(BoolSetting::ShowAverageTimeAfterProgramsExecutions, true);
    ASSERT_TRUE(write_layout(layout, "round.INI"));
    Layout back;
    // Set opposite to the saved value, so the equal flags below prove that the setting was read
    // from the file.
    back.set(BoolSetting::ShowAverageTimeAfterProgramsExecutions, false);
    read_layout(back, "round.INI");
    EXPECT_EQ(back.matrix_max_columns, 7);
    EXPECT_EQ(back.newton_max_dimension, 9);
    EXPECT_EQ(back.roman_min, 3);
    EXPECT_EQ(back.max_binary_convnum, 4000000000u);
    EXPECT_EQ(back.bool_flags, layout.bool_flags);
}

TEST(LayoutFile, ShowLayoutListsEveryFieldAndSetting) {
    std::string out;
    platform::use_test_console("", &out);
    show_layout(Layout());
    // The console is detached from the local string before the checks; the captured text stays in
    // `out`. Each check searches on its own, so the order of the lines is not tested.
    platform::reset_console_for_tests();
    EXPECT_NE(out.find("- MAX PROCESSABLE Decimal2Bin NUM: 262000;\n"), std::string::npos);
    EXPECT_NE(out.find("- MAX Processable ROMAN  NUMBER: 3000;\n"), std::string::npos);
    EXPECT_NE(out.find("- MIN Processable BASE 2;\n"), std::string::npos);
    EXPECT_NE(out.find("- Pascal's Triangle MAX RAWS: 50.\n"), std::string::npos);
    EXPECT_NE(out.find("- Request Programs Repetitions: Enabled;\n"), std::string::npos);
    EXPECT_NE(out.find("- Inverse Operations: Disabled;\n"), std::string::npos);
}
