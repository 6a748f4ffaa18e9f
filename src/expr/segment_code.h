// expr/segment_code.h — the flat form of subtrees: postfix instructions over a value stack
// whose top lives in a register, with jumps for the control functions. An operator whose
// right operand is a number or a name takes it with it, so one instruction may stand for two
// nodes; `visits` says how many, and the breaker counts them all. The code is cut into
// blocks without jumps; each begins with a BlockStart that takes the block's visits at once
// when the breaker cannot fall due within it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "expr/segment_labels.h"

struct InternalFunction;

// A segment made into machine code (segment_native.h): it stores the segment's value through
// `out` and returns 0, or returns 1 + the index of the instruction that failed. Code of one
// block ignores the other two arguments. Code of several blocks starts at the BlockStart
// code[entry], the value stack (its depth that BlockStart's `depth`) in `stack`, counts the
// breaker itself, and may also return native_resume + the index of a BlockStart whose visits
// the countdown does not cover, the value stack in `stack`, for the interpreter to go on
// there; or native_refused, having done nothing, when `out` is a variable it keeps in a
// register.
using NativeSegment = std::uint32_t (*)(double* out, double* stack, std::uint32_t entry);
inline constexpr std::uint32_t native_resume = 0x80000000u;
inline constexpr std::uint32_t native_refused = 0xFFFFFFFFu;

#define TARVEX_SEGMENT_ENUM(op, label) op,
enum class SegmentOp : std::uint8_t { TARVEX_SEGMENT_OPS(TARVEX_SEGMENT_ENUM) };
#undef TARVEX_SEGMENT_ENUM
inline constexpr std::size_t segment_op_count = static_cast<std::size_t>(SegmentOp::End) + 1;

struct SegmentInstr {
    SegmentOp op;
    std::uint8_t visits;       // nodes this instruction stands for (0 … 3)
    bool into_result;          // a power or call in the segment's own result location: its
                               // value is kept there even when it fails with a math error
    std::uint8_t arg_count;    // CallPure*
    union {
        std::uint8_t place;    // ForBegin: its result location holds the segment's result (0),
                               // a fresh 0 (1), or the top (2)
        std::uint8_t depth;    // BlockStart of native code of several blocks: the values on
                               // the stack under the top when the block begins
        std::uint8_t blocks;   // the BlockStart a segment begins with: 1 when its native code
                               // has several blocks (and so counts the breaker itself)
    };
    union {
        std::uint32_t target;  // jumps: an index into the expression's code
        std::uint32_t pending; // instructions that can fail: the visits of the enclosing nodes
                               // whose instructions come later (the walk has made them)
        std::uint32_t runs;    // the BlockStart a segment begins with: how often it has run,
                               // counted up to the runs after which it is made native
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
        NativeSegment native;  // the BlockStart a segment begins with: its machine code, if made
    };
};

// Deepest value stack a segment may need; a subtree needing more is walked node by node.
inline constexpr int max_segment_stack = 64;
