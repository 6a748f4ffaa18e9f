// settings/colors.h — the colour roles' file: loaded at start-up, saved at shutdown.
#pragma once
#include <string>

inline constexpr const char* colors_file_path = "./colors.INI";

// A missing file gives the default colours. False when the file was refused (too large, or
// no regular file), reported; the defaults then serve too.
bool load_colors(const std::string& path);
// False when the file could not be written (or read first); the failure is reported.
bool save_colors();
void reset_colors_state_for_tests();
