// Other programs: argument vectors only, the editor choice, the printer command, the viewer.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/console.h"
#include "platform/spawn.h"

namespace fs = std::filesystem;

namespace {
// A PATH holding only the fake programs a test writes; each records its arguments, one a line.
struct FakePrograms : ::testing::Test {
    // Read when the fixture is constructed, before SetUp replaces PATH. The null check is needed
    // because a std::string cannot be built from a null pointer.
    std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::string bin;
    std::string out;
    void SetUp() override {
        // The directory carries the running test's name, so a fake program written by one test is
        // not found by another that shares the working directory.
        bin = (fs::current_path() /
               ("bin-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name())))
                  .string();
        fs::create_directory(bin);
        // With this directory as the whole PATH, a program the test has not faked is really
        // missing, whatever the machine has installed. The fakes still run because their first
        // line names /bin/sh by its full path.
        setenv("PATH", bin.c_str(), 1);
        unsetenv("VISUAL");
        unsetenv("EDITOR");
        platform::use_test_console("", &out);
    }
    void TearDown() override {
        setenv("PATH", saved_path.c_str(), 1);
        platform::reset_console_for_tests();
    }
    // Writes a shell script that saves its arguments to <name>.args in the test's working
    // directory and exits with `status`. The redirection covers the whole loop, so the file is
    // created even when there are no arguments; its existence alone shows that the program ran.
    void fake(const std::string& name, int status = 0) {
        const std::string file = bin + "/" + name;
        std::ofstream(file) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                            << fs::current_path().string() << "/" << name << ".args\nexit "
                            << status << "\n";
        // The temporary stream closed at the end of the statement before, so the script is
        // complete on disk by the time it becomes executable.
        chmod(file.c_str(), 0755);
    }
    // Gives an empty string when the file does not exist, the same as for a run without arguments.
    // Tests that must tell the two apart check that the file exists.
    static std::string args_of(const std::string& name) {
        std::ifstream in(name + ".args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
}  // namespace

TEST(SpawnWords, SplitWithoutAShell) {
    using Words = std::vector<std::string>;
    EXPECT_EQ(platform::split_command_words("code -w"), (Words{"code", "-w"}));
    EXPECT_EQ(platform::split_command_words("  'my editor'\t-n  "), (Words{"my editor", "-n"}));
    // Within double quotes a backslash escapes a quote but stays in place before x. Outside quotes
    // it joins the space to the word, and a pair of empty quotes still yields an empty word.
    EXPECT_EQ(platform::split_command_words(R"("a \"b\" \x" c\ d '')"),
              (Words{R"(a "b" \x)", "c d", ""}));
    // Dollar sign, semicolon and backquotes are plain characters here: nothing is expanded, and
    // the semicolon stays inside its word.
    EXPECT_EQ(platform::split_command_words("vi $HOME;rm -rf `x`"),
              (Words{"vi", "$HOME;rm", "-rf", "`x`"}));
    EXPECT_TRUE(platform::split_command_words(" \t ").empty());
}

TEST_F(FakePrograms, EditorChoice) {
    using Words = std::vector<std::string>;
    EXPECT_TRUE(platform::editor_command().empty());
    fake("vi");
    EXPECT_EQ(platform::editor_command(), (Words{"vi"}));
    // Both fakes exist now, so this shows that nano is preferred to vi.
    fake("nano");
    EXPECT_EQ(platform::editor_command(), (Words{"nano"}));
    // No program called "my ed" exists in PATH, yet it is returned: a choice from the environment
    // is split into words but not looked up.
    setenv("EDITOR", "'my ed' -n", 1);
    EXPECT_EQ(platform::editor_command(), (Words{"my ed", "-n"}));
    setenv("VISUAL", " ", 1);  // blank: the next choice counts
    EXPECT_EQ(platform::editor_command(), (Words{"my ed", "-n"}));
    setenv("VISUAL", "code -w", 1);
    EXPECT_EQ(platform::editor_command(), (Words{"code", "-w"}));
}

TEST_F(FakePrograms, PrinterGetsArgumentsAsGiven) {
    fake("lp");
    // The printer name looks like an option and the file name holds a space and a semicolon. Four
    // recorded lines mean four arguments, with "--" keeping the file name from being read as an
    // option.
    ASSERT_TRUE(platform::print_file_on_printer("-x", "a b;rm x"));
    EXPECT_EQ(platform::last_spawn_error(), 0);
    EXPECT_EQ(args_of("lp"), "-d\n-x\n--\na b;rm x\n");
}

TEST_F(FakePrograms, PrinterFailures) {
    EXPECT_FALSE(platform::print_file_on_printer("office", "f.txt"));
    EXPECT_EQ(platform::last_spawn_error(), ENOENT);
    // The program now starts but exits with 1; that is reported as EIO, distinct from the ENOENT
    // of a program that was not found.
    fake("lp", 1);
    EXPECT_FALSE(platform::print_file_on_printer("office", "f.txt"));
    EXPECT_EQ(platform::last_spawn_error(), EIO);
}

TEST_F(FakePrograms, RunAndWaitReportsStatus) {
    fake("three", 3);
    EXPECT_EQ(platform::run_and_wait({"three", "x"}, true), 3);
    EXPECT_EQ(args_of("three"), "x\n");
    // Cleared first, so the ENOENT below must come from this call. The result -1 cannot be
    // confused with an exit status, which lies between 0 and 255.
    errno = 0;
    EXPECT_EQ(platform::run_and_wait({"missing"}, true), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(FakePrograms, PipeModeStartsNoEditorAndNoViewer) {
    // Both programs can be found, so the refusals below come from the missing terminal and not
    // from a failed search.
    fake("nano");
    fake("xdg-open");
    EXPECT_FALSE(platform::open_in_editor("notes.NFO"));
    EXPECT_EQ(platform::last_spawn_error(), ENOTTY);
    EXPECT_FALSE(platform::open_with_viewer("help.html"));
    EXPECT_EQ(platform::last_spawn_error(), ENOTTY);
    EXPECT_EQ(out, "No editor started without a terminal: notes.NFO\n");
    EXPECT_FALSE(fs::exists("nano.args"));
    EXPECT_FALSE(fs::exists("xdg-open.args"));
}

TEST_F(FakePrograms, DetachedProgramRunsAndLeavesNoChild) {
    fake("viewer");
    ASSERT_TRUE(platform::start_detached({"viewer", "-page.html"}));
    // The call does not wait for the program, so its output is polled for up to 200 times 10 ms,
    // about two seconds. An args file that exists but is still empty also keeps the loop going.
    for (int i = 0; i < 200 && args_of("viewer").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(args_of("viewer"), "-page.html\n");
    // waitpid would return 0 if a child were still running and its pid if one had ended unreaped;
    // only -1 with ECHILD means there is no child at all.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // nothing of ours left to reap
    EXPECT_EQ(errno, ECHILD);
    // Detaching does not hide a failed start: the caller still learns that the program was not
    // found.
    EXPECT_FALSE(platform::start_detached({"missing"}));
    EXPECT_EQ(platform::last_spawn_error(), ENOENT);
}
