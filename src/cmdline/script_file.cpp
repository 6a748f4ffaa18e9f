// cmdline/script_file.cpp — running a script file and the exec program. Lines are read whole,
// up to the line bound: splitting a long line would run its tail as a command of its own.
#include "cmdline/script_file.h"

#include "cmdline/commands.h"
#include "cmdline/path_selection.h"
#include "items/varlist_payload.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "shell/file_helpers.h"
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
    {ENOENT, "Inserted Path:\n%s\nrefers to non-existant Scriptfile"},
    &script_filters,
    "tvsc",
    true,
    "Failed to select tvsc File",
};

}  // namespace

ScriptRun run_script_file(const std::string& path) {
    std::size_t number = 0;
    bool interrupted = false;
    clear_interrupted();  // a Ctrl+C from before the script is not meant for it
    LineSource source;
    source.readable = platform::Readable::RegularOrStream;  // `tarvex <(...)`, /dev/stdin
    const LinesRead read = read_file_lines(path, [&](std::string& line) {
        platform::stop_if_terminating();  // SIGTERM or SIGHUP: the script ends between lines
        ++number;
        // Tested per line: a "tvsc_init" line turns the lines after it into calculator input.
        if (is_scripting()) line.insert(0, "calc ");
        // A Ctrl+C during the line stops the script after it, whatever took it (a prompt, or
        // the evaluation it cut short): the count tells even when its flag was cleared.
        const unsigned interrupts_before = platform::interrupt_count();
        if (!line.empty()) execute_command(split_words(line));
        if (!is_interrupted() && platform::interrupt_count() == interrupts_before) return true;
        clear_interrupted();
        interrupted = true;
        return false;
    }, source);
    // A Ctrl+C while the script waited for its next line (a FIFO without a writer) ends
    // the wait and the script; before its first line there is no line to name.
    const bool wait_interrupted = !interrupted && read == LinesRead::Cut && is_interrupted();
    if (wait_interrupted) clear_interrupted();
    flush_autosaves();
    if (read == LinesRead::Unopened) return ScriptRun::NotOpened;
    if (!interrupted && !wait_interrupted) return ScriptRun::Completed;
    if (number > 0)
        print_system("\nScript interrupted at line %zu: %s\n\n", number, path.c_str());
    return ScriptRun::Interrupted;
}

void exec_program(const ProgramCall& call) {
    std::string path;
    const PathSource source = select_path(script_request, call.args, path);
    if (source == PathSource::None) return;
    const ScriptRun run = run_script_file(path);
    if (run == ScriptRun::Interrupted) return;
    if (run == ScriptRun::NotOpened) {
        print_error(ENOENT, "An error during:\n%s\nScriptfile opening process might have occured",
                    path.c_str());
        return;
    }
    if (source == PathSource::Dialog)
        print_system("\nScriptfile:\n%s.\nhas been correctly executed.\n\n", path.c_str());
    else
        print_system("\nScriptfile:\n%s\nhas been correctly executed.\n\n", path.c_str());
}
