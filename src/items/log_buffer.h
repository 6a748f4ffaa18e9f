// items/log_buffer.h — a log's buffer of echoed text and the log operations shared by log
// items and the system log: echo, writing, viewing, flushing, editing, buffer length.
#pragma once
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t default_log_capacity = 2048;
inline constexpr std::size_t min_log_capacity = 1;
inline constexpr std::size_t max_log_capacity = 8192;

struct LogBuffer {
    std::string text;  // echoed since the last flush; never longer than capacity
    std::size_t capacity = default_log_capacity;
};

// Opens a log's file for appending; null when it cannot be opened (already reported).
using LogFileOpener = std::FILE* (*)(const std::string& path);
std::FILE* open_log_file(const std::string& path);  // the plain form: fopen "a"

// Appends `text`; when it does not fit, the buffer goes to the log file at `path` first, and a
// text longer than the whole capacity goes straight to the file. When the file cannot be
// opened or written, the buffer keeps its content and `text` is dropped.
void log_append(LogBuffer& buffer, std::string_view text, const std::string& path,
                LogFileOpener open = open_log_file);
// Appends the buffer's content to `stream` and empties the buffer; false when writing failed
// (the content is then kept).
bool log_write(std::FILE* stream, LogBuffer& buffer);
// The buffer on the console, character by character, with the stop protocol.
void log_view(const LogBuffer& buffer);
// "Flush Log Buffer": the content is discarded, not written.
void log_flush(LogBuffer& buffer, const std::string& path);
// Sequential appending of typed lines, or the external editor, as "System Log Security Check"
// decides.
void log_edit(const std::string& path, LogFileOpener open = open_log_file);
// "Select Log Buffer Length": the requested length, or asked when none is given.
void log_set_capacity(const std::string& path, LogBuffer& buffer,
                      std::optional<double> requested, LogFileOpener open = open_log_file);
