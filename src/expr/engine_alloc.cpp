// expr/engine_alloc.cpp — calloc and free behind the engine's allocation interface.
#include "expr/engine_alloc.h"

#include <cstdlib>

namespace {
long failure_countdown = 0;
}

void* engine_alloc(std::size_t size) {
    if (failure_countdown > 0 && --failure_countdown == 0) return nullptr;
    return std::calloc(1, size == 0 ? 1 : size);
}

void engine_free(void* p) { std::free(p); }

void fail_engine_alloc_after(long n) { failure_countdown = n < 0 ? 0 : n; }
