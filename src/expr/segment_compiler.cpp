// expr/segment_compiler.cpp — postfix code for operator-only subtrees and the loop that runs
// it. Each instruction stands for one node, so the breaker sees the same visits as the walk;
// results that the walk would store into its caller's location (the root of the subtree and
// an assignment's value) are stored the same way, errors included.
#include "expr/segment_compiler.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <new>

namespace {

bool compilation_on = true;

bool is_operator_node(NodeKind k) {
    return k == NodeKind::Add || k == NodeKind::Subtract || k == NodeKind::Multiply ||
           k == NodeKind::Divide || k == NodeKind::Power;
}

// Value stack the subtree needs (0 when it is not operator-only or needs too much), noted in
// every node.
int measure(ExprNode& n) {
    int need = 0;
    switch (n.kind) {
        case NodeKind::Number: case NodeKind::ValueRef:
            need = 1;
            break;
        case NodeKind::Add: case NodeKind::Subtract: case NodeKind::Multiply:
        case NodeKind::Divide: case NodeKind::Power: {
            const int left = measure(n.children[0]);
            const int right = measure(n.children[1]);
            need = left && right ? std::max(left, right + 1) : 0;
            break;
        }
        case NodeKind::Negate: case NodeKind::Assign:
            need = measure(n.children[0]);
            break;
        default:
            for (int i = 0; i < n.count; ++i) measure(n.children[i]);
            break;
    }
    if (need > max_segment_stack) need = 0;
    n.segment_need = static_cast<std::uint8_t>(need);
    return need;
}

void emit(std::vector<SegmentInstr>& code, const ExprNode& n, bool into_result) {
    SegmentInstr in{};
    switch (n.kind) {
        case NodeKind::Number: in.op = SegmentOp::Push; in.value = n.value; break;
        case NodeKind::ValueRef: in.op = SegmentOp::Load; in.address = n.address; break;
        case NodeKind::Negate:
            emit(code, n.children[0], false);
            in.op = SegmentOp::Negate;
            break;
        case NodeKind::Assign:
            emit(code, n.children[0], into_result);
            in.op = SegmentOp::Store;
            in.address = n.address;
            break;
        default:
            emit(code, n.children[0], false);
            emit(code, n.children[1], false);
            switch (n.kind) {
                case NodeKind::Add: in.op = SegmentOp::Add; break;
                case NodeKind::Subtract: in.op = SegmentOp::Subtract; break;
                case NodeKind::Multiply: in.op = SegmentOp::Multiply; break;
                case NodeKind::Divide: in.op = SegmentOp::Divide; break;
                default: in.op = into_result ? SegmentOp::PowerInto : SegmentOp::Power; break;
            }
            break;
    }
    code.push_back(in);
}

// A leaf alone is cheaper to walk than to run as code.
void assign(std::vector<SegmentInstr>& code, ExprNode& n) {
    if (n.segment_need && (is_operator_node(n.kind) || n.kind == NodeKind::Negate ||
                           n.kind == NodeKind::Assign)) {
        n.segment_begin = static_cast<std::uint32_t>(code.size());
        emit(code, n, true);
        n.segment_length = static_cast<std::uint32_t>(code.size()) - n.segment_begin;
        return;
    }
    if (n.kind == NodeKind::Number || n.kind == NodeKind::ValueRef || n.kind == NodeKind::Unset) return;
    for (int i = 0; i < n.count; ++i) assign(code, n.children[i]);
}

void unassign(ExprNode& n) {
    n.segment_length = 0;
    if (n.kind == NodeKind::Number || n.kind == NodeKind::ValueRef) return;
    for (int i = 0; i < n.count; ++i) unassign(n.children[i]);
}

}  // namespace

void set_segment_compilation(bool on) { compilation_on = on; }
bool segment_compilation() { return compilation_on; }

void compile_segments(Expression& expr) noexcept {
    if (!compilation_on || !expr.root) return;
    measure(expr.root[0]);
    try {
        assign(expr.code, expr.root[0]);
    } catch (const std::bad_alloc&) {
        unassign(expr.root[0]);
        expr.code.clear();
    }
}

EngineError run_segment(Expression& expr, const ExprNode& node, double* out) {
    double stack[max_segment_stack];
    double* top = stack;  // next free slot
    const SegmentInstr* ip = expr.code.data() + node.segment_begin;
    const SegmentInstr* const end = ip + node.segment_length;
    std::int32_t countdown = expr.breaker_countdown;
    EngineError code = EngineError::Ok;
    for (; ip != end; ++ip) {
        if (countdown <= 0) {
            expr.breaker_countdown = expr.breaker_interval;
            if (ask_breaker(&expr)) return EngineError::Interrupted;
            countdown = expr.breaker_countdown;
        } else {
            --countdown;
        }
        switch (ip->op) {
            case SegmentOp::Push: *top++ = ip->value; break;
            case SegmentOp::Load: *top++ = *ip->address; break;
            case SegmentOp::Add: --top; top[-1] = top[-1] + top[0]; break;
            case SegmentOp::Subtract: --top; top[-1] = top[-1] - top[0]; break;
            case SegmentOp::Multiply: --top; top[-1] = top[-1] * top[0]; break;
            case SegmentOp::Divide:
                --top;
                if (top[0] == 0.0) {
                    code = EngineError::DivisionByZero;
                    goto done;
                }
                top[-1] = top[-1] / top[0];
                break;
            case SegmentOp::Power: case SegmentOp::PowerInto:
                --top;
                errno = 0;
                top[-1] = std::pow(top[-1], top[0]);
                if (errno != 0) {
                    if (ip->op == SegmentOp::PowerInto) *out = top[-1];
                    code = EngineError::MathDomainError;
                    goto done;
                }
                break;
            case SegmentOp::Negate: top[-1] = -top[-1]; break;
            case SegmentOp::Store: *ip->address = top[-1]; break;
        }
    }
    *out = stack[0];
done:
    expr.breaker_countdown = countdown;
    return code;
}
