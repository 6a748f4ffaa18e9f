// Replacing a file in one step: the old content survives every failure.
#include <gtest/gtest.h>

#include "test_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "items/atomic_file.h"
#include "items/item_lists.h"
#include "platform/console.h"
#include "shell/file_helpers.h"

// Checks that a file is replaced completely or not at all. The caller's function writes the new
// content to the stream it is given, and its return value decides whether the old file is
// replaced; failures print their cause to a captured console. Further tests cover the temporary
// files left by writers that have ended and the messages of the related open helpers. The capture
// strings are local, so each test that redirects the console resets it before they go away.
TEST(AtomicFile, ReplacesTheContentAndLeavesNoTemporaryFile) {
    // The stream is a temporary object, so the file is flushed and closed at the end of this
    // statement, before the replacement starts.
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
        // This text has already been written when the function reports failure, so it must not
        // show up in f.txt.
        std::fputs("half", f);
        return false;  // the writer gave up half way
    }));
    EXPECT_EQ(read_file("f.txt"), "old");
    EXPECT_FALSE(std::filesystem::exists("f.txt.tmp"));
    // The function would succeed, but the missing directory makes the replacement fail.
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
        // A fresh capture for each row, so a cause printed earlier cannot satisfy the search.
        std::string out;
        platform::use_test_console("", &out);
        EXPECT_FALSE(replace_file_atomically(c.path, [](std::FILE*) { return true; }));
        EXPECT_NE(out.find(std::string(".\nERRORE: ") + c.cause + "\n"), std::string::npos) << out;
        platform::reset_console_for_tests();
    }
}

TEST(AtomicFile, TemporariesOfDeadWritersAreRemovedThoseOfLiveOnesKept) {
    const pid_t child = fork();
    // _exit ends the child at once, without running the exit handlers or flushing the buffers it
    // inherited from the test program.
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Waiting also reaps the child; until then its process id would still exist and the writer
    // could pass for a live one.
    waitpid(child, nullptr, 0);  // a writer that no longer runs
    const std::string dead = "f.txt.tmp-" + std::to_string(child) + "-a1B2c3";
    // The parent of the test process serves as a writer that is still running.
    const std::string live = "f.txt.tmp-" + std::to_string(getppid()) + "-a1B2c3";
    // Three near misses that must stay: a process id that is not a number, a temporary of another
    // file, and an ending of five characters instead of six.
    const std::string others[] = {"f.txt.tmp-abc-a1B2c3",
                                  "g.txt.tmp-" + std::to_string(child) + "-a1B2c3",
                                  "f.txt.tmp-" + std::to_string(child) + "-short"};
    std::filesystem::create_directory("sub");
    for (const std::string& name : {dead, live, others[0], others[1], others[2]}) {
        write_file(name, "left over");
        write_file("sub/" + name, "left over");
    }
    // Before a save...
    EXPECT_TRUE(
        replace_file_atomically("f.txt", [](std::FILE* f) { return std::fputs("new", f) >= 0; }));
    EXPECT_FALSE(std::filesystem::exists(dead));
    // ...and when a file is opened at start-up, in the file's own directory.
    write_file("sub/f.txt", "1\n");
    // Opening sub/f.txt cleans sub, whereas the save above dealt with the copies beside its own
    // f.txt.
    EXPECT_TRUE(item_open_path(ItemType::Matrix, "sub/f.txt"));
    EXPECT_FALSE(std::filesystem::exists("sub/" + dead));
    for (const std::string& name : {live, others[0], others[1], others[2]}) {
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
        EXPECT_TRUE(std::filesystem::exists("sub/" + name)) << name;
    }
    // The opened matrix is in the program's item lists, which outlive this test.
    reset_item_lists_for_tests();
}

TEST(AtomicFile, AFileOpenedForWritingNamesItsCauseOneForReadingIsMissing) {
    std::filesystem::create_directory("a-directory");
    const std::string long_name = std::string(300, 'n') + ".LOG";
    std::string out;
    platform::use_test_console("", &out);
    EXPECT_FALSE(truncate_file("a-directory"));
    EXPECT_EQ(open_file_checked(long_name, "a"), nullptr);
    // On Linux fopen can open a directory for reading, so the null result needs a check beyond
    // fopen; the message then treats the directory as a missing file.
    EXPECT_EQ(open_file_checked("a-directory", "rb"), nullptr);
    EXPECT_NE(out.find("write/create File File:\na-directory.\nERRORE: Is a directory\n"),
              std::string::npos) << out;
    EXPECT_NE(out.find(".\nERRORE: File name too long\n"), std::string::npos);
    EXPECT_NE(out.find("read File File:\na-directory.\nERRORE: No such file or directory\n"),
              std::string::npos);
    platform::reset_console_for_tests();
}
