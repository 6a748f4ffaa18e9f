// The console as tests and pipes see it: one key per line, lines, the end of input, pause.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/console.h"
#include "platform/interrupt.h"
#include "platform/stop_request.h"
#include "platform/termination.h"

namespace {
struct TestConsole : ::testing::Test {
    std::string out;
    void use(std::string input) { platform::use_test_console(std::move(input), &out); }
    void TearDown() override {
        platform::reset_console_for_tests();
        platform::reset_termination_for_tests();
    }
};
}  // namespace

TEST_F(TestConsole, KeyIsFirstCharacterOfNextNonEmptyLine) {
    use("\n\r\nabc\r\nx\ny");
    EXPECT_EQ(platform::read_key(), 'a');  // "bc" goes with it
    EXPECT_EQ(platform::read_key(), 'x');
    EXPECT_EQ(platform::read_key(), 'y');  // a last line without a line break counts
}

// A Ctrl+C pending when a read starts was not meant for it and is dropped; one pressed during
// a key read is that read's key, during a line read it stays for the caller ("\x03" in a test
// line stands for it).
TEST_F(TestConsole, OnlyACtrlCPressedDuringAReadReachesIt) {
    use("a\n\x03\nb\x03\n");
    std::string line;
    platform::raise_interrupt_for_tests();
    EXPECT_EQ(platform::read_key(), 'a');
    EXPECT_FALSE(platform::interrupt_pending());
    EXPECT_EQ(platform::read_key(), platform::interrupt_key);
    EXPECT_FALSE(platform::interrupt_pending());
    platform::raise_interrupt_for_tests();
    ASSERT_TRUE(platform::read_line(line));
    EXPECT_EQ(line, "b");
    EXPECT_TRUE(platform::interrupt_pending());
    platform::clear_interrupt();
}

TEST_F(TestConsole, LinesEndAtLfOrCrLf) {
    use("16 prec\r\n\nlast");
    std::string line;
    ASSERT_TRUE(platform::read_line(line));
    EXPECT_EQ(line, "16 prec");
    ASSERT_TRUE(platform::read_line(line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(platform::read_line(line, platform::LineKind::Path));
    EXPECT_EQ(line, "last");
}

TEST_F(TestConsole, EndOfInputEndsTheProgramWithStatusZero) {
    use("\n\n");
    try {
        platform::read_key();  // empty lines are skipped, then the input ends
        FAIL() << "no exit";
    } catch (const platform::ProgramExit& e) {
        EXPECT_EQ(e.status, 0);
    }
    std::string line = "old";
    EXPECT_THROW(platform::read_line(line), platform::ProgramExit);
}

TEST_F(TestConsole, QuietEndReturnsAndStaysEnded) {
    use("");
    platform::set_quiet_end_of_input(true);
    std::string line = "old";
    EXPECT_FALSE(platform::read_line(line));
    EXPECT_EQ(line, "");
    EXPECT_EQ(platform::read_key(), -1);
    platform::set_quiet_end_of_input(false);
    EXPECT_THROW(platform::read_key(), platform::ProgramExit);
}

TEST_F(TestConsole, PauseTakesOneKeyAndSurvivesTheEnd) {
    use("q rest\nnext\n");
    platform::pause();
    std::string line;
    ASSERT_TRUE(platform::read_line(line));
    EXPECT_EQ(line, "next");
    platform::pause();  // input is over: pause returns, and reads still end the program
    EXPECT_EQ(out, "Press any key to continue . . . \nPress any key to continue . . . \n");
    EXPECT_THROW(platform::read_key(), platform::ProgramExit);
}

TEST_F(TestConsole, BothStreamsCapturedInOrderWithoutTerminalSequences) {
    use("");
    platform::write_out("a");
    platform::write_err("b");
    platform::set_foreground(12);
    platform::set_title("t");
    platform::clear_screen();
    platform::write_out("c");
    EXPECT_EQ(out, "abc");
    EXPECT_FALSE(platform::colors_enabled());
    EXPECT_FALSE(platform::input_is_terminal());
}

// Long work polls one flag: Ctrl+C, SIGTERM, SIGHUP and a closed output raise it, and clearing
// a Ctrl+C withdraws it only while the program is not to end.
TEST_F(TestConsole, OneStopRequestForCtrlCAndTheEndings) {
    EXPECT_FALSE(platform::stop_requested());
    platform::raise_interrupt_for_tests();
    EXPECT_TRUE(platform::stop_requested());
    platform::clear_interrupt();
    EXPECT_FALSE(platform::stop_requested());
    for (const int ending : {SIGTERM, SIGHUP, 0}) {
        SCOPED_TRACE(ending);
        if (ending) platform::raise_termination_for_tests(ending);
        else platform::note_output_closed();
        EXPECT_TRUE(platform::stop_requested());
        platform::raise_interrupt_for_tests();
        platform::clear_interrupt();
        EXPECT_TRUE(platform::stop_requested());
        platform::reset_termination_for_tests();
        EXPECT_FALSE(platform::stop_requested());
    }
}

TEST_F(TestConsole, ATerminatingSignalEndsTheNextReadWithItsStatus) {
    for (const int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        use("waiting input\n");
        platform::raise_termination_for_tests(sig);
        try {
            platform::read_key();
            FAIL() << "no exit";
        } catch (const platform::ProgramExit& e) {
            EXPECT_EQ(e.status, 128 + sig);
        }
        EXPECT_THROW(platform::stop_if_terminating(), platform::ProgramExit);
        platform::set_quiet_end_of_input(true);  // the shutdown's reads return at once
        std::string line = "old";
        EXPECT_FALSE(platform::read_line(line));
        EXPECT_EQ(line, "");
        EXPECT_NO_THROW(platform::stop_if_terminating());
        platform::reset_termination_for_tests();
    }
}
