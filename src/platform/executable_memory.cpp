// platform/executable_memory.cpp — mmap'd pages, filled while read-write, then mprotect'ed to
// read-execute.
#include "platform/executable_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace platform {

// Owns one private mapping of code as an address and a length: holding fills and seals it, moves
// hand it over, and the destructor unmaps it. A null address marks an object that owns nothing, so
// a moved-from object unmaps nothing.
ExecutableMemory::ExecutableMemory(ExecutableMemory&& other) noexcept
    : pages_(std::exchange(other.pages_, nullptr)), length_(std::exchange(other.length_, 0)) {}

ExecutableMemory& ExecutableMemory::operator=(ExecutableMemory&& other) noexcept {
    if (this != &other) {
        if (pages_) munmap(pages_, length_);
        pages_ = std::exchange(other.pages_, nullptr);
        length_ = std::exchange(other.length_, 0);
    }
    return *this;
}

ExecutableMemory::~ExecutableMemory() {
    if (pages_) munmap(pages_, length_);
}

ExecutableMemory ExecutableMemory::holding(const std::uint8_t* code, std::size_t size) {
    ExecutableMemory memory;
    const long page_size = sysconf(_SC_PAGESIZE);
    const std::size_t page = page_size > 0 ? static_cast<std::size_t>(page_size) : 4096;
    if (size == 0 || size > (std::size_t{1} << 24)) return memory;
    // Rounds up to whole pages: with 4096-byte pages, 5000 bytes take 8192. The limit above keeps
    // the sum from overflowing.
    const std::size_t length = (size + page - 1) / page * page;
    void* pages = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) return memory;
    std::memcpy(pages, code, size);
    if (mprotect(pages, length, PROT_READ | PROT_EXEC) != 0) {
        munmap(pages, length);
        return memory;
    }
    // Set only once the pages are sealed, so a failure before this returns an empty object.
    memory.pages_ = pages;
    memory.length_ = length;
    return memory;
}

}  // namespace platform
