// expr/value_list.cpp — the value list operations. Adding checks the handle, the name and
// duplicates, then links a new entry in front; a failed add leaves the list unchanged.
#include "expr/value_list.h"

#include <cstring>

#include "expr/engine_alloc.h"
#include "expr/identifier.h"

namespace {

// Keeps named doubles in a linked chain, each stored in its entry or in a double the caller owns.
// Every insertion passes through add_entry, which links the entry only once its name is copied, so
// an earlier failure has nothing to unlink. Reads and writes go through value_address, so callers
// need not know which storage an entry uses. No entry is removed singly: an address inside an
// entry holds until free_value_list.
EngineError add_entry(ValueList* list, std::string_view name, double value, double* bound,
                      ValueEntry** added) {
    if (!list) return EngineError::NullArgument;
    if (!is_valid_name(name)) return EngineError::BadName;
    // Lookup stops at the first match, so a second entry of the same name, linked in front, would
    // hide the older one.
    if (find_value_entry(list, name)) return EngineError::DuplicateName;
    auto* entry = static_cast<ValueEntry*>(engine_alloc(sizeof(ValueEntry)));
    if (!entry) return EngineError::NoMemory;
    entry->name = copy_name(name);
    if (!entry->name) {
        engine_free(entry);
        return EngineError::NoMemory;
    }
    entry->name_length = static_cast<std::uint32_t>(name.size());
    entry->own_value = value;
    entry->bound = bound;
    entry->next = list->first;
    list->first = entry;
    if (added) *added = entry;
    return EngineError::Ok;
}

// A null name is caught before it can become a string_view, which would read through it. Null and
// empty names count as not found here, while the add functions answer a null name with BadName.
EngineError lookup(ValueList* list, const char* name, ValueEntry** found) {
    if (!list) return EngineError::NullArgument;
    if (!name || !*name) return EngineError::NameNotFound;
    *found = find_value_entry(list, name);
    return *found ? EngineError::Ok : EngineError::NameNotFound;
}

}  // namespace

// Lengths are compared first, so "ab" never matches "abc" and memcmp stays within both names. A
// null list simply finds nothing.
ValueEntry* find_value_entry(const ValueList* list, std::string_view name) {
    for (ValueEntry* e = list ? list->first : nullptr; e; e = e->next)
        if (e->name_length == name.size() && std::memcmp(e->name, name.data(), name.size()) == 0)
            return e;
    return nullptr;
}

EngineError find_or_add_variable(ValueList* list, std::string_view name, double** address) {
    ValueEntry* entry = find_value_entry(list, name);
    if (!entry) {
        // A null list also ends up here, and add_entry turns it into NullArgument; on failure the
        // address is not written.
        if (auto code = add_entry(list, name, 0.0, nullptr, &entry); failed(code)) return code;
    }
    *address = value_address(entry);
    return EngineError::Ok;
}

EngineError create_value_list(ValueList** handle) {
    if (!handle) return EngineError::NullArgument;
    *handle = static_cast<ValueList*>(engine_alloc(sizeof(ValueList)));
    return *handle ? EngineError::Ok : EngineError::NoMemory;
}

EngineError add_value(ValueList* list, const char* name, double value) {
    if (!list) return EngineError::NullArgument;
    if (!name) return EngineError::BadName;
    return add_entry(list, name, value, nullptr, nullptr);
}

// The caller's double keeps its present value, as the 0.0 goes only to the unused own_value. It
// must outlive the list's use of it.
EngineError add_bound_value(ValueList* list, const char* name, double* address) {
    if (!list || !address) return EngineError::NullArgument;
    if (!name) return EngineError::BadName;
    return add_entry(list, name, 0.0, address, nullptr);
}

EngineError get_value_address(ValueList* list, const char* name, double** address) {
    if (!address) return EngineError::NullArgument;
    *address = nullptr;
    ValueEntry* entry = nullptr;
    if (auto code = lookup(list, name, &entry); failed(code)) return code;
    *address = value_address(entry);
    return EngineError::Ok;
}

EngineError set_value(ValueList* list, const char* name, double value) {
    ValueEntry* entry = nullptr;
    if (auto code = lookup(list, name, &entry); failed(code)) return code;
    *value_address(entry) = value;
    return EngineError::Ok;
}

EngineError get_value(ValueList* list, const char* name, double* value) {
    ValueEntry* entry = nullptr;
    if (auto code = lookup(list, name, &entry); failed(code)) return code;
    // With a null value pointer the call just tests whether the name exists.
    if (value) *value = *value_address(entry);
    return EngineError::Ok;
}

// After adding a and then b, the walk gives b, a, null. At the end the outputs keep what they
// held, so loops must test the returned entry.
ValueEntry* next_value_entry(ValueList* list, const char** name, double* value, double** address,
                             const ValueEntry* previous) {
    if (!list) return nullptr;
    ValueEntry* entry = previous ? previous->next : list->first;
    if (entry) {
        if (name) *name = entry->name;
        if (value) *value = *value_address(entry);
        if (address) *address = value_address(entry);
    }
    return entry;
}

EngineError reset_values(ValueList* list) {
    if (!list) return EngineError::NullArgument;
    for (ValueEntry* e = list->first; e; e = e->next) {
        *value_address(e) = 0.0;
        // For a bound entry the line above zeroed the caller's double, so its own storage is
        // cleared separately.
        e->own_value = 0.0;
    }
    return EngineError::Ok;
}

EngineError free_value_list(ValueList* list) {
    if (!list) return EngineError::Ok;
    for (ValueEntry* e = list->first; e;) {
        // Read before the entry is freed, as the link lives inside it. Bound doubles are left
        // alone.
        ValueEntry* next = e->next;
        engine_free(e->name);
        engine_free(e);
        e = next;
    }
    engine_free(list);
    return EngineError::Ok;
}
