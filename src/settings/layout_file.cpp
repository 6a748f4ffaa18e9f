// settings/layout_file.cpp — the layout INI sections and keys, and the settings screen.
#include "settings/layout_file.h"

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/ini_file.h"
#include "settings/layout_tables.h"
#include "shell/messages.h"
#include "shell/output.h"
#include "shell/text_helpers.h"

namespace {

// Reads a Layout from an INI file, writes it back and shows it on screen. Numeric fields are
// handled through the numeric_fields table, whose rows carry the INI place, the label and a pair
// of accessors, so the loops need not name a field. The on/off settings are handled by index
// through the tables of names and defaults. These accessor templates give fields of different
// widths the same function type, which is what lets them share a table.
template <auto member>
std::uint32_t get_member(const Layout& layout) {
    return layout.*member;
}

// Stores the low 8, 16 or 32 bits of the integer read, as the field's width holds them.
template <auto member>
void set_member(Layout& layout, long long value) {
    using Field = std::remove_reference_t<decltype(layout.*member)>;
    // An 8-bit field given 300 holds 44, and given -1 holds 255; no range is checked here.
    layout.*member = static_cast<Field>(static_cast<std::uint64_t>(value));
}

// One numeric field: its INI place, its line on the settings screen and its accessors.
struct NumericField {
    const char* section;
    const char* key;
    const char* label;
    // Printed after the value: ";\n" on each row but the last, which closes the list with ".\n".
    const char* end;
    // The result is 32 bits wide, as wide as the largest field, so no value is cut.
    std::uint32_t (*get)(const Layout&);
    void (*set)(Layout&, long long);
};

// Both accessors are made from the one member name, so a row cannot read one field and write
// another.
#define LAYOUT_FIELD(section, key, label, end, member) \
    {section, key, label, end, &get_member<&Layout::member>, &set_member<&Layout::member>}

// Row order is the order on the settings screen. Sections and keys are the file format: respelling
// one, even "max_raws", would make existing files fall back to the default for that field. A
// numeric field without a row is not read, written or shown.
constexpr NumericField numeric_fields[] = {
    LAYOUT_FIELD("general settings", "program_precision", "- PROGRAM PRECISION: ", ";\n", precision),
    LAYOUT_FIELD("general settings", "stabilizer_factor", "- STABILIZER FACTOR: ", ";\n", stabilizer_factor),
    LAYOUT_FIELD("matrixes options", "max_raws", "- Matrixes MAX RAWS: ", ";\n", matrix_max_rows),
    LAYOUT_FIELD("matrixes options", "max_columns", "- Matrixes MAX COLUMNS: ", ";\n", matrix_max_columns),
    LAYOUT_FIELD("memoizer options", "max_fibonacci_memoizable_index",
                 "- Max FIBONACCI Memoizable Index: ", ";\n", max_fibonacci_index),
    LAYOUT_FIELD("memoizer options", "max_factorial_memoizable_index",
                 "- Max FACTORILA Memoizable Index: ", ";\n", max_factorial_index),
    LAYOUT_FIELD("base conversions", "min_base", "- MIN Processable BASE ", ";\n", min_base),
    LAYOUT_FIELD("base conversions", "max_base", "- MAX Processable BASE: ", ";\n", max_base),
    LAYOUT_FIELD("base conversions", "max_changebase_binary_convnum",
                 "- MAX PROCESSABLE Decimal2Bin NUM: ", ";\n", max_binary_convnum),
    LAYOUT_FIELD("newton difference tables", "min_dimension",
                 "- NEWTON DIFFTABLES Minimum Dimension: ", ";\n", newton_min_dimension),
    LAYOUT_FIELD("newton difference tables", "max_dimension",
                 "- NEWTON DIFFTABLES Maximum Dimension: ", ";\n", newton_max_dimension),
    LAYOUT_FIELD("roman numbers", "min_processable_number", "- MIN Processable ROMAN NUMBER: ", ";\n",
                 roman_min),
    LAYOUT_FIELD("roman numbers", "max_processable_number", "- MAX Processable ROMAN  NUMBER: ", ";\n",
                 roman_max),
    LAYOUT_FIELD("pascals triangle", "min_raws", "- Pascal's Triangle MIN RAWS: ", ";\n", pascal_min_rows),
    LAYOUT_FIELD("pascals triangle", "max_raws", "- Pascal's Triangle MAX RAWS: ", ".\n", pascal_max_rows),
};
#undef LAYOUT_FIELD

constexpr const char* bool_section = "boolean keys";

}  // namespace

bool read_layout(Layout& layout, const std::string& path) {
    const platform::IniFile ini = platform::IniFile::load(path);
    // Returns before the first set, so the caller's layout is left as it was.
    if (refused_as_too_large(ini, path)) return false;
    // Fallbacks come from a fresh Layout and not from the one passed in, so a missing key resets
    // its field instead of keeping the old value.
    const Layout defaults;
    for (const NumericField& f : numeric_fields)
        f.set(layout, ini.get_int(f.section, f.key, f.get(defaults)));
    // The index is also the BoolSetting value, so the enum and both tables must keep the same
    // order.
    for (int i = 0; i < bool_setting_count; ++i) {
        const long long value =
            ini.get_int(bool_section, key_name(BOOL_SETTING_NAMES[i]), BOOL_SETTING_DEFAULTS[i]);
        // Only the low 8 bits count: 2 turns the setting on, 256 turns it off.
        layout.set(static_cast<BoolSetting>(i), static_cast<std::uint8_t>(value) != 0);
    }
    return true;
}

// Other read errors give false and print nothing here, so a caller that must stop on them has to
// test for them itself, as write_layout does.
bool refused_as_too_large(const platform::IniFile& ini, const std::string& path) {
    if (ini.read_error() != EFBIG) return false;
    print_message<messages::file_too_large>(path.c_str(),
                                            std::to_string(platform::max_ini_file_size).c_str());
    return true;
}

bool write_layout(const Layout& layout, const std::string& path) {
    // Starts from the file's present content and sets the known keys in it, instead of starting
    // from an empty file.
    platform::IniFile ini = platform::IniFile::load(path);
    if (ini.read_failed()) {  // never replace a file that could not be read
        // The result is only true or false, so the reason for the failure is passed on in errno.
        errno = ini.read_error();
        return false;
    }
    for (const NumericField& f : numeric_fields)
        ini.set(f.section, f.key, std::to_string(f.get(layout)));
    for (int i = 0; i < bool_setting_count; ++i)
        ini.set(bool_section, key_name(BOOL_SETTING_NAMES[i]),
                layout.is_on(static_cast<BoolSetting>(i)) ? "1" : "0");
    return ini.save_changes(path);
}

void show_layout(const Layout& layout) {
    print_colored(ColorRole::System, "\nCurrent Settings Layout:\n\n");
    print_plain("%s", SEPARATOR_LINE);
    // PRIu32 fits every row because get returns uint32_t whatever the member's own width.
    for (const NumericField& f : numeric_fields)
        print_system("%s%" PRIu32 "%s", f.label, f.get(layout), f.end);
    print_colored(ColorRole::User, "\n*** Boolean Settings ***\n\n");
    print_plain("%s", SEPARATOR_LINE);
    // The screen shows the full setting name, while the file uses what key_name makes of it.
    for (int i = 0; i < bool_setting_count; ++i)
        print_system("- %s: %s;\n", BOOL_SETTING_NAMES[i],
                     layout.is_on(static_cast<BoolSetting>(i)) ? "Enabled" : "Disabled");
    print_plain("%s", SEPARATOR_LINE);
}
