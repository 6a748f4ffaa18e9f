// expr/current_varlist.cpp — the current varlist as the engine sees it, through the hooks.
#include "expr/current_varlist.h"

#include "shell/output.h"

namespace {
// Forwards each question about the current varlist to a registered function pointer, and answers
// 0, -1, null or false while that pointer is empty. The variable list and ANS slot are asked for
// only after the loaded count proves positive.
VarlistHooks hooks;
}

VarlistHooks& varlist_hooks() { return hooks; }

int loaded_varlist_count() { return hooks.loaded_count ? hooks.loaded_count() : 0; }
int current_varlist_position() { return hooks.current_position ? hooks.current_position() : -1; }

ValueList* current_variables() {
    return loaded_varlist_count() > 0 && hooks.variables ? hooks.variables() : nullptr;
}

double* current_ans_slot() {
    return loaded_varlist_count() > 0 && hooks.ans_slot ? hooks.ans_slot() : nullptr;
}

void show_current_varlist() {
    if (hooks.show && !quiet_output()) hooks.show(current_varlist_position());
}

bool save_current_varlist() { return hooks.save && hooks.save(current_varlist_position()); }

ValueListPtr copy_of_current_variables() {
    ValueList* list = nullptr;
    if (failed(create_value_list(&list))) return nullptr;
    // Owned from here on, so a failed add_value below frees the partial copy on return.
    ValueListPtr copy(list);
    if (ValueList* user = current_variables()) {
        const char* name = nullptr;
        double value = 0;
        // Passing null starts the iteration; passing the last entry back fetches the next one.
        for (const ValueEntry* e = next_value_entry(user, &name, &value, nullptr, nullptr); e;
             e = next_value_entry(user, &name, &value, nullptr, e))
            if (failed(add_value(list, name, value))) return nullptr;
    }
    return copy;
}
