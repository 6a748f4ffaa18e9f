// expr/segment_code.h — the flat form of operator-only subtrees: postfix instructions run on
// a small value stack, one instruction per tree node, so the breaker counts the same visits.
#pragma once
#include <cstdint>

enum class SegmentOp : std::uint8_t {
    Push,       // value
    Load,       // *address
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,      // in a temporary: on a math error nothing is kept
    PowerInto,  // in the segment's own result location: kept there even on a math error
    Negate,
    Store,      // *address = top, which stays on the stack
};

struct SegmentInstr {
    SegmentOp op;
    union {
        double value;
        double* address;
    };
};

// Deepest value stack a segment may need; a subtree needing more is walked node by node.
inline constexpr int max_segment_stack = 64;
