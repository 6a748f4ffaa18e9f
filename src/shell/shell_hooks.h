// shell/shell_hooks.h — the seams of the shell layer that start-up fills in with the parts of
// the folders above: the layout's timestamp setting, the current log item, the system log and
// the work after an interrupted read. Each may be left empty.
#pragma once
#include <string_view>

struct ShellHooks {
    bool (*timestamps_setting)() = nullptr;     // "Show Date and Time in Textline"
    bool (*log_loaded)() = nullptr;             // at least one log item is loaded
    void (*log_append)(std::string_view) = nullptr;
    bool (*system_log_active)() = nullptr;
    void (*system_log_append)(std::string_view) = nullptr;
    // After an interrupted read or "get": the current matrix may take a copy of the last
    // printed matrix.
    void (*prompt_interrupted)() = nullptr;
};
ShellHooks& shell_hooks();
