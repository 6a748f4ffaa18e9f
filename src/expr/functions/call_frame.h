// expr/functions/call_frame.h — what an internal function's implementation receives: its
// unevaluated arguments, which it evaluates through the evaluator, and where its result goes.
#pragma once

#include "expr/evaluator.h"
#include "expr/expression.h"

// What a call hands to its implementation: the unevaluated value arguments, the reference
// addresses in the order written, and the location of the result.
struct CallFrame {
    Expression* expr;
    const ExprNode* args;
    int arg_count;
    double* const* refs;
    int ref_count;
    double* result;

    // Value argument i into `value` (convention: each argument once, in position order).
    EngineError arg(int i, double& value) const {
        value = 0.0;
        return evaluate_node(expr, args, i, &value);
    }
    // Value argument i straight into the result location.
    EngineError arg_into_result(int i) const { return evaluate_node(expr, args, i, result); }
    // Value arguments 0, 1, … into the given doubles, in order; the first failure ends it.
    template <class... Values>
    EngineError take(Values&... values) const {
        EngineError code = EngineError::Ok;
        int i = 0;
        ((code = failed(code) ? code : arg(i++, values)), ...);
        return code;
    }
    EngineError store(double value) const {
        *result = value;
        return EngineError::Ok;
    }
};
