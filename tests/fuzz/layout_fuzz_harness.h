// tests/fuzz/layout_fuzz_harness.h — one fuzz input as an INI file: the INI text itself, a
// layout read from it and the colors read from it. What the reader keeps and what the layout
// writes must come back: any difference aborts, as a sanitizer report would.
//  - The INI text parsed and written again is the same bytes.
//  - A layout read from the text and written to a new file, read and written again, gives the
//    same file; written over the fuzzed text itself, it reads back as the same layout.
// Shared by the libFuzzer target and the replay of tests/fuzz/regressions/layout/.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/console.h"
#include "platform/ini_file.h"
#include "settings/colors.h"
#include "settings/layout.h"
#include "settings/layout_file.h"

namespace layout_fuzz {

inline void fail(const char* what) {
    std::fprintf(stderr, "layout fuzz: %s\n", what);
    std::abort();
}

// The layout as its file writes it: equal texts, equal layouts.
inline std::string written(const Layout& layout, const char* path) {
    std::remove(path);
    if (!write_layout(layout, path)) fail("a layout could not be written");
    return fuzz_support::read_file(path);
}

inline void run_input(const std::uint8_t* data, std::size_t size) {
    static std::string output;
    static const bool ready = [] {
        fuzz_support::work_directory();
        platform::use_test_console("", &output);
        return true;
    }();
    (void)ready;
    output.clear();
    fuzz_support::empty_work_directory();
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (platform::IniFile::parse(text).text() != text) fail("the INI text changed on a round trip");

    fuzz_support::write_file("fuzzed.INI", text);
    Layout first;
    read_layout(first, "fuzzed.INI");
    const std::string first_text = written(first, "first.INI");
    Layout second;
    read_layout(second, "first.INI");
    if (written(second, "second.INI") != first_text) fail("a written layout read back differently");

    if (!write_layout(first, "fuzzed.INI")) fail("a layout could not be written over the text");
    Layout third;
    read_layout(third, "fuzzed.INI");
    if (written(third, "third.INI") != first_text) fail("a layout written over the text read back differently");

    load_colors("fuzzed.INI");
    reset_colors_state_for_tests();
}

}  // namespace layout_fuzz
