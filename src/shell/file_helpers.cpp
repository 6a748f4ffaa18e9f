// shell/file_helpers.cpp — existence checks, checked opening, renaming and line reading, each
// reporting its own failure.
#include "shell/file_helpers.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "shell/messages.h"
#include "shell/output.h"

namespace {

// A directory opens for reading like a file but holds no lines: it counts as missing.
bool is_directory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

bool file_exists(const std::string& path) {
    if (is_directory(path)) return false;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool rename_file(const std::string& from, const std::string& to) {
    const int result = std::rename(from.c_str(), to.c_str());
    if (result == 0) return true;
    print_message<messages::rename_failed>(result, from.c_str());
    return false;
}

namespace {

// A file that cannot be written says why (full disk, read-only, permission, name too long);
// one that cannot be read is "missing", as it always was.
void report_unwritable(const std::string& path, int cause) {
    print_message<messages::file_access>(cause != 0 ? cause : ENOENT, "write/create",
                                         path.c_str());
}

}  // namespace

std::FILE* open_file_checked(const std::string& path, const char* mode) {
    const bool directory = is_directory(path);
    std::FILE* file = directory ? nullptr : std::fopen(path.c_str(), mode);
    if (file) return file;
    if (mode[0] == 'r')
        print_message<messages::file_access>("read", path.c_str());
    else
        report_unwritable(path, directory ? EISDIR : errno);
    return nullptr;
}

bool truncate_file(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        report_unwritable(path, errno);
        return false;
    }
    std::fclose(file);
    return true;
}

bool read_file_lines(const std::string& path, const std::function<bool(std::string&)>& line,
                     std::size_t max_size) {
    std::FILE* opened = open_file_checked(path, "rb");
    if (!opened) return false;
    std::error_code error;
    if (max_size > 0 && std::filesystem::file_size(path, error) > max_size && !error) {
        std::fclose(opened);
        print_message<messages::file_too_large>(path.c_str(), std::to_string(max_size).c_str());
        return false;
    }
    // A line's work may end the program (exit, the end of input): the file and the buffer are
    // released on that path too.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(opened, std::fclose);
    char* raw = nullptr;
    std::size_t capacity = 0;
    struct Release {
        char*& buffer;
        ~Release() { std::free(buffer); }
    } release{raw};
    std::string text;
    for (ssize_t n; (n = getline(&raw, &capacity, file.get())) >= 0;) {
        text.assign(raw, static_cast<std::size_t>(n));
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!line(text)) break;
    }
    return true;
}
