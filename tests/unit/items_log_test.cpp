// Log buffers: the overflow into the file, texts longer than the buffer, the echo of console
// output into the current log, the buffer length.
#include <gtest/gtest.h>

#include "test_files.h"

#include <fstream>
#include <sstream>

#include "items/item_lists.h"
#include "items/log_buffer.h"
#include "items/log_payload.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

// Checks how log text is gathered in a LogBuffer and when it reaches the file. Most tests work on
// a loose buffer and pass the path with each call; one goes through an open Log item, from
// print_colored to item_save. Each looks at both the buffer and the file, since text must leave
// the one when it enters the other.
struct Logs : ::testing::Test {
    std::string out;
    void SetUp() override { platform::use_test_console("", &out); }
    void TearDown() override {
        reset_item_lists_for_tests();
        reset_shell_state_for_tests();
        platform::reset_console_for_tests();
    }
};

}  // namespace

TEST_F(Logs, ABufferOfTenHoldsTenCharactersAndTheEleventhFlushesThem) {
    LogBuffer buffer{"", 10};
    for (char digit = '0'; digit <= '9'; ++digit)
        log_append(buffer, std::string(1, digit), "ten.LOG");
    EXPECT_EQ(buffer.text, "0123456789");
    // A full buffer alone writes nothing; the file appears only when the next character finds no
    // room.
    EXPECT_FALSE(std::ifstream("ten.LOG").good());
    log_append(buffer, "x", "ten.LOG");
    EXPECT_EQ(buffer.text, "x");
    EXPECT_EQ(read_file("ten.LOG"), "0123456789");
}

TEST_F(Logs, ATextLongerThanTheBufferGoesStraightToTheFile) {
    // The two characters already held must go out before the ten new ones, or the file would be
    // out of order.
    LogBuffer buffer{"ab", 4};
    log_append(buffer, "0123456789", "long.LOG");
    EXPECT_EQ(buffer.text, "");
    EXPECT_LE(buffer.text.size(), buffer.capacity);
    EXPECT_EQ(read_file("long.LOG"), "ab0123456789");
}

TEST_F(Logs, ColoredOutputIsEchoedWithATimestampIntoTheCurrentLog) {
    std::ofstream("a.LOG") << "old\n";
    ASSERT_TRUE(item_open_path(ItemType::Log, "a.LOG"));
    // The argument itself holds a %s, which must reach the log as it is and not be taken for a
    // format again.
    print_colored(ColorRole::User, "%s", "hello 100%s\n");
    print_plain("plain text is not logged\n");
    const LogBuffer* buffer = log_buffer_of(*current_item(ItemType::Log));
    ASSERT_NE(buffer, nullptr);
    EXPECT_NE(buffer->text.find("] - hello 100%s\n"), std::string::npos);
    EXPECT_EQ(buffer->text.find("plain"), std::string::npos);
    ASSERT_TRUE(item_save(0, ItemType::Log));
    EXPECT_TRUE(log_buffer_of(item_at(0, ItemType::Log))->text.empty());
    const std::string file = read_file("a.LOG");
    // rfind from position 0 can match only at the start, so this tests that the file begins with
    // the old line, followed by the bracket of the timestamp.
    EXPECT_EQ(file.rfind("old\n[", 0), 0u);  // appended after what the file held
    EXPECT_NE(file.find("hello 100%s"), std::string::npos);
}

TEST_F(Logs, BufferLengthAcceptsOneTo8192) {
    LogBuffer buffer;
    // Just below the range, just above it, a fraction and a negative number.
    for (double refused : {0.0, 8193.0, 2.5, -1.0}) {
        out.clear();
        log_set_capacity("b.LOG", buffer, refused);
        EXPECT_NE(out.find("Invalid inserted Dimension Value.\nMust be an integer between 1 and 8192"),
                  std::string::npos);
        EXPECT_EQ(buffer.capacity, default_log_capacity);
    }
    log_set_capacity("b.LOG", buffer, 4096.0);
    EXPECT_EQ(buffer.capacity, 4096u);
}

TEST_F(Logs, ShrinkingTheBufferWritesWhatNoLongerFits) {
    LogBuffer buffer{"0123456789", 2048};
    log_set_capacity("s.LOG", buffer, 4.0);
    // All ten characters are written, not just the six that exceed the new length of 4.
    EXPECT_EQ(read_file("s.LOG"), "0123456789");
    EXPECT_EQ(buffer.text, "");
    EXPECT_EQ(buffer.capacity, 4u);
}

TEST_F(Logs, BufferLengthAskedLeavesOnAnEmptyLine) {
    current_layout().set(BoolSetting::SystemInputParser, false);
    LogBuffer buffer;
    // 9000 is refused and the question comes again; the empty line then leaves with the length
    // unchanged.
    platform::use_test_console("9000\n\n", &out);
    log_set_capacity("c.LOG", buffer, std::nullopt);
    EXPECT_EQ(buffer.capacity, default_log_capacity);
    EXPECT_NE(out.find("Must be an integer between 1 and 8192"), std::string::npos);
    set_current_layout(nullptr);
}
