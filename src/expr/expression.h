// expr/expression.h — one parse-and-evaluate unit: the tree the parser builds over a function
// table, a variable list and a constant list (all borrowed), and the state of its breaker.
#pragma once
#include <cstdint>
#include <vector>

#include "expr/engine_error.h"
#include "expr/function_table.h"
#include "expr/segment_code.h"
#include "expr/value_list.h"
#include "platform/executable_memory.h"

// The numbers are the engine's own; 0 marks a zero-filled node that was never set.
enum class NodeKind : std::uint8_t {
    Unset = 0, List, Add, Subtract, Multiply, Divide, Power, Negate, Number, ValueRef, Assign, Call,
};

struct CallInfo {
    FunctionHandler handler;
    double** refs;  // reference addresses, in the order written; they belong to the lists
    std::int32_t ref_count;
    std::int32_t internal_id;
};

// Nodes of one parent lie in one array. `children` holds the statements of a List, the two
// operands, the child of Negate and Assign, or the value arguments of a Call.
struct ExprNode {
    NodeKind kind;
    std::uint8_t segment_need;  // value stack an operator-only subtree needs; 0: not one
    std::uint16_t reserved;
    std::int32_t count;
    union {
        double value;       // Number
        double* address;    // ValueRef (read), Assign (target)
        CallInfo* call;     // Call
    };
    ExprNode* children;
    std::uint32_t segment_begin, segment_length;  // flat code of this subtree, if compiled
};

struct Expression;
using BreakerFn = int (*)(Expression* expr);

struct Expression {
    FunctionTable* functions;
    ValueList* variables;  // may be none: a name needing a variable then fails with 19
    ValueList* constants;
    ExprNode* root;        // array of one List node
    BreakerFn breaker;
    void* user_data;
    bool parsed, parse_failed;
    std::int32_t breaker_interval, breaker_countdown;
    std::int32_t error_start, error_end;
    std::vector<SegmentInstr> code;
    std::vector<platform::ExecutableMemory> native_code;  // of the segments made native
    NativeSegment root_native;  // the root's segment once native, and the visits it counts:
    std::uint32_t root_visits;  // the short way of evaluate_expression
    bool evaluates_again;       // the parser met a for() or a handler's call
    bool segments_put_off;      // a tree without them: its code is laid out at its second
    bool walked_once;           // evaluation, the first walking it (compile_segments)
    std::int32_t eval_depth;
};

EngineError create_expression(Expression** expr, FunctionTable* functions, ValueList* variables,
                              ValueList* constants, BreakerFn breaker, void* user_data);
EngineError free_expression(Expression* expr);
EngineError clear_expression(Expression* expr);
void get_error_span(const Expression* expr, int* start, int* end);

FunctionTable* expression_functions(const Expression* expr);
ValueList* expression_variables(const Expression* expr);
ValueList* expression_constants(const Expression* expr);
// Asked once every breaker_interval visits, however the visits run: the tree walk, the segment
// interpreter, and native code, which counts its visits against breaker_countdown and calls
// this when the count falls due (or leaves those visits to the interpreter). A non-zero answer
// stops the evaluation with Interrupted. The program's breakers answer Ctrl+C and the
// terminating signals alike, with one flag load while nothing is pending.
int ask_breaker(Expression* expr);
void* get_user_data(const Expression* expr);
void set_user_data(Expression* expr, void* data);
void set_breaker_interval(Expression* expr, int n);

// Releases everything a node array owns, then the array (count nodes).
void free_node_array(ExprNode* nodes, int count);
