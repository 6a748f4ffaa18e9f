// items/atomic_file.h — replacing a file's content in one step: the text goes to a temporary
// file in the same directory, which is then renamed over the file, so a crash or a full disk
// leaves the old content or the new one, never a truncated file.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// Calls `write` with the temporary file; false from `write`, or a failed write, flush or
// rename, leaves the old file as it was. Failures are reported with their cause (disk full,
// read-only, permission, name too long), which errno still holds on return; `write` reports
// its own.
bool replace_file_atomically(const std::string& path, const std::function<bool(std::FILE*)>& write);

// Writes `content` to `path` the same way (an identical file is left alone); a failure is
// reported.
bool write_item_text(const std::string& path, std::string_view content);

// errno after a failed write, or EIO when the failure left none: the code a report names.
int write_error_cause();
