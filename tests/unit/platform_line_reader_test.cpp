// Text files read line by line: line breaks, the line bound, the kinds refused on the open
// descriptor without waiting, a FIFO read once its writer comes, read errors, and the reports
// of read_file_lines.
#include <gtest/gtest.h>

#include "test_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/line_reader.h"
#include "platform/termination.h"
#include "shell/file_helpers.h"

namespace {

using Result = platform::LineReader::Result;

struct Read {
    Result result;
    std::string line;
    std::size_t number;
};

std::vector<Read> read_all(const std::string& path, std::size_t max_line,
                           platform::Readable readable = platform::Readable::RegularOnly) {
    platform::ReadableFile file(path, readable);
    EXPECT_TRUE(file.opened()) << path;
    platform::LineReader reader(file, max_line);
    std::vector<Read> reads;
    for (std::string line;;) {
        const Result result = reader.next(line);
        if (result == Result::End) break;
        reads.push_back({result, line, reader.line_number()});
        if (result != Result::Line && result != Result::TooLong) break;
    }
    return reads;
}

struct FileReading : ::testing::Test {
    std::string out;
    void SetUp() override { platform::use_test_console("", &out); }
    void TearDown() override {
        platform::reset_termination_for_tests();
        platform::reset_console_for_tests();
    }
};

}  // namespace

TEST_F(FileReading, LinesLoseTheirBreaksAndALineOverTheBoundIsSkippedWhole) {
    // Blocks are 64 KiB: the long lines cross block boundaries.
    const std::string wide(70000, 'w');
    write_file("t.txt", "a\nb\r\n\n" + wide + "\n" + std::string(9, 'x') + "\nlast\r");
    const std::vector<Read> reads = read_all("t.txt", 70000);
    ASSERT_EQ(reads.size(), 6u);
    const std::vector<std::string> lines = {"a", "b", "", wide, "xxxxxxxxx", "last"};
    for (std::size_t i = 0; i < reads.size(); ++i) {
        EXPECT_EQ(reads[i].result, Result::Line) << i;
        EXPECT_EQ(reads[i].line, lines[i]) << i;
        EXPECT_EQ(reads[i].number, i + 1);
    }

    // With a bound of 8 the ninth x is one too many; the lines after it still come.
    const std::vector<Read> bounded = read_all("t.txt", 8);
    ASSERT_EQ(bounded.size(), 6u);
    EXPECT_EQ(bounded[3].result, Result::TooLong);
    EXPECT_EQ(bounded[4].result, Result::TooLong);
    EXPECT_EQ(bounded[4].line, "");
    EXPECT_EQ(bounded[5].line, "last");
    EXPECT_EQ(bounded[5].number, 6u);

    write_file("tail.txt", "ok\n" + wide);  // a last line without a break, too long
    const std::vector<Read> tail = read_all("tail.txt", 100);
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_EQ(tail[1].result, Result::TooLong);
    EXPECT_EQ(tail[1].number, 2u);
}

