// platform/private_file.h — opening a file that only its owner may read: never through a
// symbolic link, and created with mode 0600.
#pragma once
#include <cstdio>
#include <string>

namespace platform {

enum class PrivateOpen { Append, Truncate };

// Opens `path` for writing (appending, or emptied first), creating it with mode 0600. A
// symbolic link in the last component is refused (ELOOP). Null on failure, with errno set.
std::FILE* open_private_file(const std::string& path, PrivateOpen how);

}  // namespace platform
