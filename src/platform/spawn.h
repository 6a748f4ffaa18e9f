// platform/spawn.h — interim (replaced by the platform branch).
#pragma once
#include <string>
namespace platform {
bool open_in_editor(const std::string& path);
bool open_with_viewer(const std::string& path);
bool print_file_on_printer(const std::string& device, const std::string& path);
}
