// expr/engine_lists.h — the program's function table and constant list, shared by every
// expression and rebuilt as a whole by init_engine_lists.
#pragma once
#include "expr/function_table.h"
#include "expr/value_list.h"

extern FunctionTable* program_functions;  // none before the first init_engine_lists
extern ValueList* program_constants;

// Releases the old lists and builds both again; a failure prints its message and
// "Error: %d\n" and leaves program_functions as none.
void init_engine_lists();
void free_engine_lists();
