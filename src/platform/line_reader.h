// platform/line_reader.h — text files opened without waiting, checked for their kind on the
// descriptor, and read line by line with a bound on the line held in memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <sys/types.h>

namespace platform {

enum class FileKind : std::uint8_t {
    Regular, Directory, Fifo, Socket, Terminal, CharacterDevice, BlockDevice, Other
};

// "a FIFO", "a character device", ...: the words a message names the kind with.
const char* file_kind_words(FileKind kind);

// What may be read: item, startup and settings files are regular files; a script may also
// come from a FIFO, a pipe, a socket or a terminal.
enum class Readable : std::uint8_t { RegularOnly, RegularOrStream };

// A descriptor opened for reading. The open never waits (O_NONBLOCK: a FIFO without a writer,
// a device) and the kind is taken from the open descriptor, so what was checked is what is
// read. A refused kind closes the descriptor at once.
class ReadableFile {
public:
    ReadableFile(const std::string& path, Readable readable);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool opened() const { return fd_ >= 0; }
    // errno of a failed open (0 when the open succeeded or only the kind was refused).
    int open_error() const { return open_error_; }
    // The kind found; when opened() is false and open_error() is 0, the kind refused.
    FileKind kind() const { return kind_; }
    std::uintmax_t size() const { return size_; }  // regular files only
    int fd() const { return fd_; }
    // Waits until a read would not block (a FIFO or a terminal whose writer has not written
    // yet); a regular file is always ready. Stopped: SIGTERM or SIGHUP came, or a Ctrl+C is
    // pending (its flag is left for the caller). Failed leaves the cause in errno.
    enum class Wait : std::uint8_t { Ready, Stopped, Failed };
    Wait wait_readable();
    // The whole content, never more than `limit` bytes: 0, or the errno of the failure
    // (EFBIG for a larger file, EINTR when a terminating signal stopped the read).
    int read_all(std::string& content, std::size_t limit);
    // One read of at most `size` bytes once wait_readable allows it: the bytes read, 0 at the
    // end, or -1 with `error` set (EINTR when stopped, else the errno of the failure).
    ssize_t read_some(char* buffer, std::size_t size, int& error);

private:
    int fd_ = -1;
    int open_error_ = 0;
    FileKind kind_ = FileKind::Other;
    std::uintmax_t size_ = 0;
};

// The lines of an open file, each without its line break ("\n" or "\r\n"), the last one also
// without any. A line longer than `max_line` bytes is not kept: its bytes are read and
// dropped up to its line break, and the read says TooLong.
class LineReader {
public:
    enum class Result : std::uint8_t { Line, TooLong, End, Failed, Stopped };

    LineReader(ReadableFile& file, std::size_t max_line);
    // Failed: a read error, error() says which. Stopped: a terminating signal or a pending
    // Ctrl+C ended a wait for more input.
    Result next(std::string& line);
    int error() const { return error_; }
    std::size_t line_number() const { return line_number_; }  // of the line last returned

private:
    bool fill();  // false at the end, on an error or when stopped (result_ says which)

    ReadableFile& file_;
    std::size_t max_line_;
    // One block, allocated at the first read and never zeroed: a read fills what it uses.
    std::unique_ptr<char[]> block_;
    std::size_t length_ = 0;  // bytes the last read gave
    std::size_t start_ = 0;   // unread bytes are [start_, length_)
    std::size_t line_number_ = 0;
    int error_ = 0;
    Result ending_ = Result::End;
    bool ended_ = false;
};

// True when `path` names something other than a directory that could be read: a regular file
// this process may open, or a FIFO, socket or device (their readers decide). Nothing is opened
// that could wait, or wake a FIFO's writer.
bool exists_for_reading(const std::string& path);
// True when `path` names a FIFO, a pipe (/dev/fd/N, /dev/stdin) or a socket.
bool names_a_pipe(const std::string& path);

}  // namespace platform
