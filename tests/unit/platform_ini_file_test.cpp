// INI files: reads of odd files, writes that keep every other line, and saving on disk.
#include <gtest/gtest.h>

#include "test_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/ini_file.h"

using platform::IniFile;

namespace {
// Checks INI text in memory and files on disk. parse() or load() gives an IniFile, get_int and
// get_string look up a value with a default, set() changes or adds one line, and text() or save()
// hands the result back. ini_read_int and ini_write_string do such work on a named file in one
// call. The disk tests use real files in the current directory and also look at permissions, links
// and errno. The two constants are the values that integers out of range are expected to read as.
constexpr long long max = std::numeric_limits<long long>::max();
constexpr long long min = std::numeric_limits<long long>::min();
}  // namespace

TEST(IniFile, ReadsOddFiles) {
    struct Case {
        const char* name;
        const char* content;
        const char* section;
        const char* key;
        long long expected;  // the default is -1
    };
    // The default -1 comes back only where the key is not found; a key with an unreadable value,
    // such as abc or "- 5", gives 0. Only the first section of a name is searched, so a k in a
    // second [S] is not found.
    const Case cases[] = {
        {"empty", "", "S", "k", -1},
        {"no section", "k=5\n", "S", "k", -1},
        {"missing key", "[S]\nj=5\n", "S", "k", -1},
        {"key of the next section", "[S]\n[T]\nk=5\n", "S", "k", -1},
        {"comment", "[S]\n;k=5\n", "S", "k", -1},
        {"duplicate key: first", "[S]\nk=1\nk=2\n", "S", "k", 1},
        {"duplicate section: first", "[S]\nj=1\n[S]\nk=2\n", "S", "k", -1},
        {"names ignore case", "[Layout]\nPrecision=3\n", "LAYOUT", "precision", 3},
        {"blanks around names", "  [ S ] \t\n  k\t=  4  \n", "S", "k", 4},
        {"CRLF", "[S]\r\nk=7\r\nj=8\r\n", "S", "k", 7},
        {"BOM before the section", "\xEF\xBB\xBF[S]\nk=9\n", "S", "k", 9},
        {"no final line break", "[S]\nk=6", "S", "k", 6},
        {"300 reads as 300", "[S]\nk=300\n", "S", "k", 300},
        {"negative", "[S]\nk=-12\n", "S", "k", -12},
        {"plus sign", "[S]\nk=+5\n", "S", "k", 5},
        {"digits then text", "[S]\nk=12abc\n", "S", "k", 12},
        {"not a number", "[S]\nk=abc\n", "S", "k", 0},
        {"empty value", "[S]\nk=\n", "S", "k", 0},
        {"sign apart", "[S]\nk=- 5\n", "S", "k", 0},
        {"quoted", "[S]\nk=\"42\"\n", "S", "k", 42},
        {"too large", "[S]\nk=99999999999999999999\n", "S", "k", max},
        {"too small", "[S]\nk=-99999999999999999999\n", "S", "k", min},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IniFile::parse(c.content).get_int(c.section, c.key, -1), c.expected);
    }
}

TEST(IniFile, StringsAreTrimmedAndUnquoted) {
    // A matching pair of quotes is removed after trimming, while a lone quote stays. The first =
    // ends the key, so d== has the value =.
    const IniFile file = IniFile::parse("[S]\na =  two words  \nb='x'\nc=\"\nd==\n");
    EXPECT_EQ(file.get_string("s", "A", "?"), "two words");
    EXPECT_EQ(file.get_string("S", "b", "?"), "x");
    EXPECT_EQ(file.get_string("S", "c", "?"), "\"");
    EXPECT_EQ(file.get_string("S", "d", "?"), "=");
    EXPECT_EQ(file.get_string("S", "e", "dflt"), "dflt");
}

