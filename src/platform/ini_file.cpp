// platform/ini_file.cpp — INI lines kept as read; lookups scan them (the files are small).
// A line is a section header ("[name]"), a comment (";..."), a key line ("key=value") or
// anything else, which is kept and never looked at.
#include "platform/ini_file.h"

#include <cerrno>
#include <cstdio>

#include "platform/atomic_file.h"
#include "platform/numbers.h"

namespace platform {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool is_space(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::optional<std::string_view> section_name(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    return trim(line.substr(0, line.find(']')));
}

struct KeyLine {
    std::string_view key;
    std::size_t value_start;  // where the value (after '=' and blanks) begins in the line
};

std::optional<KeyLine> key_line(std::string_view line) {
    const std::string_view body = trim(line);
    if (body.empty() || body.front() == ';' || body.front() == '[') return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = trim(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    std::size_t start = equals + 1;
    while (start < line.size() && is_space(line[start])) ++start;
    return KeyLine{key, start};
}

std::string single_line(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace

IniFile IniFile::parse(std::string_view content) {
    IniFile file;
    if (content.substr(0, byte_order_mark.size()) == byte_order_mark) {
        file.byte_order_mark_ = true;
        content.remove_prefix(byte_order_mark.size());
    }
    bool end_known = false;
    while (!content.empty()) {
        const std::size_t newline = content.find('\n');
        Line line;
        if (newline == std::string_view::npos) {
            line.text = content;
            content = {};
        } else {
            const bool crlf = newline > 0 && content[newline - 1] == '\r';
            line.text = content.substr(0, crlf ? newline - 1 : newline);
            line.end = crlf ? "\r\n" : "\n";
            content.remove_prefix(newline + 1);
            if (!end_known) file.line_end_ = line.end;
            end_known = true;
        }
        file.lines_.push_back(std::move(line));
    }
    return file;
}

IniFile IniFile::load(const std::string& path) {
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) {
        IniFile empty;
        if (errno != ENOENT && errno != ENOTDIR) empty.read_error_ = errno;
        return empty;
    }
    std::string content;
    char buffer[8192];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0) content.append(buffer, n);
    const int error = std::ferror(stream) ? (errno ? errno : EIO) : 0;
    std::fclose(stream);
    if (error) {
        IniFile failed;
        failed.read_error_ = error;
        return failed;
    }
    IniFile file = parse(content);
    file.from_file_ = true;
    return file;
}

std::optional<std::size_t> IniFile::find_section(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = section_name(lines_[i].text);
        if (name && same_name(*name, section)) return i;
    }
    return std::nullopt;
}

std::size_t IniFile::section_end(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && !section_name(lines_[i].text)) ++i;
    return i;
}

std::optional<std::size_t> IniFile::find_key(std::size_t header, std::string_view key) const {
    const std::size_t end = section_end(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto line = key_line(lines_[i].text);
        if (line && same_name(line->key, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string_view> IniFile::raw_value(std::string_view section,
                                                   std::string_view key) const {
    const auto header = find_section(section);
    if (!header) return std::nullopt;
    const auto at = find_key(*header, key);
    if (!at) return std::nullopt;
    const std::string_view text = lines_[*at].text;
    return trim(text.substr(key_line(text)->value_start));
}

bool IniFile::contains(std::string_view section, std::string_view key) const {
    return raw_value(section, key).has_value();
}

std::string IniFile::get_string(std::string_view section, std::string_view key,
                                std::string_view default_value) const {
    const auto value = raw_value(section, key);
    if (!value) return std::string(default_value);
    std::string_view v = *value;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

long long IniFile::get_int(std::string_view section, std::string_view key,
                           long long default_value) const {
    if (!contains(section, key)) return default_value;
    const std::string text = get_string(section, key, "");
    long long value = 0;
    std::size_t consumed = 0;
    return parse_long_prefix(text, value, consumed) ? value : 0;
}

void IniFile::insert_line(std::size_t position, std::string text) {
    // The line before may be a last line without a line end: it gets one now.
    if (position > 0 && lines_[position - 1].end.empty()) lines_[position - 1].end = line_end_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position),
                  Line{std::move(text), line_end_});
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string clean_key = single_line(trim(key));
    const std::string clean_value = single_line(value);
    const auto header = find_section(section);
    if (!header) {
        insert_line(lines_.size(), "[" + single_line(trim(section)) + "]");
        insert_line(lines_.size(), clean_key + "=" + clean_value);
        changed_ = true;
        return;
    }
    if (const auto at = find_key(*header, clean_key)) {
        std::string& text = lines_[*at].text;
        const std::size_t start = key_line(text)->value_start;
        if (std::string_view(text).substr(start) == clean_value) return;
        text.resize(start);
        text += clean_value;
        changed_ = true;
        return;
    }
    std::size_t after = *header;  // after the last key line, so trailing blanks stay last
    for (std::size_t i = *header + 1, end = section_end(*header); i < end; ++i)
        if (key_line(lines_[i].text)) after = i;
    insert_line(after + 1, clean_key + "=" + clean_value);
    changed_ = true;
}

std::string IniFile::text() const {
    std::string out = byte_order_mark_ ? std::string(byte_order_mark) : std::string();
    for (const Line& line : lines_) out.append(line.text).append(line.end);
    return out;
}

bool IniFile::save(const std::string& path) const { return write_file_atomically(path, text()); }

bool IniFile::save_changes(const std::string& path) const {
    if (from_file_ && !changed_) return true;
    return save(path);
}

long long ini_read_int(const std::string& path, std::string_view section, std::string_view key,
                       long long def) {
    return IniFile::load(path).get_int(section, key, def);
}

bool ini_write_string(const std::string& path, std::string_view section, std::string_view key,
                      std::string_view value) {
    IniFile file = IniFile::load(path);
    if (file.read_failed()) {
        errno = file.read_error();
        return false;
    }
    file.set(section, key, value);
    return file.save(path);
}

}  // namespace platform
