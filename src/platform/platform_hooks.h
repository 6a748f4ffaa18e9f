// platform/platform_hooks.h — the seams of the platform layer that start-up fills in: what the
// console does before it waits for input, and the names the line editor offers at TAB.
#pragma once
#include "platform/line_kind.h"

namespace platform {

struct PlatformHooks {
    void (*input_wait)() = nullptr;            // before a read waits (the autosave flush)
    CompletionNames completion_names = nullptr;  // the names offered at TAB for a kind of line
};
PlatformHooks& platform_hooks();

}  // namespace platform
