// platform/ini_file.h — interim INI reader (replaced by the platform branch).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class IniFile {
public:
    static IniFile load(const std::string& path);
    long long get_int(std::string_view section, std::string_view key, long long default_value) const;
    std::string get_string(std::string_view section, std::string_view key, std::string_view default_value) const;
    void set(std::string_view section, std::string_view key, std::string_view value);
    bool save(const std::string& path) const;
private:
    std::vector<std::string> lines_;
};
}  // namespace platform
