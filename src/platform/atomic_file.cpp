// platform/atomic_file.cpp — temporary file plus rename (no fsync: the rename is what matters
// for a crash of the program, not of the machine).
#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// The file a path finally names, so that a link keeps pointing at the new contents.
std::string final_target(const std::string& path) {
    struct stat info;
    // lstat describes the link itself; stat would follow it and never report one.
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char* resolved = realpath(path.c_str(), nullptr);
    // realpath fails when the link's target does not exist; the path is then used as given.
    if (!resolved) return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

// An existing file passes on its permission bits; a new one gets what an ordinary creation would
// give, 0644 under a umask of 022.
mode_t mode_for(const std::string& target) {
    struct stat info;
    if (stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
    // The mask can only be read by setting it, and it belongs to the whole process, so it is put
    // back at once.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool write_all(int fd, std::string_view content) {
    while (!content.empty()) {
        // write may take fewer bytes than asked, so the part taken is cut off and the loop goes on
        // with the rest.
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Temporary siblings are named "<file>.tmp-<writer's process id>-<six characters>".
std::string temporary_prefix(const std::string& target) { return target + ".tmp-"; }

// The process id in the name of a temporary that starts with `prefix`; none for other names.
std::optional<pid_t> temporary_writer(std::string_view name, const std::string& prefix) {
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    name.remove_prefix(prefix.size());
    const std::size_t dash = name.find('-');
    // In "123-abcdef" the dash is at 3 and the size is 3 + 7: the dash and six characters. At most
    // nine digits keep the number within a 32-bit pid_t.
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || name.size() != dash + 7)
        return std::nullopt;
    pid_t pid = 0;
    for (char c : name.substr(0, dash)) {
        if (c < '0' || c > '9') return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    // Zero is refused because kill would take it to mean the caller's own process group.
    return pid > 0 ? std::optional<pid_t>(pid) : std::nullopt;
}

// Signal 0 only checks and sends nothing. An error other than ESRCH, such as EPERM for another
// user's process, still means that the process exists.
bool process_runs(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

void remove_stale_temporaries(const std::string& path) {
    // The directory calls and kill below may change errno, so the caller's value is put back at
    // the end.
    const int saved_errno = errno;
    const std::string target = final_target(path);
    const std::size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.empty()) return;
    // "/name" lies in "/", "name" in ".".
    const std::string directory =
        slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    // readdir gives names without their directory, so the prefix is built from the base name
    // alone.
    const std::string prefix = temporary_prefix(base);
    if (DIR* listing = opendir(directory.c_str())) {
        while (const dirent* entry = readdir(listing)) {
            const std::optional<pid_t> writer = temporary_writer(entry->d_name, prefix);
            if (writer && !process_runs(*writer))
                unlink((directory == "/" ? "/" : directory + "/").append(entry->d_name).c_str());
        }
        closedir(listing);
    }
    errno = saved_errno;
}

bool write_file_atomically(const std::string& path, std::string_view content) {
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    const std::string target = final_target(path);
    // A read-only file stays unwritten, even though the rename alone would be allowed.
    if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) return false;
    remove_stale_temporaries(target);
    std::string pattern = temporary_prefix(target) + std::to_string(getpid()) + "-XXXXXX";
    // mkstemp writes the six characters over the X's, so it needs a modifiable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return false;
    // mkstemp creates the file for its owner only, so the mode is set explicitly. Writing starts
    // only if that worked.
    bool ok = fchmod(fd, mode_for(target)) == 0 && write_all(fd, content);
    int error = errno;
    // close can report a write error that came late. Its errno is taken only if nothing failed
    // earlier, so the first cause is the one returned.
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(name.data(), target.c_str()) == 0) return true;
    if (ok) error = errno;
    // unlink may change errno, so the saved error is restored after it.
    unlink(name.data());
    errno = error;
    return false;
}

namespace {

bool holds_exactly(const std::string& path, std::string_view content) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string existing;
    existing.resize(content.size() + 1);  // one byte more tells a longer file apart
    const std::size_t n = std::fread(existing.data(), 1, existing.size(), file);
    const bool unreadable = std::ferror(file) != 0;  // a directory opens, then reads nothing
    std::fclose(file);
    // For 3 bytes of content up to 4 are read: a longer file gives 4 and a shorter one fewer than
    // 3, so both differ before any bytes are compared.
    return !unreadable && n == content.size() && std::string_view(existing.data(), n) == content;
}

}  // namespace

std::optional<FileStamp> file_stamp(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = static_cast<unsigned long long>(info.st_size);
    // The change time is kept beside the modification time because programs can set the latter
    // back, while the system moves the former on.
    stamp.changed_seconds = info.st_ctim.tv_sec;
    stamp.changed_nanoseconds = info.st_ctim.tv_nsec;
    stamp.modified_seconds = info.st_mtim.tv_sec;
    stamp.modified_nanoseconds = info.st_mtim.tv_nsec;
    return stamp;
}

bool write_file_if_changed(const std::string& path, std::string_view content) {
    // A file that is missing or cannot be read counts as different, so the write is tried and its
    // result returned.
    return holds_exactly(path, content) || write_file_atomically(path, content);
}

}  // namespace platform
