// shell/file_helpers.cpp — existence checks, checked opening, renaming and line reading, each
// reporting its own failure.
#include "shell/file_helpers.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/termination.h"
#include "shell/messages.h"
#include "shell/output.h"

namespace {

// A directory opens for reading like a file but holds no lines: it counts as missing.
bool is_directory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

bool file_exists(const std::string& path) { return platform::exists_for_reading(path); }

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

void report_not_regular(const std::string& path, platform::FileKind kind) {
    print_error(EINVAL, "File:\n%s\nis %s, not a regular file: not read", path.c_str(),
                platform::file_kind_words(kind));
}

namespace {

// The file could not be opened, or is of a kind that is not read.
void report_unopened(const std::string& path, const platform::ReadableFile& file,
                     platform::Readable readable) {
    if (file.open_error() != 0) {
        const int cause = file.open_error() == EISDIR ? ENOENT : file.open_error();
        print_message<messages::file_access>(cause, "read", path.c_str());
    } else if (readable == platform::Readable::RegularOnly) {
        report_not_regular(path, file.kind());
    } else {
        print_error(EINVAL, "File:\n%s\nis %s, neither a regular file nor a pipe: not read",
                    path.c_str(), platform::file_kind_words(file.kind()));
    }
}

}  // namespace

bool regular_file_checked(const std::string& path) {
    const platform::ReadableFile file(path, platform::Readable::RegularOnly);
    if (!file.opened()) report_unopened(path, file, platform::Readable::RegularOnly);
    return file.opened();
}

LinesRead read_file_lines(const std::string& path, const std::function<bool(std::string&)>& line,
                          LineSource source) {
    platform::ReadableFile file(path, source.readable);
    if (!file.opened()) {
        report_unopened(path, file, source.readable);
        return LinesRead::Unopened;
    }
    if (source.max_size > 0 && file.size() > source.max_size) {
        print_message<messages::file_too_large>(path.c_str(), std::to_string(source.max_size).c_str());
        return LinesRead::Unopened;
    }
    platform::LineReader reader(file, max_line_length);
    LinesRead read = LinesRead::Whole;
    std::string text;
    for (;;) {
        const platform::LineReader::Result result = reader.next(text);
        if (result == platform::LineReader::Result::End) return read;
        if (result == platform::LineReader::Result::Stopped) return LinesRead::Cut;
        if (result == platform::LineReader::Result::Failed) {
            print_error(reader.error(), "File:\n%s\ncould not be read at line %zu", path.c_str(),
                        reader.line_number() + 1);
            return LinesRead::Cut;
        }
        if (result == platform::LineReader::Result::TooLong) {
            print_error(EOVERFLOW, "File:\n%s\nline %zu is longer than %zu bytes: skipped",
                        path.c_str(), reader.line_number(), max_line_length);
            read = LinesRead::Cut;
            continue;
        }
        // SIGTERM or SIGHUP: no further line is run, and the caller knows the file was cut.
        if (platform::termination_status() != 0) return LinesRead::Cut;
        if (!line(text)) return read;
    }
}
