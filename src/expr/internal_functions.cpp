// expr/internal_functions.cpp — registering the rows of the internal function table, and the
// interrupt check of the long number-library calls.
#include "expr/internal_functions.h"

#include "platform/interrupt.h"

EngineError register_internal_functions(FunctionTable* table) {
    if (!table) return EngineError::NullArgument;
    for (const InternalFunction& row : internal_functions()) {
        const EngineError code = add_internal_function(table, row.name, row.id, row.min_args,
                                                       row.max_args, row.min_refs, row.max_refs);
        if (failed(code)) return code;
    }
    return EngineError::Ok;
}

bool take_pending_interrupt() {
    if (!platform::interrupt_pending()) return false;
    platform::clear_interrupt();
    return true;
}