TEST_F(FileReading, OnlyRegularFilesAreItemFilesAndNothingWaits) {
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    ASSERT_EQ(mkdir("dir", 0700), 0);
    struct Case {
        const char* path;
        platform::Readable readable;
        bool opened;
        platform::FileKind kind;
        int error;
    };
    const Case cases[] = {
        {"fifo", platform::Readable::RegularOnly, false, platform::FileKind::Fifo, 0},
        {"/dev/zero", platform::Readable::RegularOnly, false, platform::FileKind::CharacterDevice, 0},
        {"/dev/zero", platform::Readable::RegularOrStream, false, platform::FileKind::CharacterDevice, 0},
        {"dir", platform::Readable::RegularOrStream, false, platform::FileKind::Directory, EISDIR},
        {"missing", platform::Readable::RegularOnly, false, platform::FileKind::Other, ENOENT},
        {"fifo", platform::Readable::RegularOrStream, true, platform::FileKind::Fifo, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const platform::ReadableFile file(c.path, c.readable);  // a FIFO without writer: no wait
        EXPECT_EQ(file.opened(), c.opened);
        EXPECT_EQ(file.kind(), c.kind);
        EXPECT_EQ(file.open_error(), c.error);
    }
    EXPECT_TRUE(platform::exists_for_reading("fifo"));
    EXPECT_FALSE(platform::exists_for_reading("dir"));
    EXPECT_TRUE(platform::names_a_pipe("fifo"));
    EXPECT_FALSE(platform::names_a_pipe("/dev/zero"));

    out.clear();
    EXPECT_EQ(read_file_lines("fifo", [](std::string&) { return true; }), LinesRead::Unopened);
    EXPECT_NE(out.find("File:\nfifo\nis a FIFO, not a regular file: not read.\nERRORE: "), std::string::npos)
        << out;
    out.clear();
    LineSource script;
    script.readable = platform::Readable::RegularOrStream;
    EXPECT_EQ(read_file_lines("/dev/zero", [](std::string&) { return true; }, script), LinesRead::Unopened);
    EXPECT_NE(out.find("/dev/zero\nis a character device, neither a regular file nor a pipe"),
              std::string::npos)
        << out;
}

TEST_F(FileReading, AFifoIsReadOnceItsWriterComesAndUntilItLeaves) {
    ASSERT_EQ(mkfifo("script.fifo", 0600), 0);
    std::thread writer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the reader waits first
        std::ofstream("script.fifo") << "one\ntwo\n";
    });
    std::vector<std::string> lines;
    LineSource script;
    script.readable = platform::Readable::RegularOrStream;
    const LinesRead read = read_file_lines("script.fifo", [&](std::string& line) {
        lines.push_back(line);
        return true;
    }, script);
    writer.join();
    EXPECT_EQ(read, LinesRead::Whole);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
}

TEST_F(FileReading, TooLongLinesReadErrorsAndSignalsCutTheReadAndAreReported) {
    // The line bound of the program itself: one byte over it.
    write_file("wide.tvvl", "a\n" + std::string(max_line_length + 1, '1') + "\nb\n");
    std::vector<std::string> lines;
    const auto keep = [&](std::string& line) {
        lines.push_back(line);
        return true;
    };
    EXPECT_EQ(read_file_lines("wide.tvvl", keep), LinesRead::Cut);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_NE(out.find("File:\nwide.tvvl\nline 2 is longer than 33554432 bytes: skipped.\nERRORE: "),
              std::string::npos)
        << out.substr(0, 300);

    // The memory of this process at address 0 is a regular file whose read fails (EIO): an
    // error with its cause, not an empty file.
    out.clear();
    lines.clear();
    EXPECT_EQ(read_file_lines("/proc/self/mem", keep), LinesRead::Cut);
    EXPECT_TRUE(lines.empty());
    EXPECT_NE(out.find("File:\n/proc/self/mem\ncould not be read at line 1.\nERRORE: Input/output error"),
              std::string::npos)
        << out;

    // A terminating signal noted before a line: that line and the rest are not handed on.
    lines.clear();
    write_file("two.tvvl", "a\nb\n");
    platform::raise_termination_for_tests(15);
    EXPECT_EQ(read_file_lines("two.tvvl", keep), LinesRead::Cut);
    EXPECT_TRUE(lines.empty());
}

TEST_F(FileReading, ReadAllKeepsToItsLimit) {
    write_file("five.INI", "12345");
    std::string content;
    platform::ReadableFile whole("five.INI", platform::Readable::RegularOnly);
    EXPECT_EQ(whole.read_all(content, 5), 0);
    EXPECT_EQ(content, "12345");
    platform::ReadableFile larger("five.INI", platform::Readable::RegularOnly);
    EXPECT_EQ(larger.read_all(content, 4), EFBIG);
}
