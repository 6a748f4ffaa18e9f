// settings/colour_tables.h — names of the colour values and of the six roles.
#pragma once
#include <cstdint>

inline constexpr int colour_value_count = 64;
extern const char* const COLOR_NAMES[colour_value_count];
extern const char* const COLOR_ROLE_NAMES[6];
extern const char* const COLOR_ROLE_KEYS[6];
extern const std::uint8_t COLOR_ROLE_DEFAULTS[6];

// The name of an attribute value; "(unknown)" above 63.
const char* colour_name(unsigned value);
