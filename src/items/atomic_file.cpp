// items/atomic_file.cpp — an item file's text rendered in memory, then written in one step by
// the platform's atomic replace (nothing is written when the file already holds that text).
#include "items/atomic_file.h"

#include <cerrno>
#include <cstdlib>

#include "platform/atomic_file.h"
#include "shell/messages.h"
#include "shell/output.h"

int write_error_cause() { return errno != 0 ? errno : EIO; }

bool replace_file_atomically(const std::string& path, const std::function<bool(std::FILE*)>& write) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&buffer, &size);
    if (!memory) {
        print_message<messages::out_of_memory>();
        return false;
    }
    const bool written = write(memory);
    const bool complete = std::fclose(memory) == 0 && written;
    const std::string content = buffer ? std::string(buffer, size) : std::string();
    std::free(buffer);
    if (!complete) return false;  // the writer reported its own failure
    return write_item_text(path, content);
}

bool write_item_text(const std::string& path, std::string_view content) {
    if (platform::write_file_if_changed(path, content)) return true;
    const int cause = write_error_cause();
    print_message<messages::file_access>(cause, "write/create", path.c_str());
    errno = cause;  // callers that report again name the same cause
    return false;
}
