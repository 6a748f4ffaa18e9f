// expr/current_varlist.h — the seam through which the engine reaches the current varlist
// item. Start-up registers the items folder's hooks; while they are empty no varlist is
// loaded, so expressions have no variable list and a name needing a variable fails with 19.
#pragma once
#include "expr/value_list.h"

struct VarlistHooks {
    int (*loaded_count)() = nullptr;         // number of loaded Varlist items
    int (*current_position)() = nullptr;     // position of the current one
    ValueList* (*variables)() = nullptr;     // its variable list
    double* (*ans_slot)() = nullptr;         // the address of its ANS variable, or none
    void (*show)(int position) = nullptr;    // the console listing (varlist_write to stdout)
    bool (*save)(int position) = nullptr;    // the automatic save of that Varlist item
};
VarlistHooks& varlist_hooks();

// Through the hooks; each answers "none" while its hook is empty.
int loaded_varlist_count();
int current_varlist_position();
ValueList* current_variables();  // null when no varlist is loaded
double* current_ans_slot();
void show_current_varlist();
bool save_current_varlist();

// A list of its own holding the current varlist's variables (empty when none is loaded), for
// evaluations that read the variables but must leave them as they are; null when memory runs
// out.
ValueListPtr copy_of_current_variables();
