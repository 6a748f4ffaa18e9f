// settings/layout_file.h — a Layout read from, written to and shown from its INI file.
#pragma once
#include <string>

#include "platform/ini_file.h"
#include "settings/layout.h"

// Missing file or keys give the defaults; values are truncated to the field widths. A
// precision outside 0 ... 15 is reported and the default kept; `lossy` (when given) then
// tells that the file did not load whole. A file too large to be a layout, one that is no
// regular file or one that could not be read is refused (reported; false, the layout
// untouched).
bool read_layout(Layout& layout, const std::string& path, bool* lossy = nullptr);
// Writes every field; false when the file cannot be written.
bool write_layout(const Layout& layout, const std::string& path);
void show_layout(const Layout& layout);

// Reports a settings or colours file refused for its size; false when `ini` was not refused.
bool refused_as_too_large(const platform::IniFile& ini, const std::string& path);
// Reports one refused as no regular file (a FIFO, a device); false when `ini` was not.
bool refused_as_not_regular(const platform::IniFile& ini, const std::string& path);
