// platform/screen.h — what a drawing needs to know about the output: its size in character
// cells and whether it can show Unicode.
#pragma once

namespace platform {

struct ScreenSize {
    int columns;
    int rows;
};

// The terminal's size when standard output is one; 80 × 24 otherwise (pipes, files, tests).
ScreenSize screen_size();

// True when standard output is a terminal that is not dumb (TERM set, not "dumb") and the
// locale's character set is UTF-8: what braille dots need.
bool unicode_output();

}  // namespace platform
