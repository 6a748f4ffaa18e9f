// The layout INI file: defaults, truncation to the field width, round trip, the screen.
#include <gtest/gtest.h>

#include "test_files.h"

#include <sys/stat.h>

#include <fstream>

#include "platform/console.h"
#include "settings/layout_file.h"

// Checks how a Layout is read from an INI file, written back and shown on the screen. The tests
// write small files, read them into a Layout whose fields were often set to other values first,
// and compare fields, flags and printed messages. That earlier value shows whether a field was
// really written: here precision 9 and cleared flags must give way to the defaults, for a missing
// file as for an empty one. Tests that capture output reset the console before their local string
// goes away.
TEST(LayoutFile, EmptyOrMissingFileGivesDefaults) {
    write_file("empty.INI", "");
    for (const char* path : {"empty.INI", "missing.INI"}) {
        Layout layout;
        layout.precision = 9;
        layout.bool_flags = 0;
        read_layout(layout, path);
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
    write_file("wide.INI",
               "[matrixes options]\nmax_raws=300\n[roman numbers]\nmax_processable_number=70000\n"
               "[boolean keys]\nlazy_execution=256\nshow_programs_descriptions=-1\n");
    Layout layout;
    read_layout(layout, "wide.INI");
    // The row count keeps 8 bits: 300 - 256 = 44.
    EXPECT_EQ(layout.matrix_max_rows, 44);
    // This field keeps 16 bits, so 70000 becomes 4464.
    EXPECT_EQ(layout.roman_max, 70000 % 65536);
    EXPECT_FALSE(layout.is_on(BoolSetting::LazyExecution));  // 256 is 0 in 8 bits
    // -1 cut to 8 bits is 255, which is not zero and so counts as on.
    EXPECT_TRUE(layout.is_on(BoolSetting::ShowProgramsDescriptions));
}

TEST(LayoutFile, WriteThenReadGivesTheSameRecord) {
    Layout layout;
    layout.matrix_max_columns = 7;
    layout.newton_max_dimension = 9;
    layout.roman_min = 3;
    // Above 2147483647, the largest signed 32-bit value, so a round trip through a signed 32-bit
    // number would not give it back.
    layout.max_binary_convnum = 4000000000u;
    layout.set(BoolSetting::LazyExecution, false);
    layout.set(BoolSetting::ShowAverageTimeAfterProgramsExecutions, true);
    ASSERT_TRUE(write_layout(layout, "round.INI"));
    Layout back;
    // The opposite of what was written, so the flag comparison below holds only if the read turns
    // it on.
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
    // Shows a default Layout, so the numbers expected below are the defaults, such as 262000 and
    // 3000. Each line is searched for separately; their order is not checked.
    show_layout(Layout());
    platform::reset_console_for_tests();
    EXPECT_NE(out.find("- MAX PROCESSABLE Decimal2Bin NUM: 262000;\n"), std::string::npos);
    EXPECT_NE(out.find("- MAX Processable ROMAN  NUMBER: 3000;\n"), std::string::npos);
    EXPECT_NE(out.find("- MIN Processable BASE 2;\n"), std::string::npos);
    EXPECT_NE(out.find("- Pascal's Triangle MAX RAWS: 50.\n"), std::string::npos);
    EXPECT_NE(out.find("- Request Programs Repetitions: Enabled;\n"), std::string::npos);
    EXPECT_NE(out.find("- Inverse Operations: Disabled;\n"), std::string::npos);
}

TEST(LayoutFile, APrecisionTheSettingsProgramWouldRefuseIsRefusedFromAFileToo) {
    struct Case {
        const char* value;
        int precision;
        bool refused;
    };
    // 0 and 15 are the accepted ends, 16 and -1 the first values beyond them, and 99999999999 does
    // not fit a 32-bit int. A refused value leaves the default 2; it is not cut to the field width
    // as the wide values above are.
    const Case cases[] = {{"0", 0, false}, {"15", 15, false}, {"16", 2, true}, {"-1", 2, true},
                          {"99999999999", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        write_file("p.INI", std::string("[general settings]\nprogram_precision=") + c.value +
                                "\nstabilizer_factor=7\n");
        std::string out;
        platform::use_test_console("", &out);
        Layout layout;
        // Starts as the opposite of the expected result, so read_layout has to store it in both
        // cases, false as well as true.
        bool lossy = !c.refused;
        // A refused value does not make the read fail: the result stays true, and lossy and the
        // message carry the refusal.
        EXPECT_TRUE(read_layout(layout, "p.INI", &lossy));
        platform::reset_console_for_tests();
        EXPECT_EQ(layout.precision, c.precision);
        EXPECT_EQ(layout.stabilizer_factor, 7);  // the other fields still read
        EXPECT_EQ(lossy, c.refused);
        const std::string message = std::string("Layout File:\np.INI\nholds program_precision = ") +
                                    c.value + ".\nMust be an integer between 0 and 15: the default 2 is kept";
        EXPECT_EQ(out.find(message) != std::string::npos, c.refused) << out;
    }
}

TEST(LayoutFile, AFifoIsRefusedWithoutWaiting) {
    // mkfifo fails if the name already exists, so the test needs a directory without an old
    // fifo.INI. Nobody opens the FIFO for writing, so a plain blocking open for reading would hang
    // here.
    ASSERT_EQ(mkfifo("fifo.INI", 0600), 0);
    std::string out;
    platform::use_test_console("", &out);
    Layout layout;
    layout.precision = 9;
    EXPECT_FALSE(read_layout(layout, "fifo.INI"));
    platform::reset_console_for_tests();
    // Unlike a missing file, which gives the defaults, a refused FIFO leaves the record as it was:
    // 9 and not 2.
    EXPECT_EQ(layout.precision, 9);
    EXPECT_NE(out.find("File:\nfifo.INI\nis a FIFO, not a regular file: not read"), std::string::npos) << out;
}
