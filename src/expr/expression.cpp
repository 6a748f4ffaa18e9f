// expr/expression.cpp — creating, clearing and freeing expressions and their trees, and the
// small accessors.
#include "expr/expression.h"

#include <climits>
#include <new>

#include "expr/engine_alloc.h"

namespace {

// Manages the lifetime of expressions and the node arrays they own. free_node_array and this
// function call each other to release a tree from the leaves up, and release_tree adds the
// compiled code derived from it. Clearing keeps the expression for another parse, while freeing
// also destroys the object. Reference addresses and the three lists are borrowed, so they are
// never released here. Unset nodes own nothing, which lets a partly filled array be freed.
void free_node_contents(ExprNode& node) {
    switch (node.kind) {
        case NodeKind::Call:
            if (node.call) {
                engine_free(node.call->refs);
                engine_free(node.call);
            }
            [[fallthrough]];
        case NodeKind::List: case NodeKind::Add: case NodeKind::Subtract:
        case NodeKind::Multiply: case NodeKind::Divide: case NodeKind::Power:
        case NodeKind::Negate: case NodeKind::Assign:
            free_node_array(node.children, node.count);
            break;
        default:
            break;
    }
}

void release_tree(Expression* expr) {
    free_node_array(expr->root, 1);
    expr->root = nullptr;
    expr->code.clear();
    expr->code.shrink_to_fit();
    expr->native_code.clear();
    // evaluate_expression tests this pointer before anything else, so left set it would lead into
    // native code that is already gone.
    expr->root_native = nullptr;
    expr->evaluates_again = expr->segments_put_off = expr->walked_once = false;
}

}  // namespace

void free_node_array(ExprNode* nodes, int count) {
    if (!nodes) return;
    for (int i = 0; i < count; ++i) free_node_contents(nodes[i]);
    engine_free(nodes);
}

EngineError create_expression(Expression** expr, FunctionTable* functions, ValueList* variables,
                              ValueList* constants, BreakerFn breaker, void* user_data) {
    if (!expr) return EngineError::NullArgument;
    // The allocator returns plain memory, but Expression holds vectors, so it is constructed in
    // place. When memory runs out the caller's pointer becomes null.
    void* memory = engine_alloc(sizeof(Expression));
    *expr = memory ? new (memory) Expression{} : nullptr;
    if (!*expr) return EngineError::NoMemory;
    Expression& e = **expr;
    e.functions = functions;
    e.variables = variables;
    e.constants = constants;
    e.breaker = breaker;
    e.user_data = user_data;
    e.breaker_interval = 100000;
    // Zero makes the very first visit ask the breaker.
    e.breaker_countdown = 0;
    e.error_start = e.error_end = -1;
    return EngineError::Ok;
}

EngineError free_expression(Expression* expr) {
    if (!expr) return EngineError::Ok;
    release_tree(expr);
    // engine_free runs no destructor, so the vectors must be destroyed by hand before the memory
    // goes.
    expr->~Expression();
    engine_free(expr);
    return EngineError::Ok;
}

// The lists, breaker, user data and last error span stay as they were; only the tree, its code and
// the parse flags are reset.
EngineError clear_expression(Expression* expr) {
    if (!expr) return EngineError::NullArgument;
    release_tree(expr);
    expr->parsed = expr->parse_failed = false;
    return EngineError::Ok;
}

void get_error_span(const Expression* expr, int* start, int* end) {
    if (!expr) return;
    if (start) *start = expr->error_start;
    if (end) *end = expr->error_end;
}

FunctionTable* expression_functions(const Expression* expr) { return expr ? expr->functions : nullptr; }
ValueList* expression_variables(const Expression* expr) { return expr ? expr->variables : nullptr; }
ValueList* expression_constants(const Expression* expr) { return expr ? expr->constants : nullptr; }

// Without a breaker the answer is 0, which lets the evaluation continue.
int ask_breaker(Expression* expr) {
    return expr && expr->breaker ? expr->breaker(expr) : 0;
}

void* get_user_data(const Expression* expr) { return expr ? expr->user_data : nullptr; }
void set_user_data(Expression* expr, void* data) {
    if (expr) expr->user_data = data;
}

void set_breaker_interval(Expression* expr, int n) {
    if (!expr) return;
    // A negative interval counts by its size, so -5 becomes 5. INT_MIN has no positive counterpart
    // in an int and is mapped to INT_MAX.
    const int interval = n == INT_MIN ? INT_MAX : (n < 0 ? -n : n);
    expr->breaker_interval = interval;
    // A shorter interval takes effect at once: with 80000 visits left, setting 100 cuts the wait
    // to 100. A longer one applies after the current countdown ends.
    if (expr->breaker_countdown > interval) expr->breaker_countdown = interval;
}
