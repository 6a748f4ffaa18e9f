// expr/function_table.h — callable functions with their argument rules, in the same
// handle-and-chain form as the value lists. Internal functions carry an id 1..127.
#pragma once
#include <cstdint>
#include <string_view>

#include "expr/engine_error.h"

struct Expression;
struct ExprNode;

// A function given by the program rather than by id: it receives the unevaluated value
// arguments (evaluated with evaluate_node as it needs them) and the reference addresses.
using FunctionHandler = EngineError (*)(Expression* expr, const ExprNode* args, int arg_count,
                                        double* const* refs, int ref_count, double* result);

// The id the evaluator gives entries that carry a handler.
inline constexpr std::int32_t handler_function_id = 11;

struct FunctionEntry {
    char* name;
    std::uint32_t name_length;
    FunctionHandler handler;
    std::int32_t min_args, max_args;  // a negative bound means no bound
    std::int32_t min_refs, max_refs;
    std::int32_t internal_id;
    FunctionEntry* next;
};

struct FunctionTable {
    FunctionEntry* first;
};

EngineError create_function_table(FunctionTable** handle);
EngineError add_internal_function(FunctionTable* table, const char* name, int id, int min_args,
                                  int max_args, int min_refs, int max_refs);
// add_internal_function for one of a batch of names that differ from one another: the name
// is looked for only among `before` and the entries after it (the table's first entry before
// the batch was begun, null when the table was empty), not among the batch's own.
EngineError add_distinct_internal_function(FunctionTable* table, const FunctionEntry* before,
                                           const char* name, int id, int min_args, int max_args,
                                           int min_refs, int max_refs);
EngineError add_handler_function(FunctionTable* table, const char* name, FunctionHandler handler,
                                 int min_args, int max_args, int min_refs, int max_refs);
// Every output pointer may be null.
EngineError find_function(FunctionTable* table, const char* name, FunctionHandler* handler,
                          int* id, int* min_args, int* max_args, int* min_refs, int* max_refs);
EngineError clear_function_table(FunctionTable* table);
EngineError free_function_table(FunctionTable* table);

const FunctionEntry* find_function_entry(const FunctionTable* table, std::string_view name);
