// app/options.h — the options that may come before the usual arguments: help, version,
// workspace creation and quiet mode. They are read before any start-up work.
#pragma once
#include <optional>
#include <string>

struct LeadingOptions {
    bool quiet = false;              // -q, --quiet: results and errors only, no menu
    int consumed = 0;                // words taken by the options
    std::optional<int> done_status;  // --help, --version, --init: finished with this status
};

LeadingOptions read_leading_options(int argc, char** argv);

// The default workspace installed with the program (or the one of the source tree when it
// runs from its build directory); "" when none is found.
std::string default_workspace_directory();

// Copies the default workspace into `directory`, refusing to overwrite any file: the status.
int init_workspace(const std::string& directory);

// The text shown by --help, with the commands that no menu lists.
std::string usage_text();
