// app/completion.h — what TAB completes at the line prompts of a terminal.
#pragma once
#include <string>
#include <vector>

#include "platform/line_kind.h"

// The names for one kind of line: offered at TAB (start-up registers them) and listed by
// --commands.
std::vector<std::string> completion_names(platform::LineKind kind);
