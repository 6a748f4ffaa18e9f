// expr/segment_machine.h — runs the flat code that segment_builder.h lays out: in the
// interpreter, or as the native code segment_native.h makes of it once it has run often.
#pragma once
#include "expr/expression.h"

// The paths of run_segment out of line: the interpreter (and the making of native code when
// the segment has run often enough), and the error of native code that failed at code[index].
EngineError run_segment_slowly(Expression& expr, const ExprNode& node, double* out);
[[gnu::cold]] EngineError native_failure(Expression& expr, std::uint32_t index);

// Runs native code of one block, `visits` visits, when the breaker cannot fall due within
// them, its code in `result`; false when it could. Inline, since this is most of the cost of
// a short evaluation.
inline bool run_native(Expression& expr, NativeSegment native, std::uint32_t visits, double* out, EngineError& result) {
    const std::int32_t countdown = expr.breaker_countdown;
    if (countdown < 0 || static_cast<std::uint32_t>(countdown) < visits) return false;
    expr.breaker_countdown = countdown - static_cast<std::int32_t>(visits);
    const std::uint32_t failed = native(out, nullptr, 0);
    result = failed ? native_failure(expr, failed - 1) : EngineError::Ok;
    return true;
}

// Runs the code of a node that has a segment, storing its value through `out`: natively
// whenever it can, else in the interpreter (native code of several blocks goes that way too).
inline EngineError run_segment(Expression& expr, const ExprNode& node, double* out) {
    const SegmentInstr& head = expr.code.data()[node.segment_begin];
    EngineError result = EngineError::Ok;
    if (head.native && !head.blocks && run_native(expr, head.native, head.block_visits, out, result)) return result;
    return run_segment_slowly(expr, node, out);
}
