// settings/layout.cpp — the Layout defaults and the current layout.
#include "settings/layout.h"

#include "settings/layout_tables.h"

Layout::Layout() {
    // Bit i belongs to the BoolSetting of value i; numeric fields already have their member
    // initialisers.
    for (int i = 0; i < bool_setting_count; ++i)
        if (BOOL_SETTING_DEFAULTS[i]) bool_flags |= 1u << i;
}

namespace {
Layout built_in_layout;
}  // namespace

Layout* layout_in_use = &built_in_layout;

void set_current_layout(Layout* layout) {
    // Null also discards changes made to the built-in record. Another pointer is kept, not copied,
    // so its Layout must outlive its use.
    if (!layout) built_in_layout = Layout();
    layout_in_use = layout ? layout : &built_in_layout;
}

LayoutHooks& layout_hooks() {
    static LayoutHooks hooks;
    return hooks;
}

void mark_layout_changed() {
    if (const auto changed = layout_hooks().layout_changed) changed();
}
