// The text file dialog driven through the test console, in the test's own directory, with
// the program's own answer reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "input/file_choice.h"
#include "platform/console.h"
#include "platform/file_dialog.h"
#include "platform/interrupt.h"
#include "shell/output.h"

namespace {
struct Dialog : ::testing::Test {
    std::string out;
    std::string path = "unchanged";
    const std::vector<std::pair<std::string, std::string>> filters = {
        {"Varlists", "*.tvvl"}, {"All Files", "*.*"}};
    void SetUp() override {
        for (const char* name : {"b.tvvl", "a.TVVL", "notes.txt", ".hidden.tvvl", "plain"})
            std::ofstream{name};
        std::filesystem::create_directory("sub");
        std::filesystem::create_directory("dir.tvvl");
    }
    void TearDown() override { platform::reset_console_for_tests(); }
    bool run(std::string input, bool open) {
        platform::use_test_console(std::move(input), &out);
        return platform::file_dialog(path, filters, "tvvl", open, dialog_answer, dialog_text);
    }
};
constexpr const char* prompt = "File number or name (empty line cancels):\n";
}  // namespace

TEST_F(Dialog, ListsMatchingFilesAndPicksByNumber) {
    // Blanks around the number are ignored. a.TVVL matches despite its case and is listed first,
    // so 2 means b.tvvl.
    ASSERT_TRUE(run(" 2 \n", true));
    EXPECT_EQ(path, "b.tvvl");
    EXPECT_EQ(out, std::string("Open File\n  Varlists (*.tvvl)\n  All Files (*.*)\n"
                               "  1  a.TVVL\n  2  b.tvvl\n") + prompt);
}

TEST_F(Dialog, NamesAndExtensions) {
    struct Case {
        const char* input;
        const char* path;
    };
    // Apart from an added extension or a dropped final dot the path comes back as typed, so
    // "./a.TVVL" keeps its "./".
    const Case cases[] = {
        {"b\n", "b.tvvl"},              // the default extension is added
        {"notes.txt\n", "notes.txt"},   // an extension of its own is kept
        {"3\nplain.\n", "plain"},       // 3 is not a listed number: "3.tvvl", missing; "plain."
                                        // is the name without an extension
        {"./a.TVVL\n", "./a.TVVL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        out.clear();
        ASSERT_TRUE(run(c.input, true));
        EXPECT_EQ(path, c.path);
    }
}

TEST_F(Dialog, EmptyLineOrDotCancels) {
    EXPECT_FALSE(run("\n", true));
    EXPECT_FALSE(run("  .  \n", false));
    EXPECT_EQ(path, "unchanged");
}

TEST_F(Dialog, OpenAsksAgainUntilTheFileExists) {
    ASSERT_TRUE(run("missing\nsub/\ndir\na.TVVL\n", true));
    EXPECT_EQ(path, "a.TVVL");
    // The comparison starts at the first prompt, which skips the file list. Each refused name
    // prints its reason and then the prompt again; dir gets the extension first and so meets the
    // folder dir.tvvl.
    const std::string tail = out.substr(out.find(prompt));
    EXPECT_EQ(tail, std::string(prompt) + "No such file: missing.tvvl\n" + prompt +
                        "Not a file: sub/\n" + prompt + "Not a file: dir.tvvl\n" + prompt);
}

TEST_F(Dialog, SaveNeedsAFolderAndAsksBeforeOverwriting) {
    // b becomes b.tvvl, which exists. The answer n leads back to the name prompt, so b is typed
    // again before Y accepts it.
    ASSERT_TRUE(run("nowhere/x\nb\nn\nb\nY\n", false));
    EXPECT_EQ(path, "b.tvvl");
    const std::string tail = out.substr(out.find(prompt));
    EXPECT_EQ(tail, std::string(prompt) + "No such folder: nowhere\n" + prompt +
                        "b.tvvl: overwrite? [y/N] " + prompt + "b.tvvl: overwrite? [y/N] ");
    // sub exists and sub/new.tvvl does not, so no question follows and one line of input is
    // enough.
    ASSERT_TRUE(run("sub/new\n", false));
    EXPECT_EQ(path, "sub/new.tvvl");
}

// The end of input and a Ctrl+C typed at the dialog cancel it; the program goes on (a later
// read still finds the input ended).
TEST_F(Dialog, EndOfInputAndCtrlCCancelTheDialog) {
    EXPECT_FALSE(run("", true));
    std::string line;
    EXPECT_THROW(platform::read_line(line), platform::ProgramExit);
    EXPECT_FALSE(run("b\n", false));  // at the overwrite question
    // The line b after the Ctrl+C would be a valid choice, but the dialog must end without taking
    // it.
    EXPECT_FALSE(run("a\x03\nb\n", true));
    EXPECT_FALSE(platform::interrupt_pending());
    EXPECT_EQ(path, "unchanged");
}

// Quiet mode leaves out the list, as it leaves out a menu; the questions and what the dialog
// answers stay.
TEST_F(Dialog, QuietModeKeepsOnlyTheQuestionsAndAnswers) {
    set_quiet_output(true);
    EXPECT_TRUE(run("missing\n1\n", true));
    set_quiet_output(false);
    EXPECT_EQ(path, "a.TVVL");
    EXPECT_EQ(out, std::string(prompt) + "No such file: missing.tvvl\n" + prompt);
}

TEST(FileMatching, PatternsIgnoreCaseAndHiddenFiles) {
    std::filesystem::create_directory("m");
    for (const char* name : {"x.tvvl", "Y.TvVl", ".h.tvvl", "z.tvinf", "w"})
        std::ofstream{std::string("m/") + name};
    std::filesystem::create_directory("m/d.tvvl");
    using Names = std::vector<std::string>;
    // Capital letters sort before small ones, so Y.TvVl comes first.
    EXPECT_EQ(platform::matching_files("m", "*.tvvl"), (Names{"Y.TvVl", "x.tvvl"}));
    // The result is one sorted list, not grouped by pattern: z.tvinf comes last although its
    // pattern is first.
    EXPECT_EQ(platform::matching_files("m", "*.tvinf; *.tvvl"),
              (Names{"Y.TvVl", "x.tvvl", "z.tvinf"}));
    // "*.*" also matches w, which has no dot. The hidden file and the folder d.tvvl stay out.
    EXPECT_EQ(platform::matching_files("m", "*.*"), (Names{"Y.TvVl", "w", "x.tvvl", "z.tvinf"}));
    EXPECT_TRUE(platform::matching_files("no-such-dir", "*").empty());
}
