// platform/atomic_file.h — replacing a file's whole contents so that a crash leaves either the
// old file or the new one.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Writes a temporary file beside `path` (same directory, same permissions as the file it
// replaces, its name carrying this process's id), then renames it over `path`; a symbolic
// link is followed, not replaced. False on any failure, with errno saying why; no temporary
// file is left behind. The temporaries of `path` left by killed writers go first.
bool write_file_atomically(const std::string& path, std::string_view content);
// The same, but a file that already holds exactly `content` is left untouched: the shutdown
// saves every item, and most of them have not changed.
bool write_file_if_changed(const std::string& path, std::string_view content);

// Removes the temporary siblings of `path` whose writer no longer runs (a save killed half
// way); those of a running process stay. Called before each save and when a file is loaded.
void remove_stale_temporaries(const std::string& path);

// What stat says of a file's identity and last change: two equal stamps mean that nothing
// replaced or rewrote the file in between (the times have nanoseconds).
struct FileStamp {
    unsigned long long device = 0, inode = 0, size = 0;
    long long changed_seconds = 0, changed_nanoseconds = 0;
    long long modified_seconds = 0, modified_nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file `path` names (a link is followed); none when it cannot be stat'ed.
std::optional<FileStamp> file_stamp(const std::string& path);

}  // namespace platform
