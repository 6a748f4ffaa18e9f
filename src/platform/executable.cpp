// platform/executable.cpp — the executable's directory, read from /proc/self/exe.
#include "platform/executable.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

namespace platform {

// Asks the kernel for the path of the running program and drops the file name. A failed read, or a
// path that fills the buffer and may be cut short, gives an empty string.
std::string executable_directory() {
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
    return std::filesystem::path(std::string(buffer.data(), static_cast<std::size_t>(n)))
        .parent_path()
        .string();
}

}  // namespace platform
