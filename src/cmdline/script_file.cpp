// cmdline/script_file.cpp — running a script file and the exec program. Lines are read whole,
// however long: splitting a long line would run its tail as a command of its own.
#include "cmdline/script_file.h"

#include <fstream>

#include "cmdline/commands.h"
#include "cmdline/path_selection.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

const FileFilters script_filters = {
    {"Tarvex ScriptFiles (*.tvsc)", "*.tvsc"},
    {"Experimental TV ScriptFiles (*.tvscript)", "*.tvscript"},
    {"Text Documents (*.txt)", "*.txt"},
    {"Generic DAT Files (*.DAT)", "*.DAT"},
    {"All Files (*.*)", "*.*"},
};

const PathRequest script_request = {
    "Enter Path of the tvsc you wish to load.\n",
    true,
    2,
    "Inserted Path:\n%s\nrefers to non-existant Scriptfile",
    &script_filters,
    "tvsc",
    true,
    "Failed to select tvsc File",
};

}  // namespace

bool run_script_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        print_error(2, "Not possible to %s File File:\n%s", "read", path.c_str());
        return false;
    }
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Tested per line: a "tvsc_init" line turns the lines after it into calculator input.
        if (is_scripting()) line = "calc " + line;
        if (line.empty()) continue;
        execute_command(split_words(line));
    }
    return true;
}

void exec_program(int argc, char** argv) {
    std::string path;
    const PathSource source = select_path(script_request, argc, argv, path);
    if (source == PathSource::None) return;
    if (!run_script_file(path)) {
        print_error(2, "An error during:\n%s\nScriptfile opening process might have occured",
                    path.c_str());
        return;
    }
    if (source == PathSource::Dialog)
        print_system("\nScriptfile:\n%s.\nhas been correctly executed.\n\n", path.c_str());
    else
        print_system("\nScriptfile:\n%s\nhas been correctly executed.\n\n", path.c_str());
}
