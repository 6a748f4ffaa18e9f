// shell/file_helpers.h — file helpers shared by the item, colour, log and script programs.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/line_reader.h"

using FileFilters = std::vector<std::pair<std::string, std::string>>;  // description, pattern

bool file_exists(const std::string& path);
bool rename_file(const std::string& from, const std::string& to);
std::FILE* open_file_checked(const std::string& path, const char* mode);
bool truncate_file(const std::string& path);

// "File: ... is a FIFO, not a regular file: not read" (an item, startup or settings file).
void report_not_regular(const std::string& path, platform::FileKind kind);

// True when `path` opens as a regular file for reading; otherwise reports why (as
// read_file_lines does) and gives false. For item files that are written, not read.
bool regular_file_checked(const std::string& path);

// The longest line a file may hold: far above any line this program writes (a matrix row of
// 65,535 elements at full width). A longer line is reported and skipped, never held whole.
inline constexpr std::size_t max_line_length = 32u << 20;

struct LineSource {
    // Item, startup and settings files must be regular; a script may come from a pipe.
    platform::Readable readable = platform::Readable::RegularOnly;
    std::size_t max_size = 0;  // a larger regular file is refused unread; 0: any size
};

enum class LinesRead : std::uint8_t {
    Unopened,  // not opened, reported: missing, unreadable, not a regular file or too large
    Whole,     // every line was handed on, or `line` stopped the reading
    Cut,       // a line too long was skipped or a read failed (each reported), or a
               // terminating signal ended the reading between two lines, or a Ctrl+C a wait
               // for the next line (a script from a FIFO)
};

// Hands each line of a text file to `line`, without its line break ("\n" or "\r\n");
// `line` returns false to stop. The file is opened without waiting and its kind checked on
// the open descriptor: a FIFO or a device named as an item file is refused at once.
LinesRead read_file_lines(const std::string& path, const std::function<bool(std::string&)>& line,
                          LineSource source = {});
