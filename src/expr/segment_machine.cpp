// expr/segment_machine.cpp — the loop that runs a segment's flat code: a value stack whose
// top lives in a register, one handler label per instruction, and the breaker counted per
// block.
#include "expr/segment_machine.h"

#include <array>
#include <cerrno>
#include <iterator>

#include "expr/functions/internal_functions.h"
#include "expr/power.h"
#include "expr/segment_native.h"

namespace {

// Rounds of one loop in one run after which the interpreter makes its segment native and
// hands the rest of the loop to it: a few microseconds of interpreting, about what making
// the code takes.
constexpr std::uint32_t loop_rounds_before_native = 512;

// The visits of one instruction (or those an error leaves to be made), one by one, when the
// breaker falls due among them. Cold and out of line, like the power below, so that the loop
// keeps its top value in a register.
[[gnu::cold, gnu::noinline]] bool breaker_stops(Expression& expr, std::int32_t& countdown, int visits) {
    for (int i = 0; i < visits; ++i) {
        if (countdown-- > 0) continue;
        expr.breaker_countdown = expr.breaker_interval;
        if (ask_breaker(&expr)) return true;
        countdown = expr.breaker_countdown;
    }
    return false;
}

// The library's pow, out of line so that the loop keeps its registers.
[[gnu::noinline]] PowerResult power_by_library(double left, double right) {
    return checked_power(left, right);
}

// A dispatch table with every entry `checked` but those of BlockStart and End.
std::array<const void*, segment_op_count> counted_table(const void* checked, const void* block_start,
                                                       const void* end) {
    std::array<const void*, segment_op_count> table;
    table.fill(checked);
    table[static_cast<std::size_t>(SegmentOp::BlockStart)] = block_start;
    table[static_cast<std::size_t>(SegmentOp::End)] = end;
    return table;
}

// A checked pure computation over the values at `args`.
[[gnu::noinline]] PowerResult checked_call(const InternalFunction* row, double* args, int count) {
    errno = 0;
    const double value = row->pure(args, count);
    return {value, errno == 0};
}

// The value below the top is stack[depth - 1]; the top itself is `top`. Each instruction
// ends with a jump of its own to the next one (labels as values, a GNU extension that GCC and
// clang share): one shared jump would mispredict at almost every instruction. A block whose
// visits the countdown covers runs from the `fast` table without counting; otherwise every
// instruction goes through `checked` first, which counts its visits one by one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
//
// It starts at the BlockStart code[start], the value stack below it in `stack` (its depth
// that BlockStart's, 0 at the segment's head). With `go_native` given, it stops at the start
// of a block that native code of several blocks can take on from there, the value stack in
// `stack` and the block in *go_native; a loop that has gone round often is made native so.
[[gnu::noinline]] EngineError interpret(Expression& expr, const ExprNode& node, double* out, std::uint32_t start,
                                        double* spilled, std::uint32_t* go_native) {
#define TARVEX_SEGMENT_LABEL(op, label) &&label,
    static const void* const fast[] = {TARVEX_SEGMENT_OPS(TARVEX_SEGMENT_LABEL)};
#undef TARVEX_SEGMENT_LABEL
    // Every instruction through `checked`, but the two that count nothing.
    static const auto slow = counted_table(&&checked, &&block_start, &&end);
    static_assert(std::size(fast) == segment_op_count, "one handler per SegmentOp, in order");

    double stack[max_segment_stack];
    double* below = stack;  // next free slot under the top
    double top = 0.0;
    const SegmentInstr* const base = expr.code.data();
    const SegmentInstr* ip = base + start;
    if (start != node.segment_begin) {
        for (int i = 0; i < ip->depth; ++i) *below++ = spilled[i];
        top = spilled[ip->depth];
    }
    SegmentInstr& head = expr.code[node.segment_begin];
    std::uint32_t rounds = 0;  // of loops, towards making the segment native
    const void* const* table = slow.data();
    std::int32_t countdown = expr.breaker_countdown;
    EngineError code = EngineError::Ok;
    double left = 0.0, right = 0.0;
    PowerResult checked_result{};

#define TARVEX_NEXT() goto* table[static_cast<int>(ip->op)]
#define TARVEX_STEP() \
    do {              \
        ++ip;         \
        TARVEX_NEXT(); \
    } while (false)
#define TARVEX_JUMP(to)  \
    do {                 \
        ip = base + (to); \
        TARVEX_NEXT();   \
    } while (false)

    TARVEX_NEXT();
block_start:
    if (countdown >= 0 && static_cast<std::uint32_t>(countdown) >= ip->block_visits) {
        if (go_native && head.native && head.blocks) {
            const auto depth = below - stack;
            for (std::ptrdiff_t i = 0; i < depth; ++i) spilled[i] = stack[i];
            spilled[depth] = top;
            expr.breaker_countdown = countdown;
            *go_native = static_cast<std::uint32_t>(ip - base);
            return EngineError::Ok;
        }
        countdown -= static_cast<std::int32_t>(ip->block_visits);
        table = fast;
    } else {
        table = slow.data();
    }
    TARVEX_STEP();
checked:
    if (countdown >= ip->visits) {
        countdown -= ip->visits;
    } else if (breaker_stops(expr, countdown, ip->visits)) {
        return EngineError::Interrupted;
    }
    goto* fast[static_cast<int>(ip->op)];
push:
    *below++ = top;
    top = ip->value;
    TARVEX_STEP();
load:
    *below++ = top;
    top = *ip->address;
    TARVEX_STEP();
add:
    top = *--below + top;
    TARVEX_STEP();
subtract:
    top = *--below - top;
    TARVEX_STEP();
multiply:
    top = *--below * top;
    TARVEX_STEP();
is_below:
    top = *--below < top ? 1.0 : 0.0;
    TARVEX_STEP();
is_above:
    top = *--below > top ? 1.0 : 0.0;
    TARVEX_STEP();
is_equal:
    top = *--below == top ? 1.0 : 0.0;
    TARVEX_STEP();
below_number:
    top = top < ip->value ? 1.0 : 0.0;
    TARVEX_STEP();
above_number:
    top = top > ip->value ? 1.0 : 0.0;
    TARVEX_STEP();
equal_number:
    top = top == ip->value ? 1.0 : 0.0;
    TARVEX_STEP();
below_name:
    top = top < *ip->address ? 1.0 : 0.0;
    TARVEX_STEP();
above_name:
    top = top > *ip->address ? 1.0 : 0.0;
    TARVEX_STEP();
equal_name:
    top = top == *ip->address ? 1.0 : 0.0;
    TARVEX_STEP();
add_number:
    top = top + ip->value;
    TARVEX_STEP();
subtract_number:
    top = top - ip->value;
    TARVEX_STEP();
multiply_number:
    top = top * ip->value;
    TARVEX_STEP();
add_name:
    top = top + *ip->address;
    TARVEX_STEP();
subtract_name:
    top = top - *ip->address;
    TARVEX_STEP();
multiply_name:
    top = top * *ip->address;
    TARVEX_STEP();
divide:
    right = top;
    left = *--below;
    goto division;
divide_number:
    right = ip->value;
    left = top;
    goto division;
divide_name:
    right = *ip->address;
    left = top;
division:
    if (right == 0.0) {
        code = EngineError::DivisionByZero;
        goto failed_with_pending;
    }
    top = left / right;
    TARVEX_STEP();
power:
    right = top;
    left = *--below;
    goto exponentiation;
power_number:
    right = ip->value;
    left = top;
    goto exponentiation;
power_name:
    right = *ip->address;
    left = top;
exponentiation:
    if (square_power(left, right, top)) TARVEX_STEP();
    checked_result = power_by_library(left, right);
    goto checked_value;
call_pure_checked:
    *below++ = top;
    below -= ip->arg_count;
    checked_result = checked_call(ip->function, below, ip->arg_count);
checked_value:
    top = checked_result.value;
    if (!checked_result.ok) {
        if (ip->into_result) *out = top;
        code = EngineError::MathDomainError;
        goto failed_with_pending;
    }
    TARVEX_STEP();
call_pure:
    *below++ = top;
    below -= ip->arg_count;
    top = ip->function->pure(below, ip->arg_count);
    TARVEX_STEP();
negate:
    top = -top;
    TARVEX_STEP();
store:
    *ip->address = top;
    TARVEX_STEP();
store_drop:
    *ip->address = top;
    top = *--below;
    TARVEX_STEP();
keep:
    *out = top;
    top = *--below;
    TARVEX_STEP();
drop:
    top = *--below;
    TARVEX_STEP();
jump:
    TARVEX_JUMP(ip->target);
jump_if_zero:
    right = top;
    top = *--below;
    if (right == 0.0) TARVEX_JUMP(ip->target);
    TARVEX_STEP();
select:
    right = top;
    top = *--below;
    if (right < 0.0) TARVEX_STEP();
    TARVEX_JUMP(right == 0.0 ? ip->target : ip->other_target);
jump_if_non_zero:  // a loop going round
    right = top;
    top = *--below;
    if (right == 0.0) TARVEX_STEP();
    if (++rounds == loop_rounds_before_native && go_native && head.runs != never_native &&
        native_after() != never_native) {
        head.runs = never_native;  // one try
        make_native(expr, node.segment_begin);
    }
    TARVEX_JUMP(ip->target);
for_begin:
    *below++ = top;
    top = ip->place == 0 ? *out : ip->place == 1 ? 0.0 : top;
    TARVEX_STEP();
replace:
    --below;
    if (ip->into_result) *out = top;
    TARVEX_STEP();

#undef TARVEX_JUMP
#undef TARVEX_STEP
#undef TARVEX_NEXT
end:
    *out = top;
    expr.breaker_countdown = countdown;
    return code;
failed_with_pending:
    // The rest of a fast block was counted in advance and is given back; the walk visits the
    // enclosing nodes before the failing one, so it has made their visits.
    if (table == fast) countdown += static_cast<std::int32_t>(ip->rest);
    if (ip->pending && breaker_stops(expr, countdown, static_cast<int>(ip->pending))) return EngineError::Interrupted;
    expr.breaker_countdown = countdown;
    return code;
}
#pragma GCC diagnostic pop

// Native code of several blocks and the interpreter by turns: the native code hands over
// where the breaker falls due within a block, the interpreter hands back at the next block
// the countdown covers.
EngineError run_blocks(Expression& expr, const ExprNode& node, double* out, std::uint32_t at, bool native_first) {
    double spilled[max_segment_stack + 1];
    for (bool go = native_first;; go = true) {
        if (go) {  // the interpreter may have made the code native in the meantime
            const std::uint32_t returned = expr.code[node.segment_begin].native(out, spilled, at);
            if (returned == 0) return EngineError::Ok;
            if (returned == native_refused) return interpret(expr, node, out, at, spilled, nullptr);
            if (!(returned & native_resume)) return native_failure(expr, returned - 1);
            at = returned & ~native_resume;
        }
        std::uint32_t handed_back = 0;
        const EngineError code = interpret(expr, node, out, at, spilled, &handed_back);
        if (!handed_back) return code;
        at = handed_back;
    }
}

}  // namespace

