// cmdline/startup_file.h — startup files: one item path per line.
#pragma once
#include <string>

// Opens every item the file names (lines of an unknown type are skipped); false when the
// file cannot be opened.
bool load_startup_file(const std::string& path);
