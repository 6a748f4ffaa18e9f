// settings/colors.cpp — reading and writing the colour roles in section "colors".
#include "settings/colors.h"

#include <cerrno>
#include <string>

#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "settings/color_tables.h"
#include "settings/layout.h"
#include "settings/layout_file.h"
#include "shell/color_roles.h"
#include "shell/messages.h"

namespace {
bool colors_loaded = false;
constexpr const char* section = "colors";
// A path refused as no regular file (a FIFO, a device) whose refusal was told, at its load
// or at a save: the saves that then cannot replace it say nothing more.
std::string refusal_told;
}  // namespace

bool load_colors(const std::string& path) {
    if (colors_loaded && setting_on(BoolSetting::ListsItemsAutosaving)) save_colors();
    colors_loaded = true;
    platform::remove_stale_temporaries(path);
    const platform::IniFile ini = platform::IniFile::load(path);
    // Then the defaults, and the file is never saved over.
    const bool too_large = refused_as_too_large(ini, path);
    const bool not_regular = !too_large && refused_as_not_regular(ini, path);
    refusal_told = not_regular ? path : std::string();
    auto& roles = color_attributes();
    for (int i = 0; i < color_role_count; ++i)
        roles[i] = static_cast<std::uint8_t>(ini.get_int(section, COLOR_ROLE_KEYS[i],
                                                         COLOR_ROLE_DEFAULTS[i]));
    return !too_large && !not_regular;
}

// A file that could not be read is never replaced: its failure is told as the save's (one
// refused for its size, or as no regular file, was told at its load already).
bool save_colors() {
    platform::IniFile ini = platform::IniFile::load(colors_file_path);
    int cause = ini.read_error();
    if (!ini.read_failed()) {
        const auto& roles = color_attributes();
        for (int i = 0; i < color_role_count; ++i)
            ini.set(section, COLOR_ROLE_KEYS[i], std::to_string(roles[i]));
        if (ini.save_changes(colors_file_path)) return true;
        cause = errno != 0 ? errno : EIO;
    }
    if (cause == EFBIG || (ini.refused_kind() && refusal_told == colors_file_path)) return false;
    if (refused_as_not_regular(ini, colors_file_path))
        refusal_told = colors_file_path;
    else
        print_message<messages::file_access>(cause, "write/create", colors_file_path);
    return false;
}

void reset_colors_state_for_tests() {
    colors_loaded = false;
    refusal_told.clear();
    reset_colors_for_tests();
}
