// platform/screen.cpp — the terminal's window size and the locale's character set.
#include "platform/screen.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/console.h"

namespace platform {
namespace {

constexpr ScreenSize pipe_size{80, 24};

// The locale a program takes its character set from: LC_ALL, then LC_CTYPE, then LANG.
std::string_view character_locale() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}

bool names_utf8(std::string_view locale) {
    for (std::string_view tag : {"UTF-8", "utf-8", "UTF8", "utf8"})
        if (locale.find(tag) != std::string_view::npos) return true;
    return false;
}

}  // namespace

ScreenSize screen_size() {
    if (!output_is_terminal()) return pipe_size;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        return pipe_size;
    return {size.ws_col, size.ws_row};
}

bool unicode_output() { return escapes_enabled() && names_utf8(character_locale()); }

}  // namespace platform