// After native code failed at code[index]: the rest of its block, counted in advance, is
// given back and the pending visits are made, as the interpreter does.
EngineError native_failure(Expression& expr, std::uint32_t index) {
    const SegmentInstr& in = expr.code[index];
    std::int32_t countdown = expr.breaker_countdown + static_cast<std::int32_t>(in.rest);
    if (in.pending && breaker_stops(expr, countdown, static_cast<int>(in.pending))) return EngineError::Interrupted;
    expr.breaker_countdown = countdown;
    const bool division = in.op == SegmentOp::Divide || in.op == SegmentOp::DivideNumber || in.op == SegmentOp::DivideName;
    return division ? EngineError::DivisionByZero : EngineError::MathDomainError;
}

EngineError run_segment_slowly(Expression& expr, const ExprNode& node, double* out) {
    SegmentInstr& head = expr.code[node.segment_begin];
    if (head.native && !head.blocks) return interpret(expr, node, out, node.segment_begin, nullptr, nullptr);
    if (!head.native && head.runs != never_native) {
        if (head.runs >= native_after()) {
            head.runs = never_native;  // one try
            make_native(expr, node.segment_begin);
            if (head.native && !head.blocks) return run_segment(expr, node, out);
        } else {
            ++head.runs;
        }
    }
    return run_blocks(expr, node, out, node.segment_begin, head.native != nullptr);
}

