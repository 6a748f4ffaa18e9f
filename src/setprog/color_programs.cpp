// setprog/color_programs.cpp — editing, loading and saving the colour roles.
#include "setprog/color_programs.h"

#include <cmath>
#include <span>
#include <string>

#include "cmdline/path_selection.h"
#include "expr/number_read.h"
#include "input/list_selector.h"
#include "settings/color_tables.h"
#include "settings/colors.h"
#include "shell/color_roles.h"
#include "shell/output.h"

namespace {

void report_change(int role, unsigned old_value, unsigned new_value) {
    print_fixed(10, "%s has been correctly changed from: %s to: %s.\n\n", COLOR_ROLE_NAMES[role],
                color_name(old_value), color_name(new_value));
}

void set_role(int role, unsigned value) {
    // The reference reaches the shared table itself; the role indexes it unchecked, so callers
    // must pass one below color_role_count.
    auto& roles = color_attributes();
    // The old value is read before the overwrite because the report names both colours.
    const unsigned old_value = roles[role];
    roles[role] = static_cast<std::uint8_t>(value);
    report_change(role, old_value, value);
}

// A whole number in [0, limit], or -1.
int whole_argument(std::string_view word, int limit) {
    double value = 0;
    if (!argument_number(word, value)) return -1;
    // The range test is written as a negation so that NaN, which fails both comparisons, is
    // refused too. The floor test then turns away fractions: with a limit of 15, 3 passes while
    // 2.5 and 16 give -1.
    if (!(value >= 0 && value <= limit) || std::floor(value) != value) return -1;
    return static_cast<int>(value);
}

const FileFilters color_filters = {
    {"Settings Configuration (*.INI)", "*.INI"},
    {"Tarvex Colors Settings (*.tvcol)", "*.tvcol"},
    {"Text Documents (*.txt)", "*.txt"},
    {"Generic DAT Files (*.DAT)", "*.DAT"},
    {"All Files (*.*)", "*.*"},
};

}  // namespace

// Both forms end in set_role, which changes the table and calls no save; writing the file is left
// to save_colors_settings_file.
void edit_program_colors(const ProgramCall& call) {
    const ProgramEntry& entry = call.entry;
    if (!call.interactive()) {
        // Two words are needed, since both are read below; words after the second are ignored.
        if (call.args.size() < 2) {
            usage_error(entry);
            return;
        }
        const int role = whole_argument(call.args[0], color_role_count - 1);
        const int value = whole_argument(call.args[1], color_value_count - 1);
        // The -1 covers unreadable text and numbers out of range alike, and must be caught before
        // the value is cast to unsigned.
        if (role < 0 || value < 0) {
            print_error(EPERM, "Inserted Value refers to a bad Colors ID");
            usage_error(entry);
            return;
        }
        set_role(role, static_cast<unsigned>(value));
        return;
    }
    const int role = select_from_list(std::span(COLOR_ROLE_NAMES), false,
                                      "Select the Color Type you wish to change");
    // The selector answers with the list's length when nothing was picked, an index one past the
    // last role.
    if (role == color_role_count) return;
    const int value = select_from_list(
        std::span(COLOR_NAMES), true,
        "Select the Color to set to the Color Type you've selected to change");
    // Leaving the second list drops the chosen role as well, as nothing has been stored yet.
    if (value == color_value_count) return;
    set_role(role, static_cast<unsigned>(value));
}

void load_colors_settings_file(const ProgramCall& call) {
    const PathRequest request = {
        "Enter the Path of the INI File you wish to load.\n",
        true,
        messages::missing_path,
        &color_filters,
        "INI",
        true,
        "Failed to select Colors Settings File",
    };
    std::string path;
    // None means there is no path to load, so the colours stay as they are.
    if (select_path(request, call.args, path) == PathSource::None) return;
    if (load_colors(path))  // a refused file was reported instead
        print_system("%s\nFile has been correctly loaded.\n\n", path.c_str());
}

void save_colors_settings_file(const ProgramCall&) {
    if (!save_colors()) return;  // the failure is reported
    print_fixed(10, "%s\nColors Settings File has been correctly saved.\n\n", colors_file_path);
}
