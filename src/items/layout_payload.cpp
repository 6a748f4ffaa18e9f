// items/layout_payload.cpp — Layout items: the record, its INI file and its settings screen.
#include "items/layout_payload.h"

#include "items/atomic_file.h"
#include "items/item_lists.h"
#include "settings/layout_file.h"
#include "shell/messages.h"
#include "shell/output.h"

namespace {

// Keeps a Layout record together with a copy of its last remembered state, so in-place edits are
// detected by comparing the two rather than by marking each change. Loading fills the record from
// the file, and make_layout_current hands out a pointer to that same record, not a copy.
class LayoutPayload final : public ItemPayload {
public:
    Layout layout;

    bool save(const std::string& path) override {
        if (write_layout(layout, path)) return true;
        print_message<messages::file_access>(write_error_cause(), "write/create", path.c_str());
        return false;
    }
    void view(bool) override { show_layout(layout); }
    // The copy carries cleared_ along with layout, so a clone differs from its remembered state
    // exactly when the source does.
    std::unique_ptr<ItemPayload> clone() const override {
        return std::make_unique<LayoutPayload>(*this);
    }

    // The settings programs change the current Layout in place.
    bool differs_from_cleared() const override { return !(layout == cleared_); }
    void remember_content() override { cleared_ = layout; }
    Layout cleared_;
};

}  // namespace

std::unique_ptr<ItemPayload> load_layout_payload(const std::string& path) {
    auto payload = std::make_unique<LayoutPayload>();
    bool lossy = false;
    if (!read_layout(payload->layout, path, &lossy)) return nullptr;
    payload->lossy = lossy;  // kept as it is until an explicit save
    payload->clear_changed();
    return payload;
}

void make_layout_current(ItemPayload* payload) {
    auto* layout = dynamic_cast<LayoutPayload*>(payload);
    // A null payload, or one of another kind, fails the cast and passes null on.
    set_current_layout(layout ? &layout->layout : nullptr);
}

Layout* layout_of(Item& item) {
    auto* payload = dynamic_cast<LayoutPayload*>(item.payload.get());
    return payload ? &payload->layout : nullptr;
}
