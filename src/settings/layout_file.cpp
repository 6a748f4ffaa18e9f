// settings/layout_file.cpp — the layout INI sections and keys, and the settings screen.
#include "settings/layout_file.h"

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/ini_file.h"
#include "settings/layout_tables.h"
#include "shell/file_helpers.h"
#include "shell/messages.h"
#include "shell/output.h"
#include "shell/text_helpers.h"

namespace {

// Taking the member as a template argument yields one plain function per field, so fields of 8, 16
// and 32 bits share the same pointer type in the table.
template <auto member>
std::uint32_t get_member(const Layout& layout) {
    return layout.*member;
}

// Stores the low 8, 16 or 32 bits of the integer read, as the field's width holds them.
template <auto member>
void set_member(Layout& layout, long long value) {
    using Field = std::remove_reference_t<decltype(layout.*member)>;
    // The unsigned step makes the wrap well defined for negative values too: in an 8-bit field 300
    // is stored as 44 and -1 as 255.
    layout.*member = static_cast<Field>(static_cast<std::uint64_t>(value));
}

// One numeric field: its INI place, its line on the settings screen and its accessors. A
// field with a range (low <= high) refuses a value outside it, as its settings program does.
struct NumericField {
    const char* section;
    const char* key;
    const char* label;
    // Text printed after the value; it carries the line break.
    const char* end;
    std::uint32_t (*get)(const Layout&);
    void (*set)(Layout&, long long);
    // These defaults leave low above high, which read_field takes as "no range".
    long long low = 0, high = -1;
};

// Leaves low and high at their defaults, so the value is only cut to the field's width;
// LAYOUT_FIELD_IN is for fields that refuse a value instead.
#define LAYOUT_FIELD(section, key, label, end, member) \
    {section, key, label, end, &get_member<&Layout::member>, &set_member<&Layout::member>}
#define LAYOUT_FIELD_IN(section, key, label, end, member, low, high) \
    {section, key, label, end, &get_member<&Layout::member>, &set_member<&Layout::member>, low, high}

// Reading, writing and the settings screen all walk this table, so one row here adds a field to
// all three, and the row order is the screen order. Section and key texts must keep their exact
// spelling, "max_raws" included: a renamed key would no longer be found in files already saved,
// and the default would silently take its place.
constexpr NumericField numeric_fields[] = {
    // A wider precision would make saved numbers longer than the expression reader takes.
    LAYOUT_FIELD_IN("general settings", "program_precision", "- PROGRAM PRECISION: ", ";\n",
                    precision, 0, 15),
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
#undef LAYOUT_FIELD_IN

constexpr const char* bool_section = "boolean keys";

}  // namespace

namespace {

// A file that is no regular file, or that could not be read, is reported and not taken.
bool refused_as_unreadable(const platform::IniFile& ini, const std::string& path) {
    // Asked first because such a file has a message of its own; the general read error below is
    // for the other failures.
    if (refused_as_not_regular(ini, path)) return true;
    if (!ini.read_failed()) return false;
    print_message<messages::file_access>(ini.read_error(), "read", path.c_str());
    return true;
}

// The field's value from the file; one outside the field's range is reported and the default
// is kept. False when it was refused.
bool read_field(Layout& layout, const NumericField& f, const platform::IniFile& ini,
                const std::string& path) {
    static const Layout defaults;
    // The default is passed as the fallback, so a missing key gives a value that is in range and
    // reports nothing.
    const long long value = ini.get_int(f.section, f.key, f.get(defaults));
    // The range is checked on the full integer, before set narrows it. For the precision, 258 is
    // refused here; narrowed first, it would have become 2 and passed.
    if (f.low > f.high || (value >= f.low && value <= f.high)) {
        f.set(layout, value);
        return true;
    }
    // Shows the text as the file holds it, not the integer read from it. With a precision of 20
    // the message names 0 and 15 as limits and 2 as the default kept.
    print_error(EDOM,
                "Layout File:\n%s\nholds %s = %s.\nMust be an integer between %lld and %lld: "
                "the default %" PRIu32 " is kept",
                path.c_str(), f.key, ini.get_string(f.section, f.key, "").c_str(), f.low, f.high,
                f.get(defaults));
    f.set(layout, f.get(defaults));
    return false;
}

}  // namespace

// A refused file returns before any field is set, and then `lossy` is not written either; it has a
// meaning only when the result is true.
bool read_layout(Layout& layout, const std::string& path, bool* lossy) {
    const platform::IniFile ini = platform::IniFile::load(path);
    // The size test comes first and the || stops at the first refusal, so a file is reported once.
    if (refused_as_too_large(ini, path) || refused_as_unreadable(ini, path)) return false;
    bool whole = true;
    // The loop goes on after a refused field: the remaining fields still load, and each bad value
    // gets its own message.
    for (const NumericField& f : numeric_fields)
        if (!read_field(layout, f, ini, path)) whole = false;
    for (int i = 0; i < bool_setting_count; ++i) {
        // The key is derived from the display name, here and in write_layout alike, so changing a
        // display name can change the key looked up in saved files.
        const long long value =
            ini.get_int(bool_section, key_name(BOOL_SETTING_NAMES[i]), BOOL_SETTING_DEFAULTS[i]);
        // Only the low 8 bits decide: 1 or 2 turns the setting on, 0 or 256 turns it off.
        layout.set(static_cast<BoolSetting>(i), static_cast<std::uint8_t>(value) != 0);
    }
    if (lossy) *lossy = !whole;
    return true;
}

// Recognises the refusal by the EFBIG code the load left in `ini`, and tells the user the size
// limit.
bool refused_as_too_large(const platform::IniFile& ini, const std::string& path) {
    if (ini.read_error() != EFBIG) return false;
    print_message<messages::file_too_large>(path.c_str(),
                                            std::to_string(platform::max_ini_file_size).c_str());
    return true;
}

bool refused_as_not_regular(const platform::IniFile& ini, const std::string& path) {
    const auto kind = ini.refused_kind();
    // Each call on a refused file prints the report again, so a caller that must not repeat it has
    // to remember that it was told.
    if (kind) report_not_regular(path, *kind);
    return kind.has_value();
}

// Sets the keys in the file's present content, loaded first, instead of starting from an empty
// one. It prints nothing itself.
bool write_layout(const Layout& layout, const std::string& path) {
    platform::IniFile ini = platform::IniFile::load(path);
    if (ini.read_failed()) {  // never replace a file that could not be read
        // Passes the cause of the failed read on through errno, where a caller can find it after
        // the false result.
        errno = ini.read_error();
        return false;
    }
    for (const NumericField& f : numeric_fields)
        ini.set(f.section, f.key, std::to_string(f.get(layout)));
    // "1" and "0" match the nonzero test in read_layout, so a saved setting reads back the same.
    for (int i = 0; i < bool_setting_count; ++i)
        ini.set(bool_section, key_name(BOOL_SETTING_NAMES[i]),
                layout.is_on(static_cast<BoolSetting>(i)) ? "1" : "0");
    return ini.save_changes(path);
}

void show_layout(const Layout& layout) {
    print_colored(ColorRole::System, "\nCurrent Settings Layout:\n\n");
    print_plain("%s", SEPARATOR_LINE);
    // Labels and endings bring their own punctuation and line breaks, so the format adds none.
    // PRIu32 fits every row because the getters widen to 32 bits.
    for (const NumericField& f : numeric_fields)
        print_system("%s%" PRIu32 "%s", f.label, f.get(layout), f.end);
    print_colored(ColorRole::User, "\n*** Boolean Settings ***\n\n");
    print_plain("%s", SEPARATOR_LINE);
    for (int i = 0; i < bool_setting_count; ++i)
        print_system("- %s: %s;\n", BOOL_SETTING_NAMES[i],
                     layout.is_on(static_cast<BoolSetting>(i)) ? "Enabled" : "Disabled");
    print_plain("%s", SEPARATOR_LINE);
}
