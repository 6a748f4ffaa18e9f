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


// The plain form of a binary node's operator; the fused forms follow it at fixed offsets.
SegmentOp binary_op(NodeKind k) {
    switch (k) {
        case NodeKind::Add: return SegmentOp::Add;
        case NodeKind::Subtract: return SegmentOp::Subtract;
        case NodeKind::Multiply: return SegmentOp::Multiply;
        case NodeKind::Divide: return SegmentOp::Divide;
        default: return SegmentOp::Power;
    }
}

SegmentOp shifted(SegmentOp op, int by) {
    return static_cast<SegmentOp>(static_cast<int>(op) + by);
}
constexpr int to_number_form = static_cast<int>(SegmentOp::AddNumber) - static_cast<int>(SegmentOp::Add);
constexpr int to_name_form = static_cast<int>(SegmentOp::AddName) - static_cast<int>(SegmentOp::Add);

void emit(std::vector<SegmentInstr>& code, const ExprNode& n, bool into_result) {
    SegmentInstr in{};
    in.visits = 1;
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
        default: {
            emit(code, n.children[0], false);
            const ExprNode& right = n.children[1];
            in.op = binary_op(n.kind);
            in.into_result = into_result;
            if (right.kind == NodeKind::Number) {
                in.op = shifted(in.op, to_number_form);
                in.value = right.value;
                in.visits = 2;
            } else if (right.kind == NodeKind::ValueRef) {
                in.op = shifted(in.op, to_name_form);
                in.address = right.address;
                in.visits = 2;
            } else {
                emit(code, right, false);
            }
            break;
        }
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

namespace {

// The visits of one instruction, one by one, when the breaker falls due among them. Cold and
// out of line, like the power below, so that the loop keeps its top value in a register.
[[gnu::cold, gnu::noinline]] bool breaker_stops(Expression& expr, std::int32_t& countdown, int visits) {
    for (int i = 0; i < visits; ++i) {
        if (countdown-- > 0) continue;
        expr.breaker_countdown = expr.breaker_interval;
        if (ask_breaker(&expr)) return true;
        countdown = expr.breaker_countdown;
    }
    return false;
}

// pow in the errno bracket.
struct PowerResult {
    double value;
    bool ok;  // errno stayed 0
};
[[gnu::noinline]] PowerResult checked_power(double left, double right) {
    errno = 0;
    const double value = std::pow(left, right);
    return {value, errno == 0};
}

}  // namespace

// The value below the top is stack[depth - 1]; the top itself is `top`.
EngineError run_segment(Expression& expr, const ExprNode& node, double* out) {
    double stack[max_segment_stack];
    double* below = stack;  // next free slot under the top
    double top = 0.0;
    const SegmentInstr* ip = expr.code.data() + node.segment_begin;
    const SegmentInstr* const end = ip + node.segment_length;
    std::int32_t countdown = expr.breaker_countdown;
    EngineError code = EngineError::Ok;
    double right = 0.0;
    for (; ip != end; ++ip) {
        if (countdown >= ip->visits) {
            countdown -= ip->visits;
        } else if (breaker_stops(expr, countdown, ip->visits)) {
            return EngineError::Interrupted;
        }
        switch (ip->op) {
            case SegmentOp::Push: *below++ = top; top = ip->value; break;
            case SegmentOp::Load: *below++ = top; top = *ip->address; break;
            case SegmentOp::Add: top = *--below + top; break;
            case SegmentOp::Subtract: top = *--below - top; break;
            case SegmentOp::Multiply: top = *--below * top; break;
            case SegmentOp::AddNumber: top = top + ip->value; break;
            case SegmentOp::SubtractNumber: top = top - ip->value; break;
            case SegmentOp::MultiplyNumber: top = top * ip->value; break;
            case SegmentOp::AddName: top = top + *ip->address; break;
            case SegmentOp::SubtractName: top = top - *ip->address; break;
            case SegmentOp::MultiplyName: top = top * *ip->address; break;
            case SegmentOp::Divide:
            case SegmentOp::DivideNumber:
            case SegmentOp::DivideName:
                right = ip->op == SegmentOp::Divide ? top
                      : ip->op == SegmentOp::DivideNumber ? ip->value : *ip->address;
                if (right == 0.0) {
                    code = EngineError::DivisionByZero;
                    goto done;
                }
                top = (ip->op == SegmentOp::Divide ? *--below : top) / right;
                break;
            case SegmentOp::Power:
            case SegmentOp::PowerNumber:
            case SegmentOp::PowerName: {
                double left = top;
                if (ip->op == SegmentOp::Power) {
                    right = top;
                    left = *--below;
                } else {
                    right = ip->op == SegmentOp::PowerNumber ? ip->value : *ip->address;
                }
                const PowerResult power = checked_power(left, right);
                top = power.value;
                if (!power.ok) {
                    if (ip->into_result) *out = top;
                    code = EngineError::MathDomainError;
                    goto done;
                }
                break;
            }
            case SegmentOp::Negate: top = -top; break;
            case SegmentOp::Store: *ip->address = top; break;
        }
    }
    *out = top;
done:
    expr.breaker_countdown = countdown;
    return code;
}
