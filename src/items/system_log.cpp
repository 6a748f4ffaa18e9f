// items/system_log.cpp — the system log's path, buffer and private file, and the copy of
// system and error messages into it.
#include "items/system_log.h"

#include <cerrno>
#include <optional>

#include "platform/private_file.h"
#include "shell/messages.h"
#include "shell/output.h"

namespace {

constexpr const char* default_path = "syslog.LOG";
std::string path = default_path;
std::optional<LogBuffer> buffer;
// A flag, not a count: the end of one guard resumes copying even if another is still alive, so
// views must not nest.
bool viewing = false;

std::FILE* open_private(const std::string& file_path, platform::PrivateOpen how) {
    std::FILE* file = platform::open_private_file(file_path, how);
    // errno is read at once, before another library call can overwrite the reason the open failed.
    if (!file)
        print_message<messages::file_access>(errno, "write/create", file_path.c_str());
    return file;
}

}  // namespace

const std::string& system_log_path() { return path; }
void set_system_log_path(const std::string& new_path) { path = new_path; }

LogBuffer* system_log_buffer() { return buffer ? &*buffer : nullptr; }
bool system_log_active() { return buffer.has_value(); }

LogBuffer& activate_system_log() {
    // Only the first call builds the buffer; a later one returns the same object, so text still
    // waiting in it and pointers to it survive.
    if (!buffer) buffer.emplace();
    return *buffer;
}

std::FILE* open_system_log_file(const std::string& file_path) {
    return open_private(file_path, platform::PrivateOpen::Append);
}

std::FILE* create_system_log_file(const std::string& file_path) {
    return open_private(file_path, platform::PrivateOpen::Truncate);
}

void system_log_echo(std::string_view text) {
    // The path is read on each call, so a renamed log gets later writes under its new name; the
    // append opener keeps what the file already holds.
    if (buffer && !viewing) log_append(*buffer, text, path, open_system_log_file);
}

SystemLogViewGuard::SystemLogViewGuard() { viewing = true; }
SystemLogViewGuard::~SystemLogViewGuard() { viewing = false; }

void reset_system_log_for_tests() {
    path = default_path;
    buffer.reset();
    viewing = false;
}
