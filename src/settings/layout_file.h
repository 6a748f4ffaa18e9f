// settings/layout_file.h — a Layout read from, written to and shown from its INI file.
#pragma once
#include <string>

#include "settings/layout.h"

// Missing file or keys give the defaults; values are truncated to the field widths.
void read_layout(Layout& layout, const std::string& path);
// Writes every field; false when the file cannot be written.
bool write_layout(const Layout& layout, const std::string& path);
void show_layout(const Layout& layout);
