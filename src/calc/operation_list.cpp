// calc/operation_list.cpp — the operations list screen.
#include "calc/operation_list.h"

#include "calc/operation_table.h"
#include "shell/output.h"
#include "shell/shell_state.h"

// Prints one braced block per operation from the working table, so identifiers changed during the
// run appear as they now stand.
void list_operations() {
    print_colored(ColorRole::Credits, "\nTo use with expected INPUT format: a identifier b\n");
    print_colored(ColorRole::Credits, "Available Operations Lists:\n");
    print_plain("%s", SEPARATOR_LINE);
    print_stop_hint();
    print_plain("%s", SEPARATOR_LINE);
    for (const Operation& op : operation_table()) {
        print_plain("{\n\t- %s:", op.name);
        for (const auto& identifier : op.identifiers) {
            if (identifier[0] == '\0') break;
            print_plain("\n\t\ta %s %c %s\n", identifier, op.uses_b() ? 'b' : '0', op.description);
        }
        print_plain("}\n");
        // The stop request is checked after the closing brace, so stopping never leaves a block
        // half printed.
        if (check_stop_request()) return;
    }
}
