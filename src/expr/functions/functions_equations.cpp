// expr/functions/functions_equations.cpp — second-degree equations and complex sums and products, their
// results written to two referenced variables. An error in the first argument is not
// reported (the call stores nothing); errors in the others are. A stop request (20) always
// ends the evaluation.
#include "numlib/equation_routines.h"
#include "expr/functions/internal_function_impls.h"

namespace {

// The first `count` arguments into `values`; false in `go_on` when the first one failed.
EngineError take_operands(const CallFrame& f, double* values, int count, bool& go_on) {
    go_on = false;
    const EngineError first = f.arg(0, values[0]);
    if (first == EngineError::Interrupted) return first;
    if (failed(first)) return EngineError::Ok;
    for (int i = 1; i < count; ++i)
        if (auto code = f.arg(i, values[i]); failed(code)) return code;
    go_on = true;
    return EngineError::Ok;
}

// (a + bi) ∘ (c + di); the real part goes to
// the first reference, the imaginary part to the second, and the value is read back from it.
template <class Routine>
EngineError complex_operation(const CallFrame& f, Routine routine) {
    double v[4] = {};
    bool go_on = false;
    if (auto code = take_operands(f, v, 4, go_on); failed(code) || !go_on) return code;
    const ComplexParts parts = routine({v[0], v[1]}, {v[2], v[3]});
    *f.refs[0] = parts.re;
    *f.refs[1] = parts.im;
    return f.store(*f.refs[1]);
}

}  // namespace

// sgeqs(a, b, c, &r1, &r2): complex roots (the routine says so) store nothing.
EngineError fn_sgeqs(const CallFrame& f) {
    double v[3] = {};
    bool go_on = false;
    if (auto code = take_operands(f, v, 3, go_on); failed(code) || !go_on) return code;
    QuadraticRoots roots;
    if (!solve_quadratic(v[0], v[1], v[2], roots)) return EngineError::Ok;
    *f.refs[0] = roots.first;
    *f.refs[1] = roots.second;
    return f.store(roots.first);
}

EngineError fn_csum(const CallFrame& f) { return complex_operation(f, complex_sum); }
EngineError fn_cprod(const CallFrame& f) { return complex_operation(f, complex_product); }
