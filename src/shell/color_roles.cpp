// shell/color_roles.cpp — the attribute byte of each colour role.
#include "shell/color_roles.h"

namespace {
// Default, errors, credits, user, system, author.
// Every role holds 7 until the colours file is first loaded.
constexpr std::array<std::uint8_t, color_role_count> default_colors = {7, 7, 7, 7, 7, 7};
std::array<std::uint8_t, color_role_count> colors = default_colors;
}  // namespace

std::array<std::uint8_t, color_role_count>& color_attributes() { return colors; }
std::uint8_t color_of(ColorRole role) { return colors[static_cast<int>(role)]; }
void reset_colors_for_tests() { colors = default_colors; }
