// platform/private_file.cpp — open(2) with O_NOFOLLOW and mode 0600, wrapped in a FILE.
#include "platform/private_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

// Gets a descriptor from open with the flags for the chosen mode, then hands it to fdopen, so the
// returned FILE owns it and fclose closes both.
std::FILE* open_private_file(const std::string& path, PrivateOpen how) {
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    flags |= how == PrivateOpen::Append ? O_APPEND : O_TRUNC;
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, how == PrivateOpen::Append ? "a" : "w");
    if (!file) {
        // close may change errno, and the caller needs the error from fdopen.
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

}  // namespace platform
