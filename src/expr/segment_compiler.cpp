// expr/segment_compiler.cpp — postfix code for operator-only subtrees and the loop that runs
// it. Each instruction stands for one node, so the breaker sees the same visits as the walk;
// results that the walk would store into its caller's location (the root of the subtree and
// an assignment's value) are stored the same way, errors included.
#include "expr/segment_compiler.h"

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cmath>
#include <new>

#include "expr/internal_functions.h"
#include "expr/power.h"

namespace {

bool compilation_on = true;

bool is_operator_node(NodeKind k) {
    return k == NodeKind::Add || k == NodeKind::Subtract || k == NodeKind::Multiply ||
           k == NodeKind::Divide || k == NodeKind::Power;
}

// The row of a call that flat code can run: an internal function with a pure computation.
const InternalFunction* pure_row(const ExprNode& n) {
    if (n.kind != NodeKind::Call || n.call->handler || n.count >= max_segment_stack) return nullptr;
    const InternalFunction* row = internal_function_row(n.call->internal_id);
    return row && row->pure ? row : nullptr;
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
        case NodeKind::List:
            need = n.count > 0 ? 1 : 0;
            for (int i = 0; i < n.count; ++i) {
                const int statement = measure(n.children[i]);
                need = statement && need ? std::max(need, statement) : 0;
            }
            break;
        case NodeKind::Call:
            // Argument i is computed over the i before it; then all of them lie below the top.
            need = pure_row(n) ? n.count + 1 : 0;
            for (int i = 0; i < n.count; ++i) {
                const int argument = measure(n.children[i]);
                need = argument && need ? std::max(need, argument + i) : 0;
            }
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
        case NodeKind::List: {
            // Each statement into the result location; the list's own visit goes with the
            // first instruction.
            const std::size_t first = code.size();
            for (int i = 0; i < n.count; ++i) {
                emit(code, n.children[i], true);
                if (i + 1 < n.count) {
                    in.op = SegmentOp::Keep;
                    in.visits = 0;
                    code.push_back(in);
                }
            }
            ++code[first].visits;
            return;
        }
        case NodeKind::Call: {
            for (int i = 0; i < n.count; ++i) emit(code, n.children[i], false);
            const InternalFunction* row = pure_row(n);
            in.op = row->checked ? SegmentOp::CallPureChecked : SegmentOp::CallPure;
            in.function = row;
            in.arg_count = static_cast<std::uint8_t>(n.count);
            in.into_result = into_result;
            break;
        }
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
                           n.kind == NodeKind::Assign || n.kind == NodeKind::Call ||
                           n.kind == NodeKind::List)) {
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

// The library's pow, out of line so that the loop keeps its registers.
[[gnu::noinline]] PowerResult power_by_library(double left, double right) {
    return checked_power(left, right);
}

// A checked pure computation over the values at `args`.
[[gnu::noinline]] PowerResult checked_call(const InternalFunction* row, double* args, int count) {
    errno = 0;
    const double value = row->pure(args, count);
    return {value, errno == 0};
}

}  // namespace

// The value below the top is stack[depth - 1]; the top itself is `top`. Each instruction
// ends with a jump of its own to the next one (labels as values, a GNU extension that GCC and
// clang share): one shared jump would mispredict at almost every instruction.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
EngineError run_segment(Expression& expr, const ExprNode& node, double* out) {
    static const void* const handlers[] = {
        &&push, &&load,
        &&add, &&subtract, &&multiply, &&divide, &&power,
        &&add_number, &&subtract_number, &&multiply_number, &&divide_number, &&power_number,
        &&add_name, &&subtract_name, &&multiply_name, &&divide_name, &&power_name,
        &&negate, &&store, &&call_pure, &&call_pure_checked, &&keep,
    };
    static_assert(std::size(handlers) == segment_op_count, "one handler per SegmentOp, in order");

    double stack[max_segment_stack];
    double* below = stack;  // next free slot under the top
    double top = 0.0;
    const SegmentInstr* ip = expr.code.data() + node.segment_begin;
    const SegmentInstr* const end = ip + node.segment_length;
    std::int32_t countdown = expr.breaker_countdown;
    EngineError code = EngineError::Ok;
    double left = 0.0, right = 0.0;
    PowerResult checked{};

#define TARVEX_NEXT()                                                                     \
    do {                                                                                  \
        if (ip == end) goto finished;                                                     \
        if (countdown >= ip->visits) {                                                    \
            countdown -= ip->visits;                                                      \
        } else if (breaker_stops(expr, countdown, ip->visits)) {                          \
            return EngineError::Interrupted;                                              \
        }                                                                                 \
        goto* handlers[static_cast<int>(ip->op)];                                         \
    } while (false)
#define TARVEX_STEP() \
    do {              \
        ++ip;         \
        TARVEX_NEXT(); \
    } while (false)

    TARVEX_NEXT();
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
        goto failed;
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
    checked = power_by_library(left, right);
    goto checked_value;
call_pure_checked:
    *below++ = top;
    below -= ip->arg_count;
    checked = checked_call(ip->function, below, ip->arg_count);
checked_value:
    top = checked.value;
    if (!checked.ok) {
        if (ip->into_result) *out = top;
        code = EngineError::MathDomainError;
        goto failed;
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
keep:
    *out = top;
    top = *--below;
    TARVEX_STEP();

#undef TARVEX_STEP
#undef TARVEX_NEXT
finished:
    *out = top;
failed:
    expr.breaker_countdown = countdown;
    return code;
}
#pragma GCC diagnostic pop
