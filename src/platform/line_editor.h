// platform/line_editor.h — line reads with editing and history (GNU readline), used only when
// standard input and standard output are both terminals.
#pragma once
#include <string>
#include <string_view>

#include "platform/line_kind.h"

namespace platform::line_editor {

// Reads one line. `shown_prompt` is the text already on the cursor's screen line (colour
// sequences included), so that redrawing the line keeps it. False at the end of input. With
// `interrupt_ends` a Ctrl+C ends the read at once: "^C" and a line break are shown, `line`
// holds the text typed so far and the interrupt stays pending for the caller.
bool read(std::string& line, std::string_view shown_prompt, LineKind kind, bool interrupt_ends);

// The names TAB offers at expression and command lines (a function's name with its "("),
// asked for at each completion; registered at start-up.

// The prompt readline may redraw: the shown text without its escape sequences.
std::string readline_prompt(std::string_view shown_prompt);

}  // namespace platform::line_editor
