// The system log's private file (no symbolic link, mode 0600), failures that keep the buffer,
// and the layout-changed mark set by every change to the current Layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "calc/operation_dispatch.h"
#include "expr/engine_lists.h"
#include "expr/number_input.h"
#include "items/item_lists.h"
#include "items/system_log.h"
#include "platform/console.h"
#include "program_call_support.h"
#include "settings/layout.h"
#include "shell/shell_state.h"
#include "test_files.h"

namespace {

// Runs the settings and system log programs by command name against a Layout the fixture owns, and
// collects what they print in out. SetUp makes that Layout current and installs the test console.
// The tests then change state that outlives a single test, such as the log, the item lists and the
// layout hook, and check both the text and that state. TearDown puts it back, because the current
// layout and the console hold pointers to members that die with the fixture.
struct SetProg : ::testing::Test {
    std::string out;
    Layout layout;
    // Read when the fixture is constructed, before a test body can replace the hook, so TearDown
    // has the original to put back.
    void (*registered_hook)() = layout_hooks().layout_changed;
    void SetUp() override {
        set_current_layout(&layout);
        layout.set(BoolSetting::ItemsSelectionByPath, true);
        layout.set(BoolSetting::SystemInputParser, false);
        platform::use_test_console("", &out);
    }
    void TearDown() override {
        reset_system_log_for_tests();
        set_current_layout(nullptr);
        reset_shell_state_for_tests();
        platform::reset_console_for_tests();
        reset_item_lists_for_tests();
        layout_hooks().layout_changed = registered_hook;
    }
};

// At namespace scope because the hook is a plain function pointer: a lambda that captured a local
// counter would not convert to it.
int marks = 0;

}  // namespace

TEST_F(SetProg, OpeningThroughASymbolicLinkIsRefusedAndLeavesTheTargetAlone) {
    write_file("target.LOG", "secret\n");
    std::filesystem::create_symlink("target.LOG", "link.LOG");
    run_with_words("sopen", {"link.LOG"});
    EXPECT_NE(out.find("Not possible to write/create File File:\nlink.LOG.\nERRORE: "
                       "Too many levels of symbolic links"),
              std::string::npos);
    EXPECT_FALSE(system_log_active());
    // The refused name is not kept: the path is still the default one. The next step therefore has
    // to set the link as the path itself before srel can meet it.
    EXPECT_EQ(system_log_path(), "syslog.LOG");
    set_system_log_path("link.LOG");
    run_with_words("srel", {});  // emptying goes no further than the link either
    EXPECT_EQ(read_file("target.LOG"), "secret\n");
}

TEST_F(SetProg, ANewFileIsCreatedForItsOwnerOnly) {
    std::FILE* file = open_system_log_file("fresh.LOG");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    struct stat info {};
    ASSERT_EQ(stat("fresh.LOG", &info), 0);
    // The mask drops the file type bits of st_mode and leaves the nine permission bits, so any
    // access for group or others would fail the comparison.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// /dev/full opens and refuses every write with ENOSPC.
TEST_F(SetProg, AFailedWriteIsReportedWithItsCauseAndTheBufferKeepsItsContent) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    LogBuffer& buffer = activate_system_log();
    set_system_log_path("/dev/full");
    buffer.text = "kept";
    run_with_words("supd", {});
    EXPECT_NE(out.find("/dev/full.\nERRORE: No space left on device"), std::string::npos);
    EXPECT_EQ(out.find("has been correctly saved"), std::string::npos);
    // A prefix test: the old text must still open the buffer, while text added after it is
    // accepted.
    EXPECT_EQ(buffer.text.rfind("kept", 0), 0u);

    // The buffer is exactly full, 8 characters of 8, so the 8 of "overflow" cannot fit. The text
    // must stay as it was, neither cut nor partly extended.
    buffer.capacity = 8;
    buffer.text = "12345678";
    system_log_echo("overflow");
    EXPECT_EQ(buffer.text, "12345678");
}

