// items/item_payload.h — what the item lists need from an item's content, whatever its type:
// saving it to its file, showing it, copying it for a save-as, emptying it on a reset. Each
// type supplies a loader and the setter of its current pointer (a PayloadKind).
#pragma once
#include <cstddef>
#include <cstdint>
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
    // Whether save() would refuse before writing anything (a matrix without storage): such an
    // item is never skipped as unchanged, so every save reports the refusal and counts none.
    virtual bool refuses_save() const { return false; }

    // The changed mark: set by every change in memory, cleared by a load, a reset or reload
    // and a successful save. Automatic saves write marked items only. Programs change some
    // contents in place (the current Layout, the current varlist through the engine), so a
    // content also counts as changed when it differs from what it held when last cleared.
    bool changed() const { return marked_ || differs_from_cleared(); }
    void mark_changed() { marked_ = true; }
    void clear_changed() {
        marked_ = false;
        remember_content();
    }

    // The load dropped, padded or skipped something: only an explicit save writes the file.
    bool lossy = false;
    bool kept_reported = false;  // an automatic save says once that it kept the file

protected:
    virtual bool differs_from_cleared() const { return false; }
    virtual void remember_content() {}

private:
    bool marked_ = false;
};

struct PayloadKind {
    // Builds the content from the file; null (already reported) when it cannot be loaded.
    // A null loader means the type's content is not available in this build.
    std::unique_ptr<ItemPayload> (*load)(const std::string& path);
    // Points the type's current pointer at `payload` (null: no current content).
    void (*make_current)(ItemPayload* payload);
};

const PayloadKind& payload_kind(ItemType type);

// FNV-1a over bytes, for the fingerprints that tell a content changed since its last save.
class Fingerprint {
public:
    void add(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    }
    template <typename T>
    void add(const T& plain) { add(&plain, sizeof plain); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};
