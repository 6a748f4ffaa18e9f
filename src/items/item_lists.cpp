// items/item_lists.cpp — the layout items: each an INI file and its Layout record.
#include "items/item_lists.h"

#include <deque>

#include "settings/layout_file.h"

namespace {

struct LayoutItem {
    std::string path;
    Layout layout;
};

std::deque<LayoutItem> layout_items;  // a deque keeps records in place as items are added

}  // namespace

bool item_open_path(ItemType type, const std::string& path) {
    if (type != ItemType::Layout) return false;
    LayoutItem& item = layout_items.emplace_back(LayoutItem{path, Layout()});
    read_layout(item.layout, path);
    if (layout_items.size() == 1) set_current_layout(&item.layout);
    return true;
}

std::string current_item_path(ItemType type) {
    if (type != ItemType::Layout || layout_items.empty()) return {};
    return layout_items.front().path;
}

void item_save_all(ItemType type) {
    if (type != ItemType::Layout) return;
    for (const LayoutItem& item : layout_items) write_layout(item.layout, item.path);
}

void reload_current_layout() {
    if (!layout_items.empty()) read_layout(layout_items.front().layout, layout_items.front().path);
}

void reset_item_lists_for_tests() {
    set_current_layout(nullptr);
    layout_items.clear();
}
