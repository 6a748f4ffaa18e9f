// platform/spawn.h — starting other programs: the editor, the viewer, the printer command.
// Always an argument vector, never a command interpreter: no path or device name is ever
// interpreted. Nothing here prints except the one line of a pipe-mode editor request.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// $VISUAL, else $EDITOR (split into words), else the first of sensible-editor, nano, vi on
// PATH; waits for it. True when it ran and exited with status 0. Without a terminal (pipe
// mode) no editor is started: one line says so and the result is false.
bool open_in_editor(const std::string& path);

// Shows a text file: $PAGER (split into words), else less, else the file printed whole; waits
// for the pager. In pipe mode nothing is started: the editor's one line says so and the
// result is false.
bool show_in_pager(const std::string& path);

// xdg-open with the path, not waited for (and never left a zombie). False when it cannot be
// started (no xdg-open, or pipe mode, where batch runs must not open windows): the caller then
// shows the path so the user can open it.
bool open_with_viewer(const std::string& path);

// lp -d DEVICE -- FILE, waited for. False when lp is missing or fails.
bool print_file_on_printer(const std::string& device, const std::string& path);

// Why the last of the calls above failed, as an errno code for print_error: ENOENT (2) when
// the program is not on PATH, ENOTTY in pipe mode, EIO when the program ran and failed, or
// the error of starting it. 0 after a success.
int last_spawn_error();

// The pieces, for tests and for callers with other programs to run.
std::vector<std::string> split_command_words(std::string_view command);  // quotes, backslash
std::string find_on_path(std::string_view program);                      // "" when missing
std::vector<std::string> editor_command();                               // empty: none found
std::vector<std::string> pager_command();                                // empty: none found
// Runs argv and waits: its exit status (128 + signal when killed), or -1 with errno set when
// it could not start. `null_input` gives it /dev/null as standard input.
int run_and_wait(const std::vector<std::string>& argv, bool null_input);
// Starts argv in a session of its own, input and output on /dev/null, and does not wait.
bool start_detached(const std::vector<std::string>& argv);

}  // namespace platform
