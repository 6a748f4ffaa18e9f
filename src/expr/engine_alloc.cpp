// expr/engine_alloc.cpp — calloc and free behind the engine's allocation interface, with the
// small blocks freed kept for the next allocations of their size: a parse allocates and
// frees a handful of node arrays a line, which the C library's allocator makes cost more
// than the parse's own work. Only the thread that allocated first (the program's) keeps
// blocks; on any other thread the calls go straight to the C library.
#include "expr/engine_alloc.h"

#include <pthread.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

long failure_countdown = 0;

// Each block has a header of one 16-byte unit in front, holding its size class: the units of
// its payload, or big for a block too large to keep.
constexpr std::size_t unit = 16, kept_classes = 17, big = kept_classes;
#if defined(__SANITIZE_ADDRESS__)
constexpr int most_kept = 0;  // every block back to the C library, where the sanitizer sees its use
#else
constexpr int most_kept = 64;  // blocks kept per class
#endif

struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* kept[kept_classes] = {};
int kept_count[kept_classes] = {};
bool owner_known = false;
pthread_t owner;

bool on_owner_thread() {
    if (!owner_known) {
        owner = pthread_self();
        owner_known = true;
    }
    return pthread_equal(owner, pthread_self()) != 0;
}

void* payload_of(void* block) { return static_cast<char*>(block) + unit; }
void* block_of(void* payload) { return static_cast<char*>(payload) - unit; }

}  // namespace

void* engine_alloc(std::size_t size) {
    if (failure_countdown > 0 && --failure_countdown == 0) return nullptr;
    const std::size_t units = size == 0 ? 1 : (size + unit - 1) / unit;
    const bool keeps = units < kept_classes && on_owner_thread();
    if (keeps && kept[units]) {  // a kept block's link lies in its payload, its class in front
        FreeBlock* free_block = kept[units];
        kept[units] = free_block->next;
        --kept_count[units];
        std::memset(free_block, 0, units * unit);
        return free_block;
    }
    if (size > SIZE_MAX - 2 * unit) return nullptr;
    void* block = std::calloc(1, unit + (keeps ? units * unit : size));
    if (!block) return nullptr;
    *static_cast<std::size_t*>(block) = keeps ? units : big;
    return payload_of(block);
}

void engine_free(void* p) {
    if (!p) return;
    void* block = block_of(p);
    const std::size_t units = *static_cast<std::size_t*>(block);
    if (units < kept_classes && kept_count[units] < most_kept && on_owner_thread()) {
        auto* free_block = static_cast<FreeBlock*>(p);
        free_block->next = kept[units];
        kept[units] = free_block;
        ++kept_count[units];
        return;
    }
    std::free(block);
}

void fail_engine_alloc_after(long n) { failure_countdown = n < 0 ? 0 : n; }
