// expr/segment_labels.h — the instructions of flat segment code, one row each: its SegmentOp
// name and the label of its handler in run_segment. The enum and the machine's dispatch
// tables are both made from this list, so their orders cannot drift apart. To add an
// instruction: a row here, its handler label in segment_machine.cpp.
#pragma once

// X(op, label). "top" is the value on top of the stack, kept in a register.
#define TARVEX_SEGMENT_OPS(X)                                                                  \
    X(Push, push)     /* value */                                                              \
    X(Load, load)     /* *address */                                                           \
    /* top = below op top; then the same with the right operand a number (value) or a name  */ \
    /* (*address). Below, Above and Equal are the calls below(), above() and equal(): 1 or 0. */ \
    X(Add, add) X(Subtract, subtract) X(Multiply, multiply) X(Divide, divide)                \
    X(Power, power) X(Below, is_below) X(Above, is_above) X(Equal, is_equal)                 \
    X(AddNumber, add_number) X(SubtractNumber, subtract_number)                              \
    X(MultiplyNumber, multiply_number) X(DivideNumber, divide_number)                        \
    X(PowerNumber, power_number) X(BelowNumber, below_number) X(AboveNumber, above_number)   \
    X(EqualNumber, equal_number)                                                             \
    X(AddName, add_name) X(SubtractName, subtract_name) X(MultiplyName, multiply_name)       \
    X(DivideName, divide_name) X(PowerName, power_name) X(BelowName, below_name)             \
    X(AboveName, above_name) X(EqualName, equal_name)                                        \
    X(Negate, negate)                                                                        \
    X(Store, store)           /* *address = top, which stays */                              \
    X(StoreDrop, store_drop)  /* *address = top, then the stack drops back */                \
    X(CallPure, call_pure)    /* top = function of the arg_count values ending with top */   \
    X(CallPureChecked, call_pure_checked)  /* the same in the errno bracket */               \
    X(Keep, keep)  /* between statements: the result location takes top, the stack drops */  \
    X(Drop, drop)  /* the stack drops back: a value nobody keeps */                          \
    X(Jump, jump)                  /* to target */                                           \
    X(JumpIfZero, jump_if_zero)    /* pops the top; to target when it was zero (NaN is not) */ \
    /* pops the top; falls through when negative, to target when zero, else other_target */  \
    X(Select, select)                                                                        \
    X(JumpIfNonZero, jump_if_non_zero)  /* pops the top; to target when non-zero (NaN too) */ \
    /* a loop's result goes over the top: what its result location holds (place) */          \
    X(ForBegin, for_begin)                                                                   \
    /* top takes the place of the value below it (and goes to the result location): many's */ \
    /* next argument, a loop's body */                                                       \
    X(Replace, replace)                                                                      \
    X(BlockStart, block_start)  /* block_visits: the visits up to the next block */          \
    X(End, end)                 /* the segment's value is the top; always last */