TEST(IniFile, WritesKeepEveryOtherLine) {
    struct Case {
        const char* name;
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    };
    // A replacement touches the value alone: "k = 1" becomes "k = 2" with its blanks, and a key
    // keeps its case. An added line takes the file's own line ends. CR and LF inside a value
    // become blanks, since a line break there would start a new line in the file.
    const Case cases[] = {
        {"replace in place, comments and unknown keys kept",
         "; top\n[S]\nunknown=x\nk = 1\n\n[T]\nz=1\n", "S", "k", "2",
         "; top\n[S]\nunknown=x\nk = 2\n\n[T]\nz=1\n"},
        {"first duplicate replaced", "[S]\nk=1\nk=2\n", "s", "K", "9", "[S]\nk=9\nk=2\n"},
        {"CRLF kept", "[S]\r\nk=1\r\n", "S", "j", "3", "[S]\r\nk=1\r\nj=3\r\n"},
        {"BOM and CRLF kept", "\xEF\xBB\xBF[S]\r\nk=1\r\n", "S", "k", "5",
         "\xEF\xBB\xBF[S]\r\nk=5\r\n"},
        {"new key after the last key, blank lines stay last", "[S]\nk=1\n\n[T]\n", "S", "j",
         "2", "[S]\nk=1\nj=2\n\n[T]\n"},
        {"new key before a comment that leads the next section",
         "[S]\nk=1\n; colours\n[T]\n", "S", "j", "2", "[S]\nk=1\nj=2\n; colours\n[T]\n"},
        {"new key in an empty section", "[S]\n[T]\n", "S", "j", "2", "[S]\nj=2\n[T]\n"},
        {"new section at the end, last line completed", "[S]\nk=1", "T", "a", "b",
         "[S]\nk=1\n[T]\na=b\n"},
        {"empty file", "", "S", "k", "v", "[S]\nk=v\n"},
        {"new key after a last key without line end", "[S]\nk=1", "S", "j", "2",
         "[S]\nk=1\nj=2\n"},
        {"name case kept as found", "[Colours]\n", "COLOURS", "Errors", "12",
         "[Colours]\nErrors=12\n"},
        {"line breaks in a value", "", "S", "k", "a\r\nb", "[S]\nk=a  b\n"},
        {"keys before any section untouched", "k=1\n", "S", "k", "2", "k=1\n[S]\nk=2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile file = IniFile::parse(c.before);
        file.set(c.section, c.key, c.value);
        // The whole text is compared, so a change to any other line fails the case too.
        EXPECT_EQ(file.text(), c.after);
    }
}

TEST(IniFile, MissingFileReadsDefaultsAndWriteCreatesIt) {
    EXPECT_EQ(platform::ini_read_int("none.ini", "S", "k", 77), 77);
    // A missing file is no read failure. It counts as empty, which is what lets the write below
    // create it.
    EXPECT_FALSE(IniFile::load("none.ini").read_failed());
    ASSERT_TRUE(platform::ini_write_string("none.ini", "S", "k", "300"));
    // This write has to load what the first one saved, or k would be lost.
    ASSERT_TRUE(platform::ini_write_string("none.ini", "S", "j", "-4"));
    EXPECT_EQ(read_file("none.ini"), "[S]\nk=300\nj=-4\n");
    EXPECT_EQ(platform::ini_read_int("none.ini", "s", "K", 0), 300);
}

TEST(IniFile, SaveReplacesAtomicallyAndKeepsPermissions) {
    write_file("colors.INI", "; mine\r\n[Colours]\r\nErrors=12\r\n");
    // 0640 differs from the mode a new file gets under the common umask 022, so the check below
    // shows that saving carries the old mode over.
    ASSERT_EQ(chmod("colors.INI", 0640), 0);
    IniFile file = IniFile::load("colors.INI");
    file.set("Colours", "Errors", "4");
    file.set("Colours", "User", "10");
    ASSERT_TRUE(file.save("colors.INI"));
    EXPECT_EQ(read_file("colors.INI"), "; mine\r\n[Colours]\r\nErrors=4\r\nUser=10\r\n");
    struct stat info;
    ASSERT_EQ(stat("colors.INI", &info), 0);
    // The mask drops the file type bits and keeps the permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // A leftover temporary file named after the target would contain "colors.INI." with the final
    // dot; the saved file's own name does not.
    for (const auto& e : std::filesystem::directory_iterator("."))
        EXPECT_EQ(e.path().filename().string().find("colors.INI."), std::string::npos);
}

TEST(IniFile, SaveFollowsALink) {
    write_file("real.ini", "[S]\nk=1\n");
    ASSERT_EQ(symlink("real.ini", "link.ini"), 0);
    // The link has to be followed before the file is replaced. A rename onto link.ini itself would
    // turn the link into a plain file and leave real.ini with k=1.
    ASSERT_TRUE(platform::ini_write_string("link.ini", "S", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink("link.ini"));
    EXPECT_EQ(read_file("real.ini"), "[S]\nk=2\n");
}

TEST(IniFile, FailuresAreReportedAndLoseNothing) {
    // errno is cleared so that ENOENT below must come from the save.
    errno = 0;
    EXPECT_FALSE(IniFile::parse("[S]\n").save("no-such-dir/a.ini"));
    EXPECT_EQ(errno, ENOENT);
    // A path that exists but cannot be read is not treated as an empty file to overwrite.
    std::filesystem::create_directory("layout.ini");
    write_file("layout.ini/keep", "x");
    EXPECT_TRUE(IniFile::load("layout.ini").read_failed());
    EXPECT_FALSE(platform::ini_write_string("layout.ini", "S", "k", "1"));
    EXPECT_EQ(read_file("layout.ini/keep"), "x");
    // Reading still works after a failed load and gives the default.
    EXPECT_EQ(platform::ini_read_int("layout.ini", "S", "k", 5), 5);
    // The rename fails (a directory is in the way): the temporary file goes again.
    EXPECT_FALSE(IniFile::parse("[S]\n").save("layout.ini"));
    // EISDIR is the error of a rename from a file onto a directory. Removing the temporary file
    // afterwards must not overwrite it.
    EXPECT_EQ(errno, EISDIR);
    for (const auto& e : std::filesystem::directory_iterator("."))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos);
}

TEST(IniFile, SaveChangesLeavesAnUnchangedFileAlone) {
    write_file("same.INI", "[S]\r\nk = 5\r\n");
    struct stat before;
    ASSERT_EQ(stat("same.INI", &before), 0);
    IniFile file = IniFile::load("same.INI");
    // The new value equals the stored one, so the text stays the same and save_changes has nothing
    // to write.
    file.set("S", "k", "5");
    ASSERT_TRUE(file.save_changes("same.INI"));
    struct stat after;
    ASSERT_EQ(stat("same.INI", &after), 0);
    // A replacement by rename would give the path another inode.
    EXPECT_EQ(before.st_ino, after.st_ino);  // not replaced
    file.set("S", "k", "6");
    ASSERT_TRUE(file.save_changes("same.INI"));
    EXPECT_EQ(read_file("same.INI"), "[S]\r\nk = 6\r\n");
    IniFile fresh;  // never loaded: always written
    fresh.set("T", "x", "1");
    ASSERT_TRUE(fresh.save_changes("fresh.INI"));
    EXPECT_EQ(read_file("fresh.INI"), "[T]\nx=1\n");
}

TEST(IniFile, AFileLargerThanTheLimitIsRefusedUnreadAndNeverSavedOver) {
    std::string text = "[S]\nk=7\n";
    // The padding makes one long comment line that brings the file to exactly the limit, so k
    // stays readable. The line break added for over.INI is the one byte too many.
    text.resize(platform::max_ini_file_size, ';');
    write_file("limit.INI", text);
    EXPECT_FALSE(IniFile::load("limit.INI").read_failed());
    EXPECT_EQ(platform::ini_read_int("limit.INI", "S", "k", 0), 7);
    write_file("over.INI", text + "\n");
    const IniFile over = IniFile::load("over.INI");
    EXPECT_TRUE(over.read_failed());
    EXPECT_EQ(over.read_error(), EFBIG);
    // k=7 stands at the start of the refused file, yet the default 3 comes back: nothing of it was
    // parsed.
    EXPECT_EQ(over.get_int("S", "k", 3), 3);
    // Taking the refused file for an empty one would replace all its content with the single new
    // key, so the write has to fail.
    EXPECT_FALSE(platform::ini_write_string("over.INI", "S", "k", "1"));
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(read_file("over.INI"), text + "\n");
}
