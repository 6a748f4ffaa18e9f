// settings/layout_tables.h — display names and defaults of the 23 on/off settings.
#pragma once

inline constexpr int bool_setting_table_size = 23;
extern const char* const BOOL_SETTING_NAMES[bool_setting_table_size];
extern const bool BOOL_SETTING_DEFAULTS[bool_setting_table_size];
