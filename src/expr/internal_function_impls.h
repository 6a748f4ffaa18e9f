// expr/internal_function_impls.h — the implementations the rows of internal_function_tables.cpp
// point at, grouped by the file that defines them.
#pragma once
#include "expr/internal_functions.h"

// functions_math.cpp
EngineError fn_abs(const CallFrame& f);
EngineError fn_min(const CallFrame& f);
EngineError fn_max(const CallFrame& f);
EngineError fn_pow(const CallFrame& f);
EngineError fn_sqrt(const CallFrame& f);

// functions_trigonometry.cpp
EngineError fn_sin(const CallFrame& f);
EngineError fn_sinh(const CallFrame& f);
EngineError fn_asin(const CallFrame& f);
EngineError fn_asinh(const CallFrame& f);

// functions_random.cpp
EngineError fn_rand(const CallFrame& f);

// functions_control.cpp
EngineError fn_if(const CallFrame& f);
EngineError fn_equal(const CallFrame& f);
EngineError fn_above(const CallFrame& f);
EngineError fn_below(const CallFrame& f);
EngineError fn_for(const CallFrame& f);
EngineError fn_many(const CallFrame& f);
