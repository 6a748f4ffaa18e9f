// expr/function_table.cpp — the function table operations. Bounds given in the wrong order
// are exchanged when both are set; a failed add leaves the table unchanged.
#include "expr/function_table.h"

#include <cstring>
#include <utility>

#include "expr/engine_alloc.h"
#include "expr/identifier.h"

namespace {

// Keeps named functions and their argument bounds in a linked chain that owns its entries and
// their names. Both add functions go through add_entry, which checks the name, orders the bounds
// and refuses duplicates before it allocates; find_function copies out what find_function_entry
// finds. Clearing empties the chain but keeps the table usable, while freeing ends the table too.
// A negative bound means no limit, so only two set bounds are exchanged: 3 and 1 become 1 and 3,
// while 2 and -1 stay.
void put_in_order(int& low, int& high) {
    if (low >= 0 && high >= 0 && low > high) std::swap(low, high);
}

const FunctionEntry* find_from(const FunctionEntry* e, std::string_view name) {
    for (; e; e = e->next)
        if (e->name_length == name.size() && std::memcmp(e->name, name.data(), name.size()) == 0)
            return e;
    return nullptr;
}

// `searched` is the first entry a duplicate of the name could be.
EngineError add_entry(FunctionTable* table, const FunctionEntry* searched, const char* name,
                      FunctionHandler handler, int id, int min_args, int max_args, int min_refs,
                      int max_refs) {
    if (!is_valid_name(name)) return EngineError::BadName;
    put_in_order(min_args, max_args);
    put_in_order(min_refs, max_refs);
    if (find_from(searched, name)) return EngineError::DuplicateName;
    auto* entry = static_cast<FunctionEntry*>(engine_alloc(sizeof(FunctionEntry)));
    if (!entry) return EngineError::NoMemory;
    entry->name = copy_name(name);
    if (!entry->name) {
        engine_free(entry);
        return EngineError::NoMemory;
    }
    entry->name_length = static_cast<std::uint32_t>(std::strlen(entry->name));
    entry->handler = handler;
    entry->min_args = min_args;
    entry->max_args = max_args;
    entry->min_refs = min_refs;
    entry->max_refs = max_refs;
    entry->internal_id = id;
    entry->next = table->first;
    table->first = entry;
    return EngineError::Ok;
}

void free_entries(FunctionTable* table) {
    for (FunctionEntry* e = table->first; e;) {
        FunctionEntry* next = e->next;
        engine_free(e->name);
        engine_free(e);
        e = next;
    }
    table->first = nullptr;
}

}  // namespace

const FunctionEntry* find_function_entry(const FunctionTable* table, std::string_view name) {
    return find_from(table ? table->first : nullptr, name);
}

EngineError create_function_table(FunctionTable** handle) {
    if (!handle) return EngineError::NullArgument;
    *handle = static_cast<FunctionTable*>(engine_alloc(sizeof(FunctionTable)));
    // engine_alloc fills with zeros, so a new table starts with an empty chain.
    return *handle ? EngineError::Ok : EngineError::NoMemory;
}

EngineError add_internal_function(FunctionTable* table, const char* name, int id, int min_args,
                                  int max_args, int min_refs, int max_refs) {
    if (!table) return EngineError::NullArgument;
    return add_entry(table, table->first, name, nullptr, id, min_args, max_args, min_refs, max_refs);
}

EngineError add_distinct_internal_function(FunctionTable* table, const FunctionEntry* before,
                                           const char* name, int id, int min_args, int max_args,
                                           int min_refs, int max_refs) {
    if (!table) return EngineError::NullArgument;
    return add_entry(table, before, name, nullptr, id, min_args, max_args, min_refs, max_refs);
}

EngineError add_handler_function(FunctionTable* table, const char* name, FunctionHandler handler,
                                 int min_args, int max_args, int min_refs, int max_refs) {
    if (!table) return EngineError::NullArgument;
    return add_entry(table, table->first, name, handler, handler_function_id, min_args, max_args,
                     min_refs, max_refs);
}

EngineError find_function(FunctionTable* table, const char* name, FunctionHandler* handler,
                          int* id, int* min_args, int* max_args, int* min_refs, int* max_refs) {
    if (!table) return EngineError::NullArgument;
    // Must come before the lookup, whose string_view may not be built from a null pointer. The
    // outputs stay untouched on failure.
    if (!name || !*name) return EngineError::NameNotFound;
    const FunctionEntry* e = find_function_entry(table, name);
    if (!e) return EngineError::NameNotFound;
    if (handler) *handler = e->handler;
    if (id) *id = e->internal_id;
    if (min_args) *min_args = e->min_args;
    if (max_args) *max_args = e->max_args;
    if (min_refs) *min_refs = e->min_refs;
    if (max_refs) *max_refs = e->max_refs;
    return EngineError::Ok;
}

EngineError clear_function_table(FunctionTable* table) {
    if (!table) return EngineError::NullArgument;
    free_entries(table);
    return EngineError::Ok;
}

EngineError free_function_table(FunctionTable* table) {
    // Null is accepted here, unlike in clear_function_table, so free_engine_lists can run before a
    // table was ever built.
    if (!table) return EngineError::Ok;
    free_entries(table);
    engine_free(table);
    return EngineError::Ok;
}
