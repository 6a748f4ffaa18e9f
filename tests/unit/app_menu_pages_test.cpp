// Description pages: copied to the console whole, and left out in quiet mode with the menus
// they belong to.
#include <gtest/gtest.h>

#include <fstream>

#include "app/menu.h"
#include "platform/console.h"
#include "shell/output.h"

TEST(DescriptionPage, ShownWholeAndLeftOutInQuietMode) {
    std::ofstream("page.txt") << "First line.\n\tSecond line.";
    std::string out;
    platform::use_test_console("", &out);
    ASSERT_TRUE(show_text_file("page.txt"));
    EXPECT_NE(out.find("page.txt:\n"), std::string::npos) << out;
    EXPECT_NE(out.find("First line.\n\tSecond line.\n\n"), std::string::npos) << out;
    out.clear();
    set_quiet_output(true);
    EXPECT_TRUE(show_text_file("page.txt"));
    set_quiet_output(false);
    EXPECT_EQ(out, "");
    EXPECT_FALSE(show_text_file("missing.txt"));
    platform::reset_console_for_tests();
}
