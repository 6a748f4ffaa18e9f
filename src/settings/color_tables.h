// settings/color_tables.h — names of the colour values and of the six roles.
#pragma once
#include <cstdint>

inline constexpr int color_value_count = 64;
extern const char* const COLOR_NAMES[color_value_count];
extern const char* const COLOR_ROLE_NAMES[6];
extern const char* const COLOR_ROLE_KEYS[6];
extern const std::uint8_t COLOR_ROLE_DEFAULTS[6];

// The name of an attribute value; "(unknown)" above 63.
const char* color_name(unsigned value);
