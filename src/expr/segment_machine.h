// expr/segment_machine.h — runs the flat code that segment_builder.h lays out: in the
// interpreter, or as the native code segment_native.h makes of it once it has run often.
#pragma once
#include "expr/angles.h"
#include "expr/expression.h"

// The paths of run_segment out of line: the interpreter (and the making of native code when
// the segment has run often enough), and the error of native code that failed at code[index].
EngineError run_segment_slowly(Expression& expr, const ExprNode& node, double* out);
[[gnu::cold]] EngineError native_failure(Expression& expr, std::uint32_t index);

// Runs the code of a node that has a segment, storing its value through `out`. Native code
// runs it whenever the breaker cannot fall due within it (it is one block, so its visits
// are known); this path is inline, since it is most of the cost of a short evaluation.
inline EngineError run_segment(Expression& expr, const ExprNode& node, double* out) {
    const SegmentInstr& head = expr.code.data()[node.segment_begin];
    const std::int32_t countdown = expr.breaker_countdown;
    if (head.native && countdown >= 0 && static_cast<std::uint32_t>(countdown) >= head.block_visits) {
        expr.breaker_countdown = countdown - static_cast<std::int32_t>(head.block_visits);
        if (const std::uint32_t failed = head.native(out, engine_angles::degree_mode())) [[unlikely]]
            return native_failure(expr, failed - 1);
        return EngineError::Ok;
    }
    return run_segment_slowly(expr, node, out);
}
