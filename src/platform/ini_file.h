// platform/ini_file.h — INI text with the classic private-profile rules: names match without
// regard to case, the first duplicate counts, every line not written to is kept byte for byte.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_reader.h"

namespace platform {

// A settings or colours file is a few hundred bytes; one larger than this is refused unread.
inline constexpr std::size_t max_ini_file_size = 4u << 20;

class IniFile {
public:
    // A missing or unreadable file gives an empty one (read_failed() tells the second case;
    // a file larger than max_ini_file_size reads as failed with EFBIG, one that is no regular
    // file with EINVAL).
    static IniFile load(const std::string& path);
    static IniFile parse(std::string_view content);

    // The file exists but could not be read; saving over it would lose its contents.
    bool read_failed() const { return read_error_ != 0; }
    int read_error() const { return read_error_; }
    // The kind of a path refused as no regular file (its read error is EINVAL).
    std::optional<FileKind> refused_kind() const { return refused_kind_; }

    // A decimal integer with optional sign: "12abc" reads 12, an empty or non-numeric value
    // reads 0, out of range saturates; a missing section or key gives the default.
    long long get_int(std::string_view section, std::string_view key, long long default_value) const;
    // The value without surrounding blanks (and without one pair of surrounding quotes).
    std::string get_string(std::string_view section, std::string_view key,
                           std::string_view default_value) const;
    bool contains(std::string_view section, std::string_view key) const;

    // Replaces the value in place, or adds the key after the last key of its section, or adds
    // the section at the end. Line breaks in the arguments become blanks.
    void set(std::string_view section, std::string_view key, std::string_view value);

    std::string text() const;
    // Atomically: a temporary file in the same directory, then rename. False on any failure,
    // with errno saying why.
    bool save(const std::string& path) const;
    // As save, but a file loaded from `path` that no set() changed is left untouched: the
    // shutdown saves every layout and the colours, mostly unchanged.
    bool save_changes(const std::string& path) const;

private:
    // A line of the text: [start, end) without its line end; `next` is where the next begins.
    struct LineSpan {
        std::size_t start, end, next;
    };
    static IniFile from_text(std::string content);
    LineSpan line_at(std::size_t start) const;
    std::string_view line_text(const LineSpan& line) const;
    // Lines are named by the offset where they start.
    std::optional<std::size_t> find_section(std::string_view section) const;
    std::size_t section_end(std::size_t header) const;
    std::optional<std::size_t> find_key(std::size_t header, std::string_view key) const;
    std::optional<std::string_view> raw_value(std::string_view section, std::string_view key) const;
    void insert_line(std::size_t position, std::string_view text);

    // The headers and key lines of the text, found in one pass at the first lookup and
    // dropped by every change to the text, so that a record of forty keys does not rescan
    // the file forty times. Offsets, not views: a copied file keeps a valid index.
    struct IndexEntry {
        std::size_t line;             // where its line starts
        std::size_t name, length;     // the section's or the key's name
        std::size_t section;          // the header a key belongs to (npos before the first)
        bool header;
    };
    const std::vector<IndexEntry>& index() const;
    void drop_index() { index_.clear(), headers_.clear(), indexed_ = false; }
    bool same_at(const IndexEntry& entry, std::string_view name) const;
    mutable std::vector<IndexEntry> index_;
    mutable std::vector<std::size_t> headers_;  // the positions in index_ of the headers
    mutable bool indexed_ = false;

    std::string text_;  // the file's text after its byte-order mark, line ends as read
    bool byte_order_mark_ = false;
    std::string line_end_ = "\n";  // for added lines: the file's own
    int read_error_ = 0;
    std::optional<FileKind> refused_kind_;
    bool from_file_ = false;  // loaded from an existing file
    bool changed_ = false;    // a set() changed the text since
};

long long ini_read_int(const std::string& path, std::string_view section, std::string_view key,
                       long long def);
// False (errno set) when the file exists but cannot be read, or cannot be written.
bool ini_write_string(const std::string& path, std::string_view section, std::string_view key,
                      std::string_view value);

}  // namespace platform
