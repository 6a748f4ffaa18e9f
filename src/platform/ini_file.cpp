// platform/ini_file.cpp — INI text kept as read, one copy; lookups go through an index of its
// headers and keys built in one pass. A line is a section header ("[name]"), a comment (";..."), a key line ("key=value") or
// anything else, which is kept and never looked at.
#include "platform/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/atomic_file.h"
#include "platform/numbers.h"

namespace platform {
namespace {

// Keeps INI text in one string and edits it in place, so lines it does not understand survive a
// rewrite. Loading and parsing meet in from_text, which sets the byte order mark aside and picks
// the line end for added lines. The first lookup builds an index of offsets into the text, and
// later ones reuse it; a change to the text shifts those offsets, so it must be followed by
// drop_index. Saving puts the mark back and hands the whole text to the atomic writer.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool is_space(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

// Folds ASCII letters only, whatever the locale; other bytes, such as those of UTF-8 letters, must
// match exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Text after the bracket is ignored, so "[ Main ] ; note" gives "Main". Without a closing bracket
// the rest of the line is the name.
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

// The offset counts from the start of the untrimmed line, so callers can add it to the line's
// position: "  a = 1" gives key "a" and value_start 6. The first '=' splits, so a value may itself
// contain '='.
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

// A line break inside a name or value would start a new line, which could then be read as another
// key or header.
std::string single_line(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace

IniFile IniFile::parse(std::string_view content) { return from_text(std::string(content)); }

IniFile IniFile::from_text(std::string content) {
    IniFile file;
    // Left in place, the mark would hide a '[' at the start of the first line, and that section
    // would not be found.
    if (std::string_view(content).substr(0, byte_order_mark.size()) == byte_order_mark) {
        file.byte_order_mark_ = true;
        content.erase(0, byte_order_mark.size());
    }
    file.text_ = std::move(content);
    const std::string& text = file.text_;
    // The first line break decides for the whole file; text without one keeps the member's initial
    // value.
    if (const std::size_t newline = text.find('\n'); newline != std::string::npos)
        file.line_end_ = newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
    return file;
}

IniFile IniFile::load(const std::string& path) {
    // Opened without waiting: a FIFO or a device is refused, never waited on.
    ReadableFile readable(path, Readable::RegularOnly);
    if (!readable.opened()) {
        IniFile empty;
        const int error = readable.open_error();
        if (error == 0) {
            empty.read_error_ = EINVAL;
            empty.refused_kind_ = readable.kind();
        } else if (error != ENOENT && error != ENOTDIR) {
            empty.read_error_ = error;
        }
        return empty;
    }
    // One copy of the text, and never more than the limit: a larger file is refused unread.
    std::string content;
    if (const int error = readable.read_all(content, max_ini_file_size); error != 0) {
        IniFile failed;
        failed.read_error_ = error;
        return failed;
    }
    IniFile file = from_text(std::move(content));
    file.from_file_ = true;
    return file;
}

// The end leaves out the line break and next is the following line's start: in "a=1\r\nb", the
// line at 0 gives {0, 3, 5} and the one at 5 gives {5, 6, 6}. At the last line next is the text's
// size, which ends the loops that walk lines.
IniFile::LineSpan IniFile::line_at(std::size_t start) const {
    const std::size_t newline = text_.find('\n', start);
    if (newline == std::string::npos) return {start, text_.size(), text_.size()};
    const std::size_t end = newline > start && text_[newline - 1] == '\r' ? newline - 1 : newline;
    return {start, end, newline + 1};
}

std::string_view IniFile::line_text(const LineSpan& line) const {
    return std::string_view(text_).substr(line.start, line.end - line.start);
}

const std::vector<IniFile::IndexEntry>& IniFile::index() const {
    if (indexed_) return index_;
    std::size_t section = std::string::npos;
    for (std::size_t at = 0; at < text_.size();) {
        const LineSpan line = line_at(at);
        const std::string_view text = line_text(line);
        if (const auto name = section_name(text)) {
            section = at;
            headers_.push_back(index_.size());
            index_.push_back({at, static_cast<std::size_t>(name->data() - text_.data()), name->size(),
                              section, true});
        } else if (const auto key = key_line(text)) {
            index_.push_back({at, static_cast<std::size_t>(key->key.data() - text_.data()),
                              key->key.size(), section, false});
        }
        at = line.next;
    }
    indexed_ = true;
    return index_;
}

bool IniFile::same_at(const IndexEntry& entry, std::string_view name) const {
    return same_name(std::string_view(text_).substr(entry.name, entry.length), name);
}

std::optional<std::size_t> IniFile::find_section(std::string_view section) const {
    const std::vector<IndexEntry>& entries = index();
    for (const std::size_t position : headers_) {
        const IndexEntry& entry = entries[position];
        if (entry.length == section.size() && same_at(entry, section)) return entry.line;
    }
    return std::nullopt;
}

std::size_t IniFile::section_end(std::size_t header) const {
    std::size_t at = line_at(header).next;
    while (at < text_.size()) {
        const LineSpan line = line_at(at);
        if (section_name(line_text(line))) break;
        at = line.next;
    }
    return at;
}

std::optional<std::size_t> IniFile::find_key(std::size_t header, std::string_view key) const {
    // The index is in line order: a section's keys follow its header, up to the next header.
    const std::vector<IndexEntry>& entries = index();
    auto at = std::lower_bound(entries.begin(), entries.end(), header,
                               [](const IndexEntry& e, std::size_t line) { return e.line < line; });
    if (at == entries.end() || at->line != header) return std::nullopt;
    for (++at; at != entries.end() && !at->header; ++at)
        if (at->length == key.size() && same_at(*at, key)) return at->line;
    return std::nullopt;
}

// The result is a view into the text and lasts only until the text changes.
std::optional<std::string_view> IniFile::raw_value(std::string_view section,
                                                   std::string_view key) const {
    const auto header = find_section(section);
    if (!header) return std::nullopt;
    const auto at = find_key(*header, key);
    if (!at) return std::nullopt;
    const std::string_view text = line_text(line_at(*at));
    // key_line has a value here: the index holds only key lines for which it succeeded.
    return trim(text.substr(key_line(text)->value_start));
}

bool IniFile::contains(std::string_view section, std::string_view key) const {
    return raw_value(section, key).has_value();
}

namespace {

std::string_view unquoted(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::string IniFile::get_string(std::string_view section, std::string_view key,
                                std::string_view default_value) const {
    const auto value = raw_value(section, key);
    return std::string(value ? unquoted(*value) : default_value);
}

long long IniFile::get_int(std::string_view section, std::string_view key,
                           long long default_value) const {
    const auto value = raw_value(section, key);
    if (!value) return default_value;
    long long number = 0;
    std::size_t consumed = 0;
    return parse_long_prefix(unquoted(*value), number, consumed) ? number : 0;
}

// The position must be a line's start or the end of the text, or the new line would split an
// existing one.
void IniFile::insert_line(std::size_t position, std::string_view text) {
    // The line before may be a last line without a line end: it gets one now.
    std::string added;
    if (position > 0 && text_[position - 1] != '\n') added = line_end_;
    added.append(text).append(line_end_);
    text_.insert(position, added);
    drop_index();
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    // Cleaned before the lookup, so the key searched for is the one that would be written.
    const std::string clean_key = single_line(trim(key));
    const std::string clean_value = single_line(value);
    const auto header = find_section(section);
    if (!header) {
        insert_line(text_.size(), "[" + single_line(trim(section)) + "]");
        insert_line(text_.size(), clean_key + "=" + clean_value);
        changed_ = true;
        return;
    }
    if (const auto at = find_key(*header, clean_key)) {
        const LineSpan line = line_at(*at);
        const std::size_t start = line.start + key_line(line_text(line))->value_start;
        // An equal value leaves changed_ alone, so save_changes can skip the write.
        if (std::string_view(text_).substr(start, line.end - start) == clean_value) return;
        // Only the value is replaced: setting "a = 1" to 2 gives "a = 2", with the key's spelling
        // and blanks kept.
        text_.replace(start, line.end - start, clean_value);
        drop_index();
        changed_ = true;
        return;
    }
    std::size_t after = *header;  // after the last key line, so trailing blanks stay last
    for (std::size_t at = line_at(*header).next, end = section_end(*header); at < end;) {
        const LineSpan line = line_at(at);
        if (key_line(line_text(line))) after = at;
        at = line.next;
    }
    // With "[s]", "a=1" and a blank line, the new key goes between "a=1" and the blank; in a
    // section without keys it follows the header.
    insert_line(line_at(after).next, clean_key + "=" + clean_value);
    changed_ = true;
}

std::string IniFile::text() const {
    std::string out = byte_order_mark_ ? std::string(byte_order_mark) : std::string();
    return out.append(text_);
}

bool IniFile::save(const std::string& path) const { return write_file_atomically(path, text()); }

bool IniFile::save_changes(const std::string& path) const {
    // Skipping needs both: text that did not come from a file is written even when unchanged, as
    // the file may not exist yet.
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
    // Going on after a failed read would replace the file's contents with this one key.
    if (file.read_failed()) {
        errno = file.read_error();
        return false;
    }
    file.set(section, key, value);
    return file.save(path);
}

}  // namespace platform
