// Replacing a file in one step: the old content survives every failure.
#include <gtest/gtest.h>

#include "test_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "items/atomic_file.h"
#include "platform/console.h"

TEST(AtomicFile, ReplacesTheContentAndLeavesNoTemporaryFile) {
    std::ofstream("f.txt") << "old";
    EXPECT_TRUE(
        replace_file_atomically("f.txt", [](std::FILE* f) { return std::fputs("new", f) >= 0; }));
    EXPECT_EQ(read_file("f.txt"), "new");
    EXPECT_FALSE(std::filesystem::exists("f.txt.tmp"));
}

TEST(AtomicFile, AFailureKeepsTheOldContent) {
    std::string out;
    platform::use_test_console("", &out);
    std::ofstream("f.txt") << "old";
    EXPECT_FALSE(replace_file_atomically("f.txt", [](std::FILE* f) {
        std::fputs("half", f);
        return false;  // the writer gave up half way
    }));
    EXPECT_EQ(read_file("f.txt"), "old");
    EXPECT_FALSE(std::filesystem::exists("f.txt.tmp"));
    EXPECT_FALSE(replace_file_atomically("no-dir/f.txt", [](std::FILE*) { return true; }));
    EXPECT_NE(out.find("Not possible to write/create File File:\nno-dir/f.txt"), std::string::npos);
    platform::reset_console_for_tests();
}

TEST(AtomicFile, AFailedSaveNamesItsCause) {
    struct Case {
        std::string path;
        const char* cause;
    };
    const Case cases[] = {
        {"no-dir/f.txt", "No such file or directory"},
        {std::string(300, 'n') + ".tvvl", "File name too long"},
        {"a-directory", "Is a directory"},
    };
    std::filesystem::create_directory("a-directory");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        std::string out;
        platform::use_test_console("", &out);
        EXPECT_FALSE(replace_file_atomically(c.path, [](std::FILE*) { return true; }));
        EXPECT_NE(out.find(std::string(".\nERRORE: ") + c.cause + "\n"), std::string::npos) << out;
        platform::reset_console_for_tests();
    }
}
