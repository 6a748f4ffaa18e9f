// platform/line_kind.h — what a line read is for, shared by the console and its line editor.
#pragma once
#include <string>
#include <vector>

namespace platform {

// It chooses the completion offered at TAB in a terminal and whether the line goes into the
// history.
enum class LineKind {
    Plain,       // TAB is a TAB; not kept in the history
    Expression,  // completes function, constant and variable names; kept
    Command,     // completes command names; kept
    Path,        // completes file names; not kept
};

// The names offered at TAB for a kind of line (registered by the program at start-up).
using CompletionNames = std::vector<std::string> (*)(LineKind kind);

}  // namespace platform
