// shell/file_helpers.h — file helpers shared by the item, colour, log and script programs.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using FileFilters = std::vector<std::pair<std::string, std::string>>;  // description, pattern

bool file_exists(const std::string& path);
bool rename_file(const std::string& from, const std::string& to);
std::FILE* open_file_checked(const std::string& path, const char* mode);
bool truncate_file(const std::string& path);

// Hands each line of a text file to `line`, without its line break ("\n" or "\r\n"), read
// whole however long; `line` returns false to stop. When the file cannot be opened, reports
// "Not possible to read File File" and returns false; so it does, reporting the size, for a
// file larger than `max_size` (0: any size).
bool read_file_lines(const std::string& path, const std::function<bool(std::string&)>& line,
                     std::size_t max_size = 0);
