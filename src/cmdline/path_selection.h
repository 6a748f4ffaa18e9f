// cmdline/path_selection.h — how a program that needs a file path obtains it: the argument
// word, a typed word, or the file dialog, as "Items Selection By Path" decides.
#pragma once
#include <string>

#include "shell/messages.h"
#include "shell/program_entry.h"

#include "shell/file_helpers.h"

struct PathRequest {
    const char* prompt;             // shown before a typed path
    bool must_exist;                // open: the path must exist; create: it must not
    Message path_error;             // reported when a typed or argument path fails the check
    const FileFilters* filters;
    const char* default_extension;
    bool open_dialog;               // open or save form of the dialog
    const char* dialog_error;       // reported with EFAULT when the dialog fails
};

enum class PathSource { None, Typed, Dialog };

// Fills `path`; None when the user left or the path was refused (already reported).
PathSource select_path(const PathRequest& request, ProgramArgs args, std::string& path);
