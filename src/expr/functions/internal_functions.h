// expr/functions/internal_functions.h — how the internal functions are registered and called: one row
// per function (id, name, argument bounds, implementation) in internal_function_tables.cpp,
// and the conventions every implementation shares (the call frame, the errno bracket).
#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>

#include "expr/expression.h"
#include "expr/functions/call_frame.h"

inline constexpr int internal_function_max_id = 127;
inline constexpr int internal_function_count = 127;
// The control functions, which flat segments run with jumps.
inline constexpr int if_function_id = 113;
inline constexpr int select_function_id = 114;
inline constexpr int for_function_id = 126;
inline constexpr int many_function_id = 127;

using InternalImpl = EngineError (*)(const CallFrame& frame);

// The value of a pure function — one whose value arguments are all evaluated, in order, once
// each, and whose only effect is its value — from those values. The array is the caller's
// copy (the median sorts it). It never throws: machine code made from segments calls it.
using PureCompute = double (*)(double* args, int count) noexcept;

// below(), above() and equal(), which flat segments run as operators rather than calls.
enum class Comparison : std::uint8_t { None, Below, Above, Equal };

// A row has either an implementation, which evaluates its own arguments, or a pure
// computation, which the evaluator calls with the argument values (and which flat segments
// can run inline). A checked pure computation runs in the errno bracket.
struct InternalFunction {
    int id;
    const char* name;
    int min_args, max_args;  // -1: no bound
    int min_refs = 0, max_refs = 0;
    InternalImpl impl = nullptr;
    PureCompute pure = nullptr;
    bool checked = false;
    Comparison comparison = Comparison::None;
};

// A pure row of one argument whose value is one routine's of that argument: native code
// calls the routine with the argument in a register. A row that takes an angle converts
// degrees first in degree mode, so the routine stands for it only when that mode is off.
struct UnaryRoutine {
    PureCompute pure;
    double (*routine)(double) noexcept;
    bool takes_angle;
};
// The routine of a pure computation, or none.
const UnaryRoutine* unary_routine(PureCompute pure);

// The rows, in increasing id order.
std::span<const InternalFunction> internal_functions();
// The row of an id, or none.
const InternalFunction* internal_function_row(int id);

// Ids 1..127 with a row; anything else is Malformed.
EngineError call_internal_function(int id, const CallFrame& frame);

// add_internal_function for every row in id order (so a fresh table lists the highest id
// first); the first failing add ends it with its code.
EngineError register_internal_functions(FunctionTable* table);

// Long number-library routines stop early while a stop is requested (Ctrl+C, or SIGTERM and
// SIGHUP) and leave it set: true when that happened, and the Ctrl+C cleared, the stop being
// honoured (a terminating signal's request stays, for the evaluation's end).
bool take_pending_interrupt();

// randomize's call counter back to 0 (tests and the fuzz harness compare runs).
void reset_random_functions_for_tests();

// The math bracket: errno cleared, the routine run and its value stored, then a set errno
// gives MathDomainError with the value already stored.
template <class Compute>
EngineError store_checked(double* result, Compute compute) {
    errno = 0;
    *result = compute();
    return errno != 0 ? EngineError::MathDomainError : EngineError::Ok;
}

// A pure row's computation over argument values, its value stored through `out`.
inline EngineError compute_pure(const InternalFunction& row, double* args, int count, double* out) {
    if (!row.checked) {
        *out = row.pure(args, count);
        return EngineError::Ok;
    }
    return store_checked(out, [&] { return row.pure(args, count); });
}
