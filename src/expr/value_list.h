// expr/value_list.h — named doubles, for variables and constants: a handle cell pointing at a
// chain of entries, newest first. Entries never move, so trees may keep their addresses. A long
// chain is also indexed by name, so that a list of many variables is built in linear time.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "expr/engine_error.h"

struct ValueEntry {
    char* name;
    std::uint32_t name_length;
    double own_value;
    double* bound;  // a double owned elsewhere; when set, it is the entry's storage
    ValueEntry* next;
};

struct ValueIndex;  // the entries by name, once the chain is long

struct ValueList {
    ValueEntry* first;
    std::uint32_t count;  // entries in the chain
    ValueIndex* index;    // null while the chain is short, or after memory ran out for it
};

inline double* value_address(ValueEntry* entry) {
    return entry->bound ? entry->bound : &entry->own_value;
}

EngineError create_value_list(ValueList** handle);
EngineError add_value(ValueList* list, const char* name, double value);
EngineError add_bound_value(ValueList* list, const char* name, double* address);
EngineError get_value_address(ValueList* list, const char* name, double** address);
EngineError set_value(ValueList* list, const char* name, double value);
EngineError get_value(ValueList* list, const char* name, double* value);
// Enumeration: the entry after `previous` (the first when null), null at the end. Each
// output is filled when its pointer is given.
ValueEntry* next_value_entry(ValueList* list, const char** name, double* value, double** address,
                             const ValueEntry* previous);
EngineError reset_values(ValueList* list);
EngineError free_value_list(ValueList* list);

// For the parser: exact, case-sensitive lookup of a name that need not be NUL-terminated,
// and the variable found or created with value 0.
ValueEntry* find_value_entry(const ValueList* list, std::string_view name);
EngineError find_or_add_variable(ValueList* list, std::string_view name, double** address);

// A list owned by its holder, freed with free_value_list.
struct ValueListDeleter {
    void operator()(ValueList* list) const { free_value_list(list); }
};
using ValueListPtr = std::unique_ptr<ValueList, ValueListDeleter>;
