// app/options.h — the options that may come before the usual arguments: help, version,
// workspace creation, quiet mode and terse evaluation. They are read before any start-up
// work; they are never taken for file names (an unknown word, "-x" too, still names the
// startup file).
#pragma once
#include <optional>
#include <string>
#include <vector>

struct LeadingOptions {
    bool quiet = false;                    // -q, --quiet: results and errors only, no menu
    std::vector<std::string> expressions;  // -e EXPR, in order; "-" reads standard input
    std::optional<int> decimals;           // -p N: the values of -e with N decimals
    std::optional<long> digits;            // --digits N: the values of -e as N proven digits
    int consumed = 0;                      // words taken by the options
    std::optional<int> done_status;        // --help, --version, --init, a wrong option:
                                           // finished with this status
};

LeadingOptions read_leading_options(int argc, char** argv);

// Copies the default workspace into `directory`, refusing to overwrite any file: the status.
int init_workspace(const std::string& directory);

// The text shown by --help, with the commands that no menu lists.
std::string usage_text();
