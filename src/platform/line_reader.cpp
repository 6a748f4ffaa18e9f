// platform/line_reader.cpp — the open without waiting, the kind from fstat, and line reads
// in blocks of 64 KiB that never hold more than the line bound.
#include "platform/line_reader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/interrupt.h"
#include "platform/termination.h"

namespace platform {
namespace {

constexpr std::size_t block_size = 64u << 10;

FileKind kind_of(const struct stat& info, int fd) {
    const mode_t type = info.st_mode & S_IFMT;
    switch (type) {
        case S_IFREG: return FileKind::Regular;
        case S_IFDIR: return FileKind::Directory;
        case S_IFIFO: return FileKind::Fifo;
        case S_IFSOCK: return FileKind::Socket;
        case S_IFCHR: return isatty(fd) ? FileKind::Terminal : FileKind::CharacterDevice;
        case S_IFBLK: return FileKind::BlockDevice;
        default: return FileKind::Other;
    }
}

bool allowed(FileKind kind, Readable readable) {
    if (kind == FileKind::Regular) return true;
    return readable == Readable::RegularOrStream &&
           (kind == FileKind::Fifo || kind == FileKind::Socket || kind == FileKind::Terminal);
}

}  // namespace

const char* file_kind_words(FileKind kind) {
    switch (kind) {
        case FileKind::Regular: return "a regular file";
        case FileKind::Directory: return "a directory";
        case FileKind::Fifo: return "a FIFO";
        case FileKind::Socket: return "a socket";
        case FileKind::Terminal: return "a terminal";
        case FileKind::CharacterDevice: return "a character device";
        case FileKind::BlockDevice: return "a block device";
        case FileKind::Other: break;
    }
    return "a special file";
}

ReadableFile::ReadableFile(const std::string& path, Readable readable) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        open_error_ = errno;
        return;
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
        open_error_ = errno;
        ::close(fd);
        return;
    }
    kind_ = kind_of(info, fd);
    if (!allowed(kind_, readable)) {
        if (kind_ == FileKind::Directory) open_error_ = EISDIR;
        ::close(fd);
        return;
    }
    if (kind_ == FileKind::Regular) size_ = static_cast<std::uintmax_t>(info.st_size);
    fd_ = fd;
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) ::close(fd_);
}

// A FIFO opened before its writer reads as ended until the writer comes; poll waits for the
// writer's data or its hang-up. A signal ends the wait when it asks the program to end, and
// so does a Ctrl+C not yet taken (poll is never restarted after a handler). Both are looked at
// before each poll too, so that one arriving just before it is not missed.
// The signals that end the wait stay blocked between the look at their flags and the wait,
// and ppoll unblocks them atomically, so one arriving just before the wait is not missed.
ReadableFile::Wait ReadableFile::wait_readable() {
    if (kind_ == FileKind::Regular) return Wait::Ready;
    sigset_t block, previous;
    sigemptyset(&block);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&block, sig);
    sigprocmask(SIG_BLOCK, &block, &previous);
    Wait wait = Wait::Ready;
    for (;;) {
        if (termination_status() != 0 || interrupt_pending()) {
            wait = Wait::Stopped;
            break;
        }
        pollfd ready{fd_, POLLIN, 0};
        const int r = ::ppoll(&ready, 1, nullptr, &previous);
        if (r > 0) break;
        if (r < 0 && errno != EINTR) {
            wait = Wait::Failed;
            break;
        }
    }
    const int saved = errno;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    errno = saved;  // the caller reports a failed wait's cause
    return wait;
}

ssize_t ReadableFile::read_some(char* buffer, std::size_t size, int& error) {
    for (;;) {
        const Wait wait = wait_readable();
        if (wait == Wait::Stopped) {
            error = EINTR;
            return -1;
        }
        if (wait == Wait::Failed) {
            error = errno != 0 ? errno : EIO;
            return -1;
        }
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) return n;
        if (errno == EAGAIN || (errno == EINTR && termination_status() == 0)) continue;
        error = errno;
        return -1;
    }
}

int ReadableFile::read_all(std::string& content, std::size_t limit) {
    content.clear();
    if (kind_ == FileKind::Regular && size_ > limit) return EFBIG;
    char block[8192];
    for (;;) {
        int error = 0;
        const ssize_t n = read_some(block, sizeof block, error);
        if (n == 0) return 0;
        if (n < 0) return error;
        if (content.size() + static_cast<std::size_t>(n) > limit) return EFBIG;
        content.append(block, static_cast<std::size_t>(n));
    }
}

LineReader::LineReader(ReadableFile& file, std::size_t max_line) : file_(file), max_line_(max_line) {}

bool LineReader::fill() {
    length_ = 0;
    start_ = 0;
    if (ended_) return false;
    if (!block_) block_ = std::make_unique_for_overwrite<char[]>(block_size);
    int error = 0;
    const ssize_t n = file_.read_some(block_.get(), block_size, error);
    if (n > 0) {
        length_ = static_cast<std::size_t>(n);
        return true;
    }
    if (n == 0) {
        ending_ = Result::End;
    } else if (error == EINTR) {
        ending_ = Result::Stopped;
    } else {
        error_ = error;
        ending_ = Result::Failed;
    }
    ended_ = true;
    return false;
}

LineReader::Result LineReader::next(std::string& line) {
    line.clear();
    bool too_long = false;
    bool any = false;  // a byte of this line was read: a last line without a break counts
    for (;;) {
        if (start_ == length_ && !fill()) {
            if (ending_ != Result::End || !any) return ending_;
            ++line_number_;
            break;
        }
        any = true;
        const char* begin = block_.get() + start_;
        const std::size_t available = length_ - start_;
        const void* found = std::memchr(begin, '\n', available);
        const std::size_t piece =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - begin) : available;
        if (!too_long && line.size() + piece > max_line_) {
            too_long = true;
            std::string().swap(line);  // its memory goes back at once
        }
        if (!too_long) line.append(begin, piece);
        start_ += found ? piece + 1 : piece;
        if (found) {
            ++line_number_;
            break;
        }
    }
    if (too_long) return Result::TooLong;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return Result::Line;
}

bool exists_for_reading(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    if (!S_ISREG(info.st_mode)) return true;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool names_a_pipe(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

}  // namespace platform
