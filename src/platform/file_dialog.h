// platform/file_dialog.h — the open and save dialogs, as a few lines of text: the files of the
// working directory that match the first filter, numbered, and one line read.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace platform {

// Reads one answer of the dialog (the file line, the overwrite question); false cancels the
// dialog: the end of input or a Ctrl+C. The program's input layer passes its own.
using DialogReader = bool (*)(std::string& line, LineKind kind);
// Writes the dialog's text: `listing` marks its list (the title, the filters, the files), the
// rest are its questions and answers. The program's output layer passes its own.
using DialogWriter = void (*)(std::string_view text, bool listing);

// Filters are {description, patterns} pairs such as {"Varlists", "*.tvvl"}; several patterns
// are separated by ';' and "*.*" matches every file. A number picks a listed file, other text
// is a path (one without an extension gets `default_extension`; "name." means the bare
// "name"). False when cancelled: an
// empty line or ".". The open form asks again until the file exists; the save form until the
// folder exists, and asks before overwriting. Every answer is read with `read`, every text
// written with `write`.
bool file_dialog(std::string& out_path,
                 const std::vector<std::pair<std::string, std::string>>& filters,
                 std::string_view default_extension, bool open, DialogReader read,
                 DialogWriter write);

// The file names of `directory` that match `patterns` (as above), sorted by name.
std::vector<std::string> matching_files(const std::string& directory, std::string_view patterns);

}  // namespace platform
