// items/item_payload.h — what the item lists need from an item's content, whatever its type:
// saving it to its file, showing it, copying it for a save-as, emptying it on a reset. Each
// type supplies a loader and the setter of its current pointer (a PayloadKind).
#pragma once
#include <memory>
#include <string>

#include "items/item_type.h"

class ItemPayload {
public:
    virtual ~ItemPayload() = default;
    // Writes the content to `path`; false (already reported) when nothing was written.
    virtual bool save(const std::string& path) = 0;
    // The console view; `several` tells whether more than one item of the type is loaded.
    virtual void view(bool several) = 0;
    // A copy of the content, for an item saved under a new path; null when out of memory.
    virtual std::unique_ptr<ItemPayload> clone() const = 0;
    // "Reset": what the content forgets when its file is emptied (a log its buffer).
    virtual void reset() {}
};

struct PayloadKind {
    // Builds the content from the file; null (already reported) when it cannot be loaded.
    // A null loader means the type's content is not available in this build.
    std::unique_ptr<ItemPayload> (*load)(const std::string& path);
    // Points the type's current pointer at `payload` (null: no current content).
    void (*make_current)(ItemPayload* payload);
};

const PayloadKind& payload_kind(ItemType type);
