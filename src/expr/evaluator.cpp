// expr/evaluator.cpp — the tree walk: one visit per node, children into temporaries of their
// own, statements and assignments into the location they were given, calls to a handler or
// to an internal function by id. Flat subtrees run as segment code (segment_machine).
#include "expr/evaluator.h"

#include <cerrno>
#include <cmath>

#include "expr/functions/internal_functions.h"
#include "expr/power.h"
#include "expr/segment_builder.h"
#include "expr/segment_machine.h"

namespace {

// Walk nesting is bounded like the parser's; it can only grow past it through handlers
// that evaluate nodes of their own making.
constexpr int max_walk_depth = max_nesting_depth + 1;

// Computes the value of a parsed tree by recursive descent, with errors returned up through each
// caller. evaluate_expression_slowly checks the expression's state and starts walk at the root;
// walk runs compiled segments where a node has them and otherwise dispatches on the node kind.
// Functions re-enter through evaluate_node, and since eval_depth lives in the expression, their
// nesting adds to the same count. The guard restores that count on every return path.
struct DepthGuard {
    Expression& e;
    explicit DepthGuard(Expression& expr) : e(expr) { ++e.eval_depth; }
    ~DepthGuard() { --e.eval_depth; }
};

// The countdown is tested before it drops, so an interval of 2 asks at visits 1, 4 and 7 when the
// countdown starts at 0.
bool breaker_stops(Expression& e) {
    if (e.breaker_countdown-- > 0) return false;
    e.breaker_countdown = e.breaker_interval;
    return ask_breaker(&e) != 0;
}

EngineError walk(Expression& e, const ExprNode& n, double* out);

EngineError binary(Expression& e, const ExprNode& n, double* out) {
    double left = 0.0, right = 0.0;
    // The left operand is finished first, so an assignment inside it is visible to the right one.
    if (auto code = walk(e, n.children[0], &left); failed(code)) return code;
    if (auto code = walk(e, n.children[1], &right); failed(code)) return code;
    switch (n.kind) {
        case NodeKind::Add: *out = left + right; break;
        case NodeKind::Subtract: *out = left - right; break;
        case NodeKind::Multiply: *out = left * right; break;
        case NodeKind::Divide:
            // Negative zero compares equal to 0.0 and is refused as well.
            if (right == 0.0) return EngineError::DivisionByZero;
            *out = left / right;
            break;
        // Only Power arrives here, because walk sends just the five binary kinds to this function.
        default: {
            const PowerResult power = checked_power(left, right);
            *out = power.value;
            if (!power.ok) return EngineError::MathDomainError;
            break;
        }
    }
    return EngineError::Ok;
}

// Arguments are handed over as unevaluated nodes, so the callee decides which ones to evaluate and
// how often. A handler takes precedence over the internal id.
EngineError call(Expression& e, const ExprNode& n, double* out) {
    const CallInfo& c = *n.call;
    if (c.handler) return c.handler(&e, n.children, n.count, c.refs, c.ref_count, out);
    const CallFrame frame{&e, n.children, n.count, c.refs, c.ref_count, out};
    return call_internal_function(c.internal_id, frame);
}

EngineError walk(Expression& e, const ExprNode& n, double* out) {
    // Comes before the depth and breaker checks, so a compiled subtree takes up no walk level of
    // its own here.
    if (n.segment_length) return run_segment(e, n, out);
    if (e.eval_depth >= max_walk_depth) return EngineError::NoMemory;
    DepthGuard guard(e);
    if (breaker_stops(e)) return EngineError::Interrupted;
    switch (n.kind) {
        case NodeKind::List:
            // Every statement writes to the same location, so the last one's value remains:
            // "a=2;b=3;" leaves 3.
            for (int i = 0; i < n.count; ++i)
                if (auto code = walk(e, n.children[i], out); failed(code)) return code;
            return EngineError::Ok;
        case NodeKind::Add: case NodeKind::Subtract: case NodeKind::Multiply:
        case NodeKind::Divide: case NodeKind::Power:
            return binary(e, n, out);
        case NodeKind::Negate: {
            double value = 0.0;
            if (auto code = walk(e, n.children[0], &value); failed(code)) return code;
            *out = -value;
            return EngineError::Ok;
        }
        case NodeKind::Number:
            *out = n.value;
            return EngineError::Ok;
        case NodeKind::ValueRef:
            *out = *n.address;
            return EngineError::Ok;
        case NodeKind::Assign:
            // The variable is written only after its right side succeeded; on failure it keeps its
            // old value.
            if (auto code = walk(e, n.children[0], out); failed(code)) return code;
            *n.address = *out;
            return EngineError::Ok;
        case NodeKind::Call:
            return call(e, n, out);
        default:
            return EngineError::Malformed;
    }
}

}  // namespace

EngineError evaluate_node(Expression* expr, const ExprNode* nodes, int index, double* out) {
    if (!expr || !nodes || !out || index < 0) return EngineError::NullArgument;
    return walk(*expr, nodes[index], out);
}

EngineError evaluate_expression_slowly(Expression* expr, double* result) {
    if (!expr) return EngineError::NullArgument;
    if (!expr->parsed || expr->parse_failed || !expr->root) return EngineError::NotParsed;
    // The first evaluation only notes that it took place; the second lays out the segment code
    // before walking, so a tree evaluated once never pays for compiling.
    if (expr->segments_put_off) {
        if (expr->walked_once) compile_put_off_segments(*expr);
        expr->walked_once = true;
    }
    double scratch = 0.0;
    return walk(*expr, expr->root[0], result ? result : &scratch);
}
