// Command words, item-index arguments, script files and startup files.
#include <gtest/gtest.h>

#include "test_files.h"

#include <fstream>
#include <sstream>

#include "cmdline/commands.h"
#include "cmdline/script_file.h"
#include "cmdline/startup_file.h"
#include "items/item_lists.h"
#include "items/item_prompts.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "settings/layout.h"
#include "shell/shell_state.h"

namespace {

// Runs command words, item indexes, script files and startup files against real files and a
// captured console. Small probe programs stand in for real ones: they count their runs or raise an
// interrupt, which shows whether and how often a command was started. Ending the program appears
// as a thrown ProgramExit, so its status can be checked. The fixture clears items, shell state and
// layout after each test, because commands and scripts change all three.
int interactive_runs = 0;
// Only interactive calls are counted, so a run with arguments would not be mistaken for the
// fallback after a bad index.
void count_interactive_run(const ProgramCall& call) {
    if (call.interactive()) ++interactive_runs;
}
// The second and third texts form the usage line, "USAGE: probe [VALUE];", which a refused index
// prints.
const ProgramEntry probe = {"Probe", "probe", "[VALUE]", count_interactive_run, KIND_COMMAND};

struct Commands : ::testing::Test {
    std::string out;
    void SetUp() override {
        platform::use_test_console("", &out);
        interactive_runs = 0;
    }
    // A script can leave scripting mode on and a test can change layout settings, so both are
    // reset here along with the open items.
    void TearDown() override {
        reset_item_lists_for_tests();
        reset_shell_state_for_tests();
        set_current_layout(nullptr);
        platform::reset_console_for_tests();
    }
};

}  // namespace

TEST(SplitWords, SplitsAtSpacesOnly) {
    using Words = std::vector<std::string>;
    // Leading, trailing and repeated spaces produce no empty words. A tab is ordinary text, so
    // "+\t4" stays one word.
    EXPECT_EQ(split_words("  calc  3 +\t4 "), (Words{"calc", "3", "+\t4"}));
    EXPECT_EQ(split_words("   "), Words{});
    EXPECT_EQ(split_words("medit 0 1,2;3,4"), (Words{"medit", "0", "1,2;3,4"}));
}

TEST_F(Commands, ItemIndexMustBeAWholeNumberBelowTheCount) {
    write_file("a.LOG", "");
    // Opening the same path twice makes two items, so the valid indexes are 0 and 1.
    item_open_path(ItemType::Log, "a.LOG");
    item_open_path(ItemType::Log, "a.LOG");
    struct Case {
        const char* word;
        bool parser;
        std::optional<std::size_t> expected;
    };
    // Leading zeros are accepted, but a fraction, trailing letters, an empty word or a number too
    // large for the type is refused rather than cut. Turning the parser on does not loosen the
    // range: 2 is still one past the last item.
    const Case cases[] = {
        {"0", false, 0}, {"1", false, 1}, {"01", false, 1},
        {"2", false, {}}, {"-1", false, {}}, {"0.5", false, {}}, {"abc", false, {}},
        {"1abc", false, {}}, {"99999999999999999999999", false, {}}, {"", false, {}},
        {"1", true, 1}, {"2", true, {}}, {"-1", true, {}}, {"0.5", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + (c.parser ? " (parser)" : ""));
        current_layout().set(BoolSetting::SystemInputParser, c.parser);
        // The counter is shared by the rows, so it must start at zero for each one.
        interactive_runs = 0;
        EXPECT_EQ(parse_item_index(c.word, probe, ItemType::Log), c.expected);
        EXPECT_EQ(interactive_runs, c.expected ? 0 : 1);  // the usage, then the program
    }
}

TEST_F(Commands, NoIndexIsValidWithoutItems) {
    // With a count of zero, even index 0 is out of range.
    EXPECT_EQ(parse_item_index("0", probe, ItemType::Matrix), std::nullopt);
    EXPECT_NE(out.find("\nUSAGE: probe [VALUE];\n"), std::string::npos);
}

TEST_F(Commands, ExitTakesOnlyThirtyTwoBitIntegers) {
    // This is 2^31, one more than the largest accepted status. The call reports it and returns
    // instead of ending the program.
    execute_command({"exit", "2147483648"});
    EXPECT_NE(out.find("exit accepts only integers between -2147483648 and 2147483647"),
              std::string::npos);
    out.clear();
    // With a second argument the command is not taken as exit at all and gets the message for an
    // unknown command.
    execute_command({"exit", "3", "4"});
    EXPECT_NE(out.find("SubProgram hasn't been found in Program Macro-List"), std::string::npos);
    try {
        // The fraction is dropped toward zero, so -3.9 ends with status -3, not -4.
        execute_command({"exit", "-3.9"});
        ADD_FAILURE() << "exit did not end the program";
    } catch (const platform::ProgramExit& end) {
        EXPECT_EQ(end.status, -3);
    }
}

