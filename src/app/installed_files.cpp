// app/installed_files.cpp — paths relative to the running executable.
#include "app/installed_files.h"

#include <filesystem>
#include <system_error>

#include "platform/executable.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* installed_workspace = "../share/tarvex/workspace";
constexpr const char* source_tree_workspace = "../share/workspace";
constexpr const char* help_page = "exprhelp/expressions.html";

// `relative` to the executable's directory when that names something; "" otherwise.
std::string beside_program(const char* relative, bool directory) {
    const std::string bin = platform::executable_directory();
    if (bin.empty()) return {};
    const fs::path candidate = fs::path(bin) / relative;
    std::error_code error;
    const bool found =
        directory ? fs::is_directory(candidate, error) : fs::is_regular_file(candidate, error);
    return found ? fs::weakly_canonical(candidate, error).string() : std::string();
}

}  // namespace

std::string default_workspace_directory() {
    for (const char* relative : {installed_workspace, source_tree_workspace})
        if (std::string found = beside_program(relative, true); !found.empty()) return found;
    return {};
}

std::string expression_help_page() {
    std::error_code error;
    if (fs::is_regular_file(help_page, error)) return help_page;
    // Only the installed copy: the source tree's is for the build and its tests.
    const std::string installed =
        beside_program((std::string(installed_workspace) + "/" + help_page).c_str(), false);
    return installed.empty() ? help_page : installed;
}
