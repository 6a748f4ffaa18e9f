// expr/current_varlist.cpp — the current varlist as the engine sees it, through the hooks.
#include "expr/current_varlist.h"

#include "shell/output.h"

namespace {
// Forwards each engine request for the current varlist to a registered hook, and answers 0, -1,
// null or false, or does nothing, while that hook is empty.
VarlistHooks hooks;
}

VarlistHooks& varlist_hooks() { return hooks; }

int loaded_varlist_count() { return hooks.loaded_count ? hooks.loaded_count() : 0; }
int current_varlist_position() { return hooks.current_position ? hooks.current_position() : -1; }

ValueList* current_variables() {
    // The count is asked first, so the variables hook runs only when a varlist is loaded.
    return loaded_varlist_count() > 0 && hooks.variables ? hooks.variables() : nullptr;
}

double* current_ans_slot() {
    return loaded_varlist_count() > 0 && hooks.ans_slot ? hooks.ans_slot() : nullptr;
}

void show_current_varlist() {
    if (hooks.show && !quiet_output()) hooks.show(current_varlist_position());
}

bool save_current_varlist() { return hooks.save && hooks.save(current_varlist_position()); }
