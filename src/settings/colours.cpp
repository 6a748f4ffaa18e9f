// settings/colours.cpp — reading and writing the colour roles in section "colors".
#include "settings/colours.h"

#include "platform/ini_file.h"
#include "settings/colour_tables.h"
#include "settings/layout.h"
#include "shell/colour_roles.h"

namespace {
// Moves the colour roles between the shared colour_attributes array and an INI file, with one key
// per role. The flag records that a load has taken place, so a later load can save the colours in
// memory before replacing them.
bool colours_loaded = false;
constexpr const char* section = "colors";
}  // namespace

void load_colours(const std::string& path) {
    // The save goes to colours_file_path, whichever path is about to be loaded.
    if (colours_loaded && setting_on(BoolSetting::ListsItemsAutosaving)) save_colours();
    colours_loaded = true;
    const platform::IniFile ini = platform::IniFile::load(path);
    auto& roles = colour_attributes();
    for (int i = 0; i < colour_role_count; ++i)
        roles[i] = static_cast<std::uint8_t>(ini.get_int(section, COLOR_ROLE_KEYS[i],
                                                         COLOR_ROLE_DEFAULTS[i]));
}

void save_colours() {
    // The file is loaded first so that the role keys are set within its present content.
    platform::IniFile ini = platform::IniFile::load(colours_file_path);
    if (ini.read_failed()) return;  // never replace a file that could not be read
    const auto& roles = colour_attributes();
    for (int i = 0; i < colour_role_count; ++i)
        ini.set(section, COLOR_ROLE_KEYS[i], std::to_string(roles[i]));
    ini.save_changes(colours_file_path);
}

void reset_colours_state_for_tests() {
    colours_loaded = false;
    reset_colours_for_tests();
}
