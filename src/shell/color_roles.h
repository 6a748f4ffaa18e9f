// shell/color_roles.h — the six colour roles and the attribute byte each holds. Loading and
// saving them is the settings folder's job; output only reads them.
#pragma once
#include <array>
#include <cstdint>

enum class ColorRole : std::uint8_t { Default, Errors, Credits, User, System, Author };
constexpr int color_role_count = 6;

// Console attribute bytes, indexed by role; only the low four bits (foreground) are used.
std::array<std::uint8_t, color_role_count>& color_attributes();
std::uint8_t color_of(ColorRole role);
void reset_colors_for_tests();
