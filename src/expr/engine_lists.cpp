// expr/engine_lists.cpp — building the program's function table and constant list.
#include "expr/engine_lists.h"

#include "expr/functions/internal_constants.h"
#include "expr/functions/internal_functions.h"
#include "shell/output.h"

// Builds the function table and the constant list that expressions borrow, functions first, and
// releases them together. A rebuild frees the old lists, so pointers taken from them before
// init_engine_lists must not be used afterwards.
FunctionTable* program_functions = nullptr;
ValueList* program_constants = nullptr;

namespace {

EngineError build_lists() {
    if (auto code = create_function_table(&program_functions); failed(code)) {
        print_system("Func List Creation Error\n");
        return code;
    }
    if (auto code = register_internal_functions(program_functions); failed(code)) {
        print_system("Error initializing internal functions\n");
        return code;
    }
    if (auto code = create_value_list(&program_constants); failed(code)) {
        print_system("Const List Creation Error\n");
        return code;
    }
    if (auto code = register_internal_constants(program_constants); failed(code)) {
        print_system("Error initializing internal constants\n");
        return code;
    }
    return EngineError::Ok;
}

}  // namespace

void init_engine_lists() {
    free_engine_lists();
    if (auto code = build_lists(); failed(code)) {
        // The table may exist but be only partly filled, so it is dropped whole; program_constants
        // stays as it is until the next free_engine_lists.
        free_function_table(program_functions);
        program_functions = nullptr;
        print_system("Error: %d\n", code_number(code));
    }
}

void free_engine_lists() {
    free_value_list(program_constants);
    // Nulling each pointer after its release lets a second call find nothing to free.
    program_constants = nullptr;
    free_function_table(program_functions);
    program_functions = nullptr;
}
