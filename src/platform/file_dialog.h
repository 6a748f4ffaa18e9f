// platform/file_dialog.h — interim (replaced by the platform branch).
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>
namespace platform {
bool file_dialog(std::string& out_path, const std::vector<std::pair<std::string, std::string>>& filters,
                 std::string_view default_extension, bool open);
}
