// settings/color_tables.cpp — colour names by attribute value and the roles' keys, names
// and defaults in role order (default, errors, credits, user, system, author).
#include "settings/color_tables.h"

#include "shell/color_roles.h"

namespace {
// Holds the constant tables for colour values and colour roles, and looks up a value's name. The
// three role tables are parallel: one index must mean the same role in each of them.
constexpr const char* unknown = "(unknown)";
}

#define U unknown
// The attribute value is the index, so 39 gives "LUM WHITE" and 43 "LUM AZURE".
const char* const COLOR_NAMES[color_value_count] = {
    "BLACK", "BLUE", "GREEN", "AZURE", "DARK RED", "PURPLE", "YELLOW", "WHITE",
    "GREY", "LUM BLUE", "LUM GREEN", "CRYSTAL", "LUM RED", "LUM PURPLE", "LUM YELLOW", "WHITEPLUS",
    U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U,                       // 16-31
    U, U, U, U, U, U, U, "LUM WHITE", U, U, U, "LUM AZURE", U, U, U, U,   // 32-47
    U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, "",                      // 48-63
};
#undef U

const char* const COLOR_ROLE_NAMES[color_role_count] = {
    "Default                COLOR", "Errors                 COLOR",
    "Credits and Directives COLOR", "User Executions        COLOR",
    "System                 COLOR", "Signatures/Decorations COLOR",
};

const char* const COLOR_ROLE_KEYS[color_role_count] = {
    "default_color", "errors_color", "credits_color", "user_color", "system_color", "author_color",
};

// Errors, for example, start at 12, which is "LUM RED" in COLOR_NAMES.
const std::uint8_t COLOR_ROLE_DEFAULTS[color_role_count] = {39, 12, 43, 10, 14, 13};

// The parameter is unsigned, so a negative argument such as -1 becomes a huge value and gives
// "(unknown)".
const char* color_name(unsigned value) {
    return value < color_value_count ? COLOR_NAMES[value] : unknown;
}