TEST_F(SetProg, TheBufferProgramsBeforeAnySystemLogOnlySaySo) {
    for (const char* name : {"sread", "supd", "eslbuf", "sslblen"}) {
        out.clear();
        run_with_words(name, {});
        // Compares the whole output, so a program that went on to do its work after the message
        // would fail too.
        EXPECT_EQ(out, "\nNo System Log is open: open or create one first.\n\n") << name;
    }
    EXPECT_FALSE(system_log_active());
}

TEST_F(SetProg, EveryChangeToTheLayoutMarksItChanged) {
    // Replaces the registered hook with a counter; TearDown restores it for the tests that follow.
    layout_hooks().layout_changed = [] { ++marks; };
    struct Change {
        const char* name;
        std::vector<std::string> words;
        int marks;  // the seed and the exit character are not the layout's
    };
    const Change changes[] = {
        {"prec", {"5"}, 1},         {"sfact", {"3"}, 1}, {"bools", {"14"}, 1},
        {"mmidx", {"10", "10"}, 1}, {"rseed", {"9"}, 0}, {"echar", {"x"}, 0},
    };
    for (const Change& c : changes) {
        marks = 0;
        run_with_words(c.name, c.words);
        EXPECT_EQ(marks, c.marks) << c.name;
    }
    // The rows share one layout, so the 5 set by the first row must have survived the later ones.
    EXPECT_EQ(layout.precision, 5);
    EXPECT_TRUE(layout.is_on(BoolSetting::ShowDateAndTimeInTextline));

    marks = 0;
    run_operation({19, 7, 0});  // the Base Calculator's precision operation
    EXPECT_EQ(layout.precision, 7);
    // Exactly one mark per change, also when the change comes through an operation and not a named
    // program.
    EXPECT_EQ(marks, 1);

    // The expression engine needs its lists before an expression is parsed; they are freed at the
    // end of the test.
    init_engine_lists();
    marks = 0;
    double value = 0;
    // Reading a number evaluates an expression, and prec(4) changes the layout as a side effect of
    // that.
    EXPECT_TRUE(parse_number_input("prec(4)", value));
    EXPECT_EQ(layout.precision, 4);
    EXPECT_EQ(marks, 1);
    free_engine_lists();
}

// Setting a value it already holds still marks the item: the mark does not wait for a
// difference in content.
TEST_F(SetProg, ASettingsProgramMarksTheCurrentLayoutItem) {
    write_file("lay.INI", "[general settings]\nprogram_precision=2\n");
    ASSERT_TRUE(item_open_path(ItemType::Layout, "lay.INI"));
    ItemPayload& payload = *current_item(ItemType::Layout)->payload;
    // Opening the item must leave it unmarked, otherwise the check after prec would prove nothing.
    ASSERT_FALSE(payload.changed());
    // The same 2 the file holds, run with the registered hook in place and not the counter.
    run_with_words("prec", {"2"});
    EXPECT_TRUE(payload.changed());
    reload_current_layout();
    EXPECT_FALSE(payload.changed());
}

TEST_F(SetProg, FlushBuffersAsACommandTakesTheStreamNumber) {
    struct Case {
        const char* word;
        const char* shown;
    };
    // 0 to 2 name the three standard streams. 3 is the first number past them, 1.5 is no whole
    // number and x no number at all, and these three get the usage line.
    const Case cases[] = {
        {"0", "\nstdin BUFFER has been properly flushed.\n"},
        {"1", "\nstdout BUFFER has been properly flushed.\n"},
        {"2", "\nstderr BUFFER has been properly flushed.\n"},
        {"3", "\nUSAGE: ebufs [VALUE];\n"},
        {"1.5", "\nUSAGE: ebufs [VALUE];\n"},
        {"x", "\nUSAGE: ebufs [VALUE];\n"},
    };
    for (const Case& c : cases) {
        // A new console for each case, so input left unread by one case cannot reach the next.
        platform::use_test_console("D\n", &out);
        out.clear();
        run_with_words("ebufs", {c.word});
        EXPECT_EQ(out.rfind(c.shown, 0), 0u) << c.word << ": " << out;
    }
}
