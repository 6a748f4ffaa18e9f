// input/file_choice.h — the reads that choose a file: the file dialog with its answer line,
// and the device a file is printed on.
#pragma once
#include <string>
#include <string_view>

#include "platform/console.h"
#include "shell/file_helpers.h"

// One answer line of the file dialog; false cancels the dialog: the end of input (which ends
// nothing else here) or a Ctrl+C, which in a terminal ends the line at once.
bool dialog_answer(std::string& line, platform::LineKind kind);
// The dialog's text, on the console through the output layer: its list of files is chrome,
// which quiet mode leaves out, like a menu.
void dialog_text(std::string_view text, bool listing);

// The terminal file dialog; false when cancelled or failed.
bool select_file_dialog(std::string& out_path, const FileFilters& filters,
                        const std::string& default_extension, bool open);

// Asks for a device name ("." goes back) and prints the file on it; false when the file is
// missing, the user went back or printing failed (each reported).
bool print_file_on_device(const std::string& path);
