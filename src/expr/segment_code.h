// expr/segment_code.h — the flat form of operator-only subtrees (calls of pure internal
// functions included): postfix instructions over a value stack whose top lives in a register. An operator whose right operand is a number or
// a name takes it with it, so one instruction may stand for two nodes; `visits` says how
// many, and the breaker counts them all.
#pragma once
#include <cstddef>
#include <cstdint>

struct InternalFunction;

enum class SegmentOp : std::uint8_t {
    Push,      // value
    Load,      // *address
    Add, Subtract, Multiply, Divide, Power,                           // top = below op top
    AddNumber, SubtractNumber, MultiplyNumber, DivideNumber, PowerNumber,  // top = top op value
    AddName, SubtractName, MultiplyName, DivideName, PowerName,       // top = top op *address
    Negate,
    Store,     // *address = top, which stays
    CallPure,         // top = function of the arg_count values ending with top
    CallPureChecked,  // the same in the errno bracket
    Keep,      // between statements: the result location takes top, the stack drops back
};
inline constexpr std::size_t segment_op_count = static_cast<std::size_t>(SegmentOp::Keep) + 1;

struct SegmentInstr {
    SegmentOp op;
    std::uint8_t visits;       // nodes this instruction stands for (1 or 2)
    bool into_result;          // a power or call in the segment's own result location: its
                               // value is kept there even when it fails with a math error
    std::uint8_t arg_count;    // CallPure*
    union {
        double value;
        double* address;
        const InternalFunction* function;
    };
};

// Deepest value stack a segment may need; a subtree needing more is walked node by node.
inline constexpr int max_segment_stack = 64;
