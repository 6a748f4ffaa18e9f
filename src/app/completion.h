// app/completion.h — what TAB completes at the line prompts of a terminal.
#pragma once
#include <string>
#include <vector>

#include "platform/console.h"

void register_completion();

// The names for one kind of line (exposed for tests).
std::vector<std::string> completion_names(platform::LineKind kind);
