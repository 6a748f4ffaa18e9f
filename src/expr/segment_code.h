// expr/segment_code.h — the flat form of subtrees: postfix instructions over a value stack
// whose top lives in a register, with jumps for the control functions. An operator whose
// right operand is a number or a name takes it with it, so one instruction may stand for two
// nodes; `visits` says how many, and the breaker counts them all. The code is cut into
// blocks without jumps; each begins with a BlockStart that takes the block's visits at once
// when the breaker cannot fall due within it.
#pragma once
#include <cstddef>
#include <cstdint>

struct InternalFunction;

enum class SegmentOp : std::uint8_t {
    Push,      // value
    Load,      // *address
    // top = below op top; then the same with the right operand a number (value) or a name
    // (*address). Below, Above and Equal are the calls below(), above() and equal(): 1 or 0.
    Add, Subtract, Multiply, Divide, Power, Below, Above, Equal,
    AddNumber, SubtractNumber, MultiplyNumber, DivideNumber, PowerNumber,
    BelowNumber, AboveNumber, EqualNumber,
    AddName, SubtractName, MultiplyName, DivideName, PowerName, BelowName, AboveName, EqualName,
    Negate,
    Store,     // *address = top, which stays
    StoreDrop, // *address = top, then the stack drops back (an assignment nobody reads)
    CallPure,         // top = function of the arg_count values ending with top
    CallPureChecked,  // the same in the errno bracket
    Keep,      // between statements: the result location takes top, the stack drops back
    Drop,      // the stack drops back: a value nobody keeps
    Jump,         // to target
    JumpIfZero,   // pops the top; to target when it was zero (NaN is not)
    Select,       // pops the top; falls through when negative, to target when zero, else to
                  // other_target
    JumpIfNonZero,  // pops the top; to target when it was non-zero (NaN too)
    ForBegin,     // a loop's result goes over the top: what its result location holds (place)
    Replace,      // top takes the place of the value below it (and goes to the result location):
                  // many's next argument, a loop's body
    BlockStart,   // block_visits: the visits of the instructions up to the next block
    End,          // the segment's value is the top
};
inline constexpr std::size_t segment_op_count = static_cast<std::size_t>(SegmentOp::End) + 1;

struct SegmentInstr {
    SegmentOp op;
    std::uint8_t visits;       // nodes this instruction stands for (0 … 3)
    bool into_result;          // a power or call in the segment's own result location: its
                               // value is kept there even when it fails with a math error
    std::uint8_t arg_count;    // CallPure*
    std::uint8_t place;        // ForBegin: its result location holds the segment's result (0),
                               // a fresh 0 (1), or the top (2)
    union {
        std::uint32_t target;  // jumps: an index into the expression's code
        std::uint32_t pending; // instructions that can fail: the visits of the enclosing nodes
                               // whose instructions come later (the walk has made them)
    };
    union {
        std::uint32_t block_visits;  // BlockStart
        std::uint32_t rest;          // instructions that can fail: the visits after them in
                                     // their block, taken early and given back on failure
    };
    union {
        double value;
        double* address;
        const InternalFunction* function;
        std::uint32_t other_target;
    };
};

// Deepest value stack a segment may need; a subtree needing more is walked node by node.
inline constexpr int max_segment_stack = 64;
