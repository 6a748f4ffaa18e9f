// tests/fuzz/command_fuzz_harness.h — one fuzz input as a command line: its first line is run
// as a command (the words of the command line, the cmd prompt or a script line), the rest is
// what the console reads, so interactive forms and menus get keys and lines too. The run ends
// with its command, at the end of that input, or at "exit" (ProgramExit).
// Each run starts from the defaults in the harness's own working directory, with the clock
// pinned, no editor and nothing on PATH to start, and HOME inside that directory. An input
// that could name a file outside it is skipped (see names_a_path). A run that takes over
// 50 ms gets Ctrl+C pressed until it ends.
// Shared by the libFuzzer target and the replay of tests/fuzz/regressions/command/.
#pragma once
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/startup.h"
#include "calc/operation_media.h"
#include "cmdline/commands.h"
#include "fuzz_support.h"
#include "items/item_lists.h"
#include "numlib/memoizer.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/shell_state.h"

namespace command_fuzz {

inline constexpr std::chrono::milliseconds run_time_limit{50};

// Division and relative names keep their "/" (1/2, x/(y), a/b); a "/" that could start an
// absolute path (after a blank, a comma, a quote, the start of a line…) or climb out ("x/..",
// "x//y") makes the input one that is skipped.
inline bool names_a_path(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '/') continue;
        const unsigned char before = i > 0 ? static_cast<unsigned char>(text[i - 1]) : ' ';
        const char after = i + 1 < text.size() ? text[i + 1] : ' ';
        if (!(std::isalnum(before) || before == '_' || before == ')') || after == '.' || after == '/')
            return true;
    }
    return false;
}

inline void run_input(const std::uint8_t* data, std::size_t size) {
    static std::string output;
    static const bool ready = [] {
        fuzz_support::work_directory();
        setenv("TARVEX_FIXED_CLOCK", "1", 1);
        // "~" names <work>/home, so that "~" with an extension added stays inside too.
        setenv("HOME", (fuzz_support::work_directory() / "home").c_str(), 1);
        setenv("PATH", "/nonexistent-tarvex-fuzz", 1);
        unsetenv("VISUAL");
        unsetenv("EDITOR");
        install_hooks();
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (names_a_path(text)) return;
    const std::size_t line_end = text.find('\n');
    const std::string line(text.substr(0, line_end));
    const std::string rest(line_end == std::string_view::npos ? "" : text.substr(line_end + 1));

    fuzz_support::empty_work_directory();
    output.clear();
    platform::use_test_console(rest, &output);
    Layout layout;
    set_current_layout(&layout);
    restore_defaults();
    fuzz_support::watchdog().arm(run_time_limit);
    try {
        execute_command(split_words(line));
    } catch (const platform::ProgramExit&) {
    }
    fuzz_support::watchdog().disarm();
    reset_item_lists_for_tests();
    set_current_layout(nullptr);
    reset_shell_state_for_tests();
    reset_memoizers();
    reset_media_accumulators();
    platform::reset_console_for_tests();
}

}  // namespace command_fuzz
