// expr/engine_alloc.h — the engine's zero-filling allocator. Failure returns null and prints
// nothing; tests can make the n-th next allocation fail to reach every NoMemory path.
#pragma once
#include <cstddef>

void* engine_alloc(std::size_t size);
void engine_free(void* p);

// The allocation `n` calls from now (1 = the next one) fails; 0 turns the failure off.
void fail_engine_alloc_after(long n);
