// settings/layout_tables.cpp — the 23 on/off settings in bit order. A new setting goes at the
// end: bit numbers are stored in layout files.
#include "settings/layout_tables.h"

#include "settings/layout.h"

// Two parallel tables give each on/off setting its display name and its default, matched by index
// alone; the build stops if their shared size differs from the layout's own count of settings.
static_assert(bool_setting_table_size == bool_setting_count);

const char* const BOOL_SETTING_NAMES[bool_setting_table_size] = {
    "Show Programs Descriptions",
    "Set Item as Current at Creation",
    "Items Selection By Path",
    "Lists Items Autosaving",
    "System Log Security Check",
    "System INPUT Parser",
    "Base Calculator Parser",
    "Advanced Calculator Parser",
    "Matrixes Items Inserting Parser",
    "Reset Consts List and Functions List",
    "Save last Results",
    "Show Varlist after Operations",
    "Show Average Time after Operations",
    "Show Average Time after Programs Executions",
    "Show Date and Time in Textline",
    "Domains Checks",
    "Matrixes Chars Insert",
    "Matrixes Automatic Inserting",
    "Lazy Execution",
    "Inverse Operations",
    "IO Automatic Deactivator",
    "Degrees Entering on Trigonometric Operations",
    "Request Programs Repetitions",
};

// Entry i belongs to name i: index 5 holds 1, so "System INPUT Parser" is on by default. A missing
// last value would still compile and read as false.
const bool BOOL_SETTING_DEFAULTS[bool_setting_table_size] = {
    0, 1, 0, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1,
};
