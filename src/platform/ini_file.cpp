// platform/ini_file.cpp — interim INI reader (replaced by the platform branch).
#include "platform/ini_file.h"

#include <cstdlib>
#include <fstream>
#include <strings.h>

namespace platform {
namespace {
std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}
bool same(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
}  // namespace

IniFile IniFile::load(const std::string& path) {
    IniFile ini;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) ini.lines_.push_back(line);
    return ini;
}

std::string IniFile::get_string(std::string_view section, std::string_view key, std::string_view def) const {
    bool in = false;
    for (const auto& raw : lines_) {
        std::string l = trim(raw);
        if (!l.empty() && l[0] == '[') { in = same(trim(l.substr(1, l.find(']') - 1)), section); continue; }
        const auto eq = l.find('=');
        if (in && eq != std::string::npos && same(trim(l.substr(0, eq)), key)) return trim(l.substr(eq + 1));
    }
    return std::string(def);
}

long long IniFile::get_int(std::string_view section, std::string_view key, long long def) const {
    const std::string v = get_string(section, key, "\x01");
    if (v == "\x01") return def;
    return std::strtoll(v.c_str(), nullptr, 10);
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    bool in = false;
    std::size_t section_end = std::string::npos;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string l = trim(lines_[i]);
        if (!l.empty() && l[0] == '[') {
            if (in) break;
            in = same(trim(l.substr(1, l.find(']') - 1)), section);
            if (in) section_end = i + 1;
            continue;
        }
        const auto eq = l.find('=');
        if (in && eq != std::string::npos) {
            if (same(trim(l.substr(0, eq)), key)) { lines_[i] = std::string(key) + "=" + std::string(value); return; }
            section_end = i + 1;
        }
    }
    if (section_end == std::string::npos) {
        lines_.push_back("[" + std::string(section) + "]");
        section_end = lines_.size();
    }
    lines_.insert(lines_.begin() + static_cast<long>(section_end), std::string(key) + "=" + std::string(value));
}

bool IniFile::save(const std::string& path) const {
    std::ofstream out(path);
    for (const auto& l : lines_) out << l << '\n';
    return static_cast<bool>(out);
}
}  // namespace platform
