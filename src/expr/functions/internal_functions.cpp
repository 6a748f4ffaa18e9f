// expr/functions/internal_functions.cpp — calling and registering the rows of the internal function
// table, and the interrupt check of the long number-library calls.
#include "expr/functions/internal_functions.h"

#include "expr/functions/argument_values.h"
#include "platform/interrupt.h"
#include "platform/stop_request.h"

// An implementation gets the frame with its arguments unevaluated, which lets fn_if skip a branch
// and fn_for repeat its body. A pure computation runs only after all its values have been
// evaluated without failure.
EngineError call_internal_function(int id, const CallFrame& frame) {
    const InternalFunction* row = internal_function_row(id);
    if (!row) return EngineError::Malformed;
    if (row->impl) return row->impl(frame);
    ArgumentValues values;
    if (auto code = values.evaluate(frame, 0, static_cast<std::size_t>(frame.arg_count)); failed(code))
        return code;
    return compute_pure(*row, values.data(), frame.arg_count, frame.result);
}

EngineError register_internal_functions(FunctionTable* table) {
    if (!table) return EngineError::NullArgument;
    // The rows' names differ from one another, so each is looked for among the older entries only.
    const FunctionEntry* before = table->first;
    for (const InternalFunction& row : internal_functions()) {
        const EngineError code = add_distinct_internal_function(table, before, row.name, row.id, row.min_args,
                                                                row.max_args, row.min_refs, row.max_refs);
        if (failed(code)) return code;
    }
    return EngineError::Ok;
}

bool take_pending_interrupt() {
    if (!platform::stop_requested()) return false;
    platform::clear_interrupt();
    return true;
}
