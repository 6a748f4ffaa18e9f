// settings/colours.h — the colour roles' file: loaded at start-up, saved at shutdown.
#pragma once
#include <string>

inline constexpr const char* colours_file_path = "./colors.INI";

void load_colours(const std::string& path);
void save_colours();
void reset_colours_state_for_tests();