TEST_F(Commands, ScriptLinesRunAsCommandsUntilScriptingModeTurnsThemIntoCalculatorInput) {
    // CALC comes before scripting mode is on, so it is looked up as a command and not found. The
    // carriage return must be removed from the last line, or tvsc_init would not match its name.
    write_file("s.tvsc", "\r\nCALC\ntvsc_init\r\n");
    EXPECT_EQ(run_script_file("s.tvsc"), ScriptRun::Completed);
    EXPECT_TRUE(is_scripting());
    EXPECT_NE(out.find("SubProgram hasn't been found in Program Macro-List"), std::string::npos);
    EXPECT_NE(out.find("\nScripting Mode has been enabled.\n\n"), std::string::npos);
    out.clear();
    EXPECT_EQ(run_script_file("missing.tvsc"), ScriptRun::NotOpened);
    EXPECT_NE(out.find("Not possible to read File File:\nmissing.tvsc"), std::string::npos);
}

namespace {
int probe_runs = 0;
// Leaves the interrupt pending on return, so the script reader can find it there.
void press_ctrl_c(const ProgramCall&) {
    ++probe_runs;
    platform::raise_interrupt_for_tests();
}
// As an evaluation that a Ctrl+C cut short: it takes the interrupt ("Eval Error: 20.").
void press_and_take_ctrl_c(const ProgramCall& call) {
    press_ctrl_c(call);
    // After this the pending flag no longer shows that Ctrl+C was pressed, so the reader must
    // learn of it some other way.
    platform::clear_interrupt();
}
const ProgramEntry interrupting = {"Interrupting", "ctrlc", "", press_ctrl_c, KIND_COMMAND};
const ProgramEntry taking = {"Taking", "taken", "", press_and_take_ctrl_c, KIND_COMMAND};
const ProgramEntry* find_interrupting(std::string_view name) {
    if (name == "ctrlc") return &interrupting;
    return name == "taken" ? &taking : nullptr;
}
}  // namespace

// A Ctrl+C during a line stops the script after that line, whether or not the line took it.
TEST_F(Commands, ACtrlCDuringALineStopsTheScriptAfterIt) {
    for (const char* word : {"ctrlc", "taken"}) {
        SCOPED_TRACE(word);
        out.clear();
        write_file("s.tvsc", std::string("other\n\n") + word + "\n" + word + "\n");
        command_hooks().program_lookup = find_interrupting;
        probe_runs = 0;
        EXPECT_EQ(run_script_file("s.tvsc"), ScriptRun::Interrupted);
        // The hook outlives this test, so it is put back before the checks.
        command_hooks().program_lookup = nullptr;
        EXPECT_EQ(probe_runs, 1);
        EXPECT_NE(out.find("\nScript interrupted at line 3: s.tvsc\n\n"), std::string::npos);
        // The stop uses up the interrupt, so it does not also cut short whatever runs next.
        EXPECT_FALSE(is_interrupted());
    }
}

// "exit" in a script ends the program from inside the file's reading: the reader releases
// its file and buffer on that path too (the sanitizer build reports a leak otherwise).
TEST_F(Commands, ExitInAScriptEndsTheProgramFromInsideTheReading) {
    write_file("stop.tvsc", "exit 7\nCALC\n");
    try {
        run_script_file("stop.tvsc");
        ADD_FAILURE() << "exit did not end the program";
    } catch (const platform::ProgramExit& end) {
        EXPECT_EQ(end.status, 7);
    }
    // CALC on the next line would have printed this message, so its absence shows that nothing ran
    // after exit.
    EXPECT_EQ(out.find("SubProgram hasn't been found"), std::string::npos);
}

TEST_F(Commands, AStartupFileReopensTheItemsItWasWrittenFrom) {
    write_file("a.INI", "");
    write_file("b.LOG", "");
    // Of the five lines, only b.LOG and a.INI open an item: the extension must match in case, and
    // a name without one is passed over. Bad lines do not make the load fail.
    write_file("autorun.tvinf", "b.LOG\na.ini\na.INI\nnoextension\nmissing.LOG\n");
    ASSERT_TRUE(load_startup_file("autorun.tvinf"));
    EXPECT_EQ(item_count(ItemType::Layout), 1u);  // ".ini" is not "INI"
    EXPECT_EQ(item_count(ItemType::Log), 1u);     // the missing log is reported and skipped
    ASSERT_TRUE(write_startup_file("copy.tvinf"));
    EXPECT_EQ(read_file("copy.tvinf"), "b.LOG\na.INI\n");
    // Emptying the lists first means that the items found below can only come from the written
    // copy.
    reset_item_lists_for_tests();
    ASSERT_TRUE(load_startup_file("copy.tvinf"));
    EXPECT_EQ(current_item_path(ItemType::Log), "b.LOG");
    EXPECT_EQ(current_item_path(ItemType::Layout), "a.INI");
}
