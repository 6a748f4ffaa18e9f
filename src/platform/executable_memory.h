// platform/executable_memory.h — pages holding machine code the program made at run time.
// They are written while writable only, then sealed read-and-execute before anything runs
// them, so no page is ever writable and executable at once.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

class ExecutableMemory {
public:
    ExecutableMemory() = default;
    ExecutableMemory(const ExecutableMemory&) = delete;
    ExecutableMemory& operator=(const ExecutableMemory&) = delete;
    ExecutableMemory(ExecutableMemory&& other) noexcept;
    ExecutableMemory& operator=(ExecutableMemory&& other) noexcept;
    ~ExecutableMemory();

    // Sealed pages holding a copy of `size` bytes of code; empty when the system refuses
    // (no memory, or a policy forbidding code made at run time).
    static ExecutableMemory holding(const std::uint8_t* code, std::size_t size);

    const void* entry() const { return pages_; }
    explicit operator bool() const { return pages_ != nullptr; }

private:
    void* pages_ = nullptr;
    std::size_t length_ = 0;
};

}  // namespace platform
