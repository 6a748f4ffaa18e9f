// shell/colour_roles.cpp — the attribute byte of each colour role.
#include "shell/colour_roles.h"

namespace {
// Default, errors, credits, user, system, author.
// Every role holds 7 until the colours file is first loaded.
constexpr std::array<std::uint8_t, colour_role_count> default_colours = {7, 7, 7, 7, 7, 7};
std::array<std::uint8_t, colour_role_count> colours = default_colours;
}  // namespace

std::array<std::uint8_t, colour_role_count>& colour_attributes() { return colours; }
std::uint8_t colour_of(ColorRole role) { return colours[static_cast<int>(role)]; }
void reset_colours_for_tests() { colours = default_colours; }
