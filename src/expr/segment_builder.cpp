// expr/segment_builder.cpp — flat code for the subtrees made of operators, statements, calls
// of pure functions and the control functions (if, select, for, many, with jumps). The
// instructions count the same visits as the walk, so the breaker is asked as often; results
// that the walk would store into its caller's location (the root of the subtree, an
// assignment's value, a branch, a loop body) are stored the same way, errors included.
#include "expr/segment_builder.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <new>

#include "expr/functions/internal_functions.h"

namespace {

bool compilation_on = true;
bool putting_off = true;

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

// below(), above() and equal() run as operators: no call at all. Their rows say which
// comparison they are; the codes stay clear of every function id.
constexpr int compare_below = -117, compare_above = -116, compare_equal = -115;
int comparison(const ExprNode& n) {
    if (n.kind != NodeKind::Call || n.call->handler || n.count != 2) return 0;
    const InternalFunction* row = internal_function_row(n.call->internal_id);
    if (!row) return 0;
    switch (row->comparison) {
        case Comparison::Below: return compare_below;
        case Comparison::Above: return compare_above;
        case Comparison::Equal: return compare_equal;
        case Comparison::None: return 0;
    }
    return 0;
}

// The control function of a call (if, select, for, many), or 0.
int control_id(const ExprNode& n) {
    if (n.kind != NodeKind::Call || n.call->handler) return 0;
    const int id = n.call->internal_id;
    return id == if_function_id || id == select_function_id || id == for_function_id ||
                   id == many_function_id
               ? id
               : 0;
}

// The largest need of children first … count − 1, or 0 when one of them cannot be flat.
int largest_need(ExprNode& n, int first);

// Value stack the subtree needs (0 when it cannot be flat or needs too much), noted in every
// node.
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
            need = n.count > 0 ? largest_need(n, 0) : 0;
            break;
        case NodeKind::Call:
            if (pure_row(n)) {
                // Argument i is computed over the i before it; then all lie below the top.
                need = n.count + 1;
                for (int i = 0; i < n.count; ++i) {
                    const int argument = measure(n.children[i]);
                    need = argument && need ? std::max(need, argument + i) : 0;
                }
            } else if (const int id = control_id(n); id && !(id == many_function_id && n.count < 2)) {
                // A loop keeps the value below its result; many keeps an argument's value
                // below the next one.
                need = largest_need(n, 0);
                if (need && (id == for_function_id || id == many_function_id)) need += 1;
            } else {
                largest_need(n, 0);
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

int largest_need(ExprNode& n, int first) {
    int need = 1;
    for (int i = first; i < n.count; ++i) {
        const int child = measure(n.children[i]);
        need = child && need ? std::max(need, child) : 0;
    }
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

// Where the walk would store a subtree's value, and so what a value that stores nothing (a
// loop whose condition is zero at once) leaves there: the segment's result location; a fresh
// temporary, 0; or the location of an enclosing call, whose content is then the top (many's
// earlier argument, the loop's earlier body).
enum class Place : std::uint8_t { Result, Fresh, Top };

// Lays out the code of a measured subtree. `pending`: visits of enclosing nodes whose
// instructions come after this subtree's.
class Emitter {
public:
    explicit Emitter(std::vector<SegmentInstr>& code) : code_(code) {}

    void emit(const ExprNode& n, Place place, std::uint32_t pending) {
        switch (n.kind) {
            case NodeKind::Number: return put(SegmentOp::Push, 1, [&](SegmentInstr& in) { in.value = n.value; });
            case NodeKind::ValueRef:
                return put(SegmentOp::Load, 1, [&](SegmentInstr& in) { in.address = n.address; });
            case NodeKind::Negate:
                emit(n.children[0], Place::Fresh, pending + 1);
                return put(SegmentOp::Negate, 1);
            case NodeKind::Assign:
                emit(n.children[0], place, pending + 1);
                return put(SegmentOp::Store, 1, [&](SegmentInstr& in) { in.address = n.address; });
            case NodeKind::List: return list(n, pending);
            case NodeKind::Call: return call(n, place, pending);
            default: return binary(n, place, pending);
        }
    }

private:
    std::vector<SegmentInstr>& code_;
    std::size_t landed_ = static_cast<std::size_t>(-1);  // where the last jump target is

    std::uint32_t here() const { return static_cast<std::uint32_t>(code_.size()); }

    template <class Fill = void (*)(SegmentInstr&)>
    void put(SegmentOp op, std::uint8_t visits, Fill fill = [](SegmentInstr&) {}) {
        SegmentInstr in{};
        in.op = op;
        in.visits = visits;
        fill(in);
        code_.push_back(in);
    }
    // A jump whose target is set once known.
    std::size_t put_jump(SegmentOp op, std::uint8_t visits = 0) {
        put(op, visits);
        return code_.size() - 1;
    }
    void land(std::size_t jump) {
        code_[jump].target = here();
        landed_ = here();
    }
    // A dropped assignment is one instruction, unless a jump lands between the two.
    void put_drop() {
        if (!code_.empty() && code_.back().op == SegmentOp::Store && landed_ != here())
            code_.back().op = SegmentOp::StoreDrop;
        else
            put(SegmentOp::Drop, 0);
    }
    // A value that takes the place of the one below it: many's next argument, a loop's body.
    void put_replace(Place place) {
        put(SegmentOp::Replace, 0, [&](SegmentInstr& in) { in.into_result = place == Place::Result; });
    }

    void binary(const ExprNode& n, Place place, std::uint32_t pending) {
        binary_form(n.children[0], n.children[1], binary_op(n.kind), place, pending);
    }

    // An operator (or a comparison call) over two operands, a leaf right one taken along.
    void binary_form(const ExprNode& left, const ExprNode& right, SegmentOp plain, Place place,
                     std::uint32_t pending) {
        emit(left, Place::Fresh, pending + 1);
        SegmentInstr in{};
        in.op = plain;
        in.visits = 1;
        in.into_result = place == Place::Result;
        in.pending = pending;
        if (right.kind == NodeKind::Number) {
            in.op = shifted(in.op, to_number_form);
            in.value = right.value;
            in.visits = 2;
        } else if (right.kind == NodeKind::ValueRef) {
            in.op = shifted(in.op, to_name_form);
            in.address = right.address;
            in.visits = 2;
        } else {
            emit(right, Place::Fresh, pending + 1);
        }
        code_.push_back(in);
    }

    // The statements, each into the result location. The list's own visit, made before its
    // statements', goes with their first instruction.
    void list(const ExprNode& n, std::uint32_t pending) {
        const std::size_t first = code_.size();
        for (int i = 0; i < n.count; ++i) {
            emit(n.children[i], Place::Result, pending);
            if (i + 1 < n.count) put(SegmentOp::Keep, 0);
        }
        ++code_[first].visits;
    }

    // many(a1 … an): each argument into many's location, its value kept there (Result) or
    // taking the place of the one before (elsewhere). Many's own visit goes with the first
    // instruction after a1 (Result) or a2.
    void sequence(const ExprNode& n, Place place, std::uint32_t pending) {
        if (place == Place::Result) {
            for (int i = 0; i < n.count; ++i) {
                emit(n.children[i], place, i == 0 ? pending + 1 : pending);
                if (i + 1 < n.count) put(SegmentOp::Keep, i == 0 ? 1 : 0);
            }
            return;
        }
        emit(n.children[0], place, pending + 1);
        for (int i = 1; i < n.count; ++i) {
            emit(n.children[i], Place::Top, i == 1 ? pending + 1 : pending);
            put(SegmentOp::Replace, i == 1 ? 1 : 0);
        }
    }

    // The control functions' own visit goes with the instruction that first follows their
    // leading argument, as an operator's does; until then it is pending.
    void call(const ExprNode& n, Place place, std::uint32_t pending) {
        switch (control_id(n) ? control_id(n) : comparison(n)) {
            case if_function_id: {
                emit(n.children[0], Place::Fresh, pending + 1);
                const std::size_t to_else = put_jump(SegmentOp::JumpIfZero, 1);
                emit(n.children[1], place, pending);
                const std::size_t to_end = put_jump(SegmentOp::Jump);
                land(to_else);
                emit(n.children[2], place, pending);
                land(to_end);
                return;
            }
            case select_function_id: {
                emit(n.children[0], Place::Fresh, pending + 1);
                const std::size_t choice = put_jump(SegmentOp::Select, 1);
                emit(n.children[1], place, pending);
                const std::size_t negative_end = put_jump(SegmentOp::Jump);
                land(choice);
                emit(n.children[2], place, pending);
                code_[choice].other_target = code_[choice].target;
                if (n.count > 3) {
                    const std::size_t zero_end = put_jump(SegmentOp::Jump);
                    code_[choice].other_target = here();
                    emit(n.children[3], place, pending);
                    land(zero_end);
                }
                land(negative_end);
                return;
            }
            case for_function_id: return loop(n, place, pending);
            case compare_below: return binary_form(n.children[0], n.children[1], SegmentOp::Below, place, pending);
            case compare_above: return binary_form(n.children[0], n.children[1], SegmentOp::Above, place, pending);
            case compare_equal: return binary_form(n.children[0], n.children[1], SegmentOp::Equal, place, pending);
            case many_function_id: return sequence(n, place, pending);
            default: return pure_call(n, place, pending);
        }
    }

    // for(init, cond, step, body…): ForBegin, which puts the loop's result over the top; init,
    // dropped; the condition, leaving when it is zero; the bodies, each replacing the result;
    // the step, dropped; the condition again, going back to the bodies while it is non-zero.
    void loop(const ExprNode& n, Place place, std::uint32_t pending) {
        put(SegmentOp::ForBegin, 1, [&](SegmentInstr& in) { in.place = static_cast<std::uint8_t>(place); });
        emit(n.children[0], Place::Fresh, pending);
        put_drop();
        emit(n.children[1], Place::Fresh, pending);
        const std::size_t to_end = put_jump(SegmentOp::JumpIfZero);
        const std::uint32_t body = here();
        const Place body_place = place == Place::Result ? Place::Result : Place::Top;
        for (int i = 3; i < n.count; ++i) {
            emit(n.children[i], body_place, pending);
            put_replace(body_place);
        }
        emit(n.children[2], Place::Fresh, pending);
        put_drop();
        emit(n.children[1], Place::Fresh, pending);
        put(SegmentOp::JumpIfNonZero, 0, [&](SegmentInstr& in) { in.target = body; });
        land(to_end);
    }

    void pure_call(const ExprNode& n, Place place, std::uint32_t pending) {
        for (int i = 0; i < n.count; ++i) emit(n.children[i], Place::Fresh, pending + 1);
        const InternalFunction* row = pure_row(n);
        put(row->checked ? SegmentOp::CallPureChecked : SegmentOp::CallPure, 1, [&](SegmentInstr& in) {
            in.function = row;
            in.arg_count = static_cast<std::uint8_t>(n.count);
            in.into_result = place == Place::Result;
            in.pending = pending;
        });
    }
};

bool is_flat_root(const ExprNode& n) {
    return is_operator_node(n.kind) || n.kind == NodeKind::Negate || n.kind == NodeKind::Assign ||
           n.kind == NodeKind::Call || n.kind == NodeKind::List;
}

bool is_jump(SegmentOp op) {
    return op == SegmentOp::Jump || op == SegmentOp::JumpIfZero || op == SegmentOp::Select ||
           op == SegmentOp::JumpIfNonZero;
}
bool can_fail(SegmentOp op) {
    switch (op) {
        case SegmentOp::Divide: case SegmentOp::DivideNumber: case SegmentOp::DivideName:
        case SegmentOp::Power: case SegmentOp::PowerNumber: case SegmentOp::PowerName:
        case SegmentOp::CallPureChecked:
            return true;
        default:
            return false;
    }
}

// Appends `body` (jump targets counted from its start) to `code` as blocks: a BlockStart at
// the start, at every jump target and after every jump, with the block's visits; the rest of
// its block for every instruction that can fail; and an End.
void append_blocks(std::vector<SegmentInstr>& code, const std::vector<SegmentInstr>& body) {
    const std::size_t n = body.size();
    std::vector<bool> starts(n + 1, false);
    starts[0] = true;
    for (std::size_t i = 0; i < n; ++i) {
        if (!is_jump(body[i].op)) continue;
        starts[i + 1] = true;
        starts[body[i].target] = true;
        if (body[i].op == SegmentOp::Select) starts[body[i].other_target] = true;
    }
    // Where each instruction lands once the BlockStarts are in; a jump target lands on the
    // BlockStart before it, the end on the End.
    const std::size_t first = code.size();
    std::vector<std::uint32_t> moved(n + 1);
    std::uint32_t at = static_cast<std::uint32_t>(first);
    for (std::size_t i = 0; i < n; ++i) {
        moved[i] = at;
        at += starts[i] ? 2 : 1;
    }
    moved[n] = at;
    for (std::size_t i = 0; i < n; ++i) {
        if (starts[i]) {
            SegmentInstr block{};
            block.op = SegmentOp::BlockStart;
            block.runs = 0;
            block.native = nullptr;
            code.push_back(block);
        }
        SegmentInstr in = body[i];
        if (is_jump(in.op)) {
            in.target = moved[in.target];
            if (in.op == SegmentOp::Select) in.other_target = moved[in.other_target];
        }
        code.push_back(in);
    }
    SegmentInstr end{};
    end.op = SegmentOp::End;
    code.push_back(end);
    // Block visits, and the rest of its block after each instruction that can fail.
    std::uint32_t after = 0;
    for (std::size_t k = code.size() - 1; k-- > first;) {
        SegmentInstr& in = code[k];
        if (in.op == SegmentOp::BlockStart) {
            in.block_visits = after;
            after = 0;
            continue;
        }
        if (can_fail(in.op)) in.rest = after;
        after += in.visits;
    }
}

// A leaf alone is cheaper to walk than to run as code.
void assign(std::vector<SegmentInstr>& code, ExprNode& n) {
    if (n.segment_need && is_flat_root(n)) {
        std::vector<SegmentInstr> body;
        Emitter(body).emit(n, Place::Result, 0);
        n.segment_begin = static_cast<std::uint32_t>(code.size());
        append_blocks(code, body);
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
void set_segments_put_off(bool on) { putting_off = on; }
bool segment_compilation() { return compilation_on; }

namespace {

// The code of `first` … `first + count - 1`, each laid out on its own.
void assign_all(Expression& expr, ExprNode* first, int count) noexcept {
    try {
        expr.code.reserve(32);  // one allocation for a short line's code, not one per doubling
        for (int i = 0; i < count; ++i) assign(expr.code, first[i]);
    } catch (const std::bad_alloc&) {
        for (int i = 0; i < count; ++i) unassign(first[i]);
        expr.code.clear();
    }
}

}  // namespace

void compile_segments(Expression& expr) noexcept {
    if (!compilation_on || !expr.root) return;
    if (putting_off && !expr.evaluates_again) {
        expr.segments_put_off = true;
        return;
    }
    measure(expr.root[0]);
    assign_all(expr, expr.root, 1);
}

void compile_put_off_segments(Expression& expr) noexcept {
    expr.segments_put_off = false;
    if (!expr.root) return;
    measure(expr.root[0]);
    assign_all(expr, expr.root, 1);
    const ExprNode& root = expr.root[0];
    if (root.segment_length) expr.code[root.segment_begin].runs = 1;  // the walk was its first run
}

void compile_statements_apart(Expression& expr) noexcept {
    if (!compilation_on || !expr.root || !expr.native_code.empty()) return;
    if (expr.segments_put_off) measure(expr.root[0]);
    expr.segments_put_off = false;
    ExprNode& list = expr.root[0];
    unassign(list);
    expr.code.clear();
    expr.root_native = nullptr;
    if (list.kind == NodeKind::List) assign_all(expr, list.children, list.count);
    else assign_all(expr, expr.root, 1);
}
