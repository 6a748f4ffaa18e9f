// platform/interim.cpp — interim (replaced by the platform branch).
#include "platform/file_dialog.h"
#include "platform/spawn.h"
namespace platform {
// Failing versions of the dialog, editor, viewer and printer calls: each ignores its arguments,
// touches nothing and returns false at once.
bool file_dialog(std::string&, const std::vector<std::pair<std::string, std::string>>&, std::string_view, bool) { return false; }
bool open_in_editor(const std::string&) { return false; }
bool open_with_viewer(const std::string&) { return false; }
bool print_file_on_printer(const std::string&, const std::string&) { return false; }
}
