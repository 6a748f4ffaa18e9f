// The autosave after each evaluation: unchanged text touches no file, a change is written at
// once unless the file was written less than 50 ms ago, and a put-off text reaches the file by
// its deadline or at the next flush point (a read that would wait, an item command, the end
// of a script, shutdown). A failed write is reported at the evaluation that made it.
#include <gtest/gtest.h>

#include "test_files.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "app/command_lookup.h"
#include "app/startup.h"
#include "cmdline/script_file.h"
#include "expr/current_varlist.h"
#include "expr/engine_lists.h"
#include "input/expression_prompt.h"
#include "items/item_lists.h"
#include "items/item_operations.h"
#include "items/varlist_payload.h"
#include "platform/atomic_file.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

using namespace std::chrono_literals;

std::chrono::steady_clock::time_point test_now{};
std::chrono::steady_clock::time_point test_clock() { return test_now; }

struct Autosave : ::testing::Test {
    std::string out;
    void SetUp() override {
        platform::use_test_console("", &out);
        set_autosave_clock_for_tests(test_clock);
        test_now = std::chrono::steady_clock::time_point{} + 1h;
        init_engine_lists();
        current_layout().precision = 2;
        current_layout().set(BoolSetting::ShowAverageTimeAfterOperations, false);
        current_layout().set(BoolSetting::LazyExecution, true);
        current_layout().set(BoolSetting::ListsItemsAutosaving, true);
        write_file("v.tvvl", "x = 0.00;\n");
        ASSERT_TRUE(item_open_path(ItemType::Varlist, "v.tvvl"));
    }
    void TearDown() override {
        reset_item_lists_for_tests();
        free_engine_lists();
        reset_shell_state_for_tests();
        set_current_layout(nullptr);
        set_autosave_clock_for_tests(nullptr);
        platform::reset_console_for_tests();
    }
    // One evaluation at the prompt, `after` later than the one before.
    static void evaluate(const char* text, std::chrono::milliseconds after = 0ms) {
        test_now += after;
        expression_prompt(text, nullptr, "Result is", SHOW_RESULT | SAVE_ANS);
    }
    static std::string file() { return read_file("v.tvvl"); }
};

}  // namespace

TEST_F(Autosave, AChangeIsWrittenAtOnceThenCoalescedUntilFiftyMillisecondsHavePassed) {
    evaluate("x = 1");
    EXPECT_EQ(file(), "x = 1.00;\n");  // nothing written lately: at once
    evaluate("x = 2", 10ms);
    evaluate("x = 3", 39ms);
    EXPECT_EQ(file(), "x = 1.00;\n");  // 49 ms after the write: put off
    evaluate("7*6", 1ms);              // the deadline, checked between evaluations
    EXPECT_EQ(file(), "x = 3.00;\n");
    evaluate("x = 4", 10ms);
    test_now += 50ms;
    write_due_autosaves();  // what every command does before it runs
    EXPECT_EQ(file(), "x = 4.00;\n");
}

TEST_F(Autosave, AnEvaluationThatChangesNothingTheFileHoldsLeavesItUntouched) {
    evaluate("x = 5");
    const auto written = platform::file_stamp("v.tvvl");
    for (const char* text : {"1+1", "ANS*2", "x", "x = 5"}) evaluate(text, 100ms);
    EXPECT_EQ(platform::file_stamp("v.tvvl"), written);
    // Emptied behind the program's back (a reset does so): a later autosave writes it back.
    write_file("v.tvvl", "");
    evaluate("1+1", 100ms);
    EXPECT_EQ(file(), "x = 5.00;\n");
}

TEST_F(Autosave, APutOffTextReachesTheFileAtEveryFlushPoint) {
    const auto waiting_read = [] {
        platform::use_test_console("", nullptr);
        platform::set_test_input_waits(true);
        std::string line;
        platform::set_quiet_end_of_input(true);
        platform::read_line(line);
    };
    const auto item_command = [] { item_view(0, ItemType::Varlist); };
    const auto script_end = [] {
        write_file("s.tvsc", "");
        run_script_file("s.tvsc");
    };
    const auto explicit_save = [] { item_save(0, ItemType::Varlist); };
    const struct {
        const char* name;
        std::function<void()> flush;
    } points[] = {{"read that waits", waiting_read},
                  {"item command", item_command},
                  {"script end", script_end},
                  {"save", explicit_save}};
    int value = 10;
    for (const auto& point : points) {
        SCOPED_TRACE(point.name);
        evaluate(format_text("x = %d", value).c_str(), 100ms);
        evaluate(format_text("x = %d", value + 1).c_str(), 1ms);
        ASSERT_EQ(file(), format_text("x = %d.00;\n", value));
        point.flush();
        EXPECT_EQ(file(), format_text("x = %d.00;\n", value + 1));
        value += 10;
    }
}

TEST_F(Autosave, AReadOfInputAlreadyThereFlushesNothing) {
    platform::use_test_console("more\n", &out);
    evaluate("x = 1");
    evaluate("x = 2", 1ms);
    std::string line;
    platform::read_line(line);
    EXPECT_EQ(file(), "x = 1.00;\n");
}

TEST_F(Autosave, AResetIsNotUndoneByAPutOffTextAndTheNextChangeWritesTheFileAgain) {
    evaluate("x = 1");
    evaluate("x = 2", 1ms);
    item_reset(0, ItemType::Varlist);  // flushes, then empties the file
    EXPECT_EQ(file(), "");
    evaluate("x = 3", 1ms);
    test_now += 50ms;
    flush_autosaves();
    EXPECT_EQ(file(), "x = 3.00;\n");
}

TEST_F(Autosave, ShutdownWritesWhatWasPutOffEvenWithAutosavingTurnedOff) {
    evaluate("x = 1");
    evaluate("x = 2", 1ms);
    current_layout().set(BoolSetting::ListsItemsAutosaving, false);
    shutdown_cleanup();
    EXPECT_EQ(file(), "x = 2.00;\n");
}

TEST_F(Autosave, AFailedWriteIsReportedAtTheEvaluationThatMadeTheChangeEveryTime) {
    std::filesystem::create_directory("gone");
    write_file("gone/w.tvvl", "");
    ASSERT_TRUE(item_open_path(ItemType::Varlist, "gone/w.tvvl"));
    set_current_index(1, ItemType::Varlist);
    std::filesystem::remove_all("gone");
    const auto reports = [this] {
        std::size_t n = 0;
        for (std::size_t at = out.find("write/create"); at != std::string::npos;
             at = out.find("write/create", at + 1))
            ++n;
        return n;
    };
    evaluate("y = 1");
    EXPECT_EQ(reports(), 1u);
    evaluate("y = 2", 1ms);  // within 50 ms, yet written (and reported) at once
    EXPECT_EQ(reports(), 2u);
    evaluate("1+1", 1ms);    // the text still differs from the file: tried and reported again
    EXPECT_EQ(reports(), 3u);
}
