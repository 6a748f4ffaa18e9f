// expr/value_list.cpp — the value list operations. Adding checks the handle, the name and
// duplicates, then links a new entry in front (and into the name index of a long list); a
// failed add leaves the list unchanged.
#include "expr/value_list.h"

#include <cstring>
#include <new>
#include <vector>

#include "expr/engine_alloc.h"
#include "expr/identifier.h"

// Open addressing over the entries' names; entries are never removed one by one, so a slot
// once filled stays filled. A slot keeps its name's hash, so that a probe and a growth touch
// the entries only on a matching hash. Its memory is not the engine's: a failed allocation
// only drops the index, and lookups walk the chain again.
struct ValueIndex {
    struct Slot {
        std::size_t hash;
        ValueEntry* entry;  // null: empty
    };
    std::vector<Slot> slots;  // a power of two in size, at most half full
    std::size_t used = 0;
};

namespace {

constexpr std::uint32_t indexed_from = 16;  // shorter chains are walked

std::size_t name_hash(std::string_view name) {
    std::size_t hash = 1469598103934665603ull;  // FNV-1a
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

bool same_name(const ValueEntry* e, std::string_view name) {
    return e->name_length == name.size() && std::memcmp(e->name, name.data(), name.size()) == 0;
}

void place(ValueIndex& index, std::size_t hash, ValueEntry* entry) {
    const std::size_t mask = index.slots.size() - 1;
    std::size_t i = hash & mask;
    while (index.slots[i].entry) i = (i + 1) & mask;
    index.slots[i] = {hash, entry};
    ++index.used;
}

// Adds the newest entry to the index, building or growing it as needed.
void index_entry(ValueList* list, ValueEntry* entry) {
    if (!list->index && list->count < indexed_from) return;
    try {
        if (!list->index) {
            list->index = new ValueIndex;
            list->index->slots.assign(2 * indexed_from, {});
            for (ValueEntry* e = list->first; e; e = e->next)
                place(*list->index, name_hash({e->name, e->name_length}), e);
            return;  // the chain already holds the new entry
        }
        ValueIndex& index = *list->index;
        if (2 * (index.used + 1) > index.slots.size()) {
            ValueIndex grown;
            grown.slots.assign(2 * index.slots.size(), {});
            for (const ValueIndex::Slot& slot : index.slots)
                if (slot.entry) place(grown, slot.hash, slot.entry);
            index = std::move(grown);
        }
        place(index, name_hash({entry->name, entry->name_length}), entry);
    } catch (const std::bad_alloc&) {
        delete list->index;
        list->index = nullptr;
    }
}

EngineError add_entry(ValueList* list, std::string_view name, double value, double* bound,
                      ValueEntry** added) {
    if (!list) return EngineError::NullArgument;
    if (!is_valid_name(name)) return EngineError::BadName;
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
    ++list->count;
    index_entry(list, entry);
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

ValueEntry* find_value_entry(const ValueList* list, std::string_view name) {
    if (list && list->index) {
        const std::vector<ValueIndex::Slot>& slots = list->index->slots;
        const std::size_t mask = slots.size() - 1;
        const std::size_t hash = name_hash(name);
        for (std::size_t i = hash & mask; slots[i].entry; i = (i + 1) & mask)
            if (slots[i].hash == hash && same_name(slots[i].entry, name)) return slots[i].entry;
        return nullptr;
    }
    for (ValueEntry* e = list ? list->first : nullptr; e; e = e->next)
        if (same_name(e, name)) return e;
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
        ValueEntry* next = e->next;
        engine_free(e->name);
        engine_free(e);
        e = next;
    }
    delete list->index;
    engine_free(list);
    return EngineError::Ok;
}
