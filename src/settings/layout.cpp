// settings/layout.cpp — the Layout defaults and the current layout.
#include "settings/layout.h"

#include "settings/layout_tables.h"

Layout::Layout() {
    for (int i = 0; i < bool_setting_count; ++i)
        if (BOOL_SETTING_DEFAULTS[i]) bool_flags |= 1u << i;
}

namespace {
Layout built_in_layout;
Layout* current = nullptr;
}  // namespace

Layout& current_layout() { return current ? *current : built_in_layout; }
void set_current_layout(Layout* layout) {
    current = layout;
    if (!layout) built_in_layout = Layout();
}
bool setting_on(BoolSetting s) { return current_layout().is_on(s); }

void (*layout_changed_hook)() = nullptr;
void mark_layout_changed() {
    if (layout_changed_hook) layout_changed_hook();
}
