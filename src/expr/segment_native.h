// expr/segment_native.h — segments made into machine code once they have run often: the
// same instructions in the same order, each an SSE2 scalar operation or a call of the same
// routine, so every value keeps its bits, every error its code and the breaker its count.
// Only x86-64 has a native form; elsewhere the interpreter goes on running them.
#pragma once
#include <cstdint>

#include "expr/expression.h"

// Runs by the interpreter after which a segment is made native; 0 makes it native before
// its first run, never_native keeps every segment interpreted. A loop that goes round often
// within one run is made native then.
inline constexpr std::uint32_t never_native = UINT32_MAX;
inline constexpr std::uint32_t default_native_after = 16;
void set_native_after(std::uint32_t runs);
std::uint32_t native_after();

// Makes the segment whose BlockStart is expr.code[begin] native: sets that BlockStart's
// `native`, whose pages the expression owns (and, for code of several blocks, `blocks` and
// each further BlockStart's `depth`). Leaves it unset when an instruction has no
// native form, the machine has none, or the system refuses code made at run time.
void make_native(Expression& expr, std::uint32_t begin);
