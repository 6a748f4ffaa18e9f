// expr/segment_code.h — the flat form of operator-only subtrees: postfix instructions over a
// value stack whose top lives in a register. An operator whose right operand is a number or
// a name takes it with it, so one instruction may stand for two nodes; `visits` says how
// many, and the breaker counts them all.
#pragma once
#include <cstdint>

enum class SegmentOp : std::uint8_t {
    Push,      // value
    Load,      // *address
    Add, Subtract, Multiply, Divide, Power,                           // top = below op top
    AddNumber, SubtractNumber, MultiplyNumber, DivideNumber, PowerNumber,  // top = top op value
    AddName, SubtractName, MultiplyName, DivideName, PowerName,       // top = top op *address
    Negate,
    Store,     // *address = top, which stays
};

struct SegmentInstr {
    SegmentOp op;
    std::uint8_t visits;       // nodes this instruction stands for (1 or 2)
    bool into_result;          // a power in the segment's own result location: its value is
                               // kept there even when it fails with a math error
    union {
        double value;
        double* address;
    };
};

// Deepest value stack a segment may need; a subtree needing more is walked node by node.
inline constexpr int max_segment_stack = 64;
