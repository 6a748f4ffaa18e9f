// expr/functions/functions_equations.cpp — second-degree equations and complex sums and
// products, their results written to two referenced variables. An error in any argument ends
// the call with its code and stores nothing.
#include "numlib/equation_routines.h"
#include "expr/functions/internal_function_impls.h"

namespace {

// The first `count` arguments into `values`, in order; the first failure ends it.
EngineError take_operands(const CallFrame& f, double* values, int count) {
    for (int i = 0; i < count; ++i)
        if (auto code = f.arg(i, values[i]); failed(code)) return code;
    return EngineError::Ok;
}

// (a + bi) ∘ (c + di); the real part goes to the first reference, the imaginary part to the
// second, and the value is read back from it.
template <class Routine>
EngineError complex_operation(const CallFrame& f, Routine routine) {
    double v[4] = {};
    if (auto code = take_operands(f, v, 4); failed(code)) return code;
    const ComplexParts parts = routine({v[0], v[1]}, {v[2], v[3]});
    *f.refs[0] = parts.re;
    *f.refs[1] = parts.im;
    return f.store(*f.refs[1]);
}

}  // namespace

// sgeqs(a, b, c, &r1, &r2): complex roots (the routine says so) store nothing.
EngineError fn_sgeqs(const CallFrame& f) {
    double v[3] = {};
    if (auto code = take_operands(f, v, 3); failed(code)) return code;
    QuadraticRoots roots;
    if (!solve_quadratic(v[0], v[1], v[2], roots)) return EngineError::Ok;
    *f.refs[0] = roots.first;
    *f.refs[1] = roots.second;
    return f.store(roots.first);
}

EngineError fn_csum(const CallFrame& f) { return complex_operation(f, complex_sum); }
EngineError fn_cprod(const CallFrame& f) { return complex_operation(f, complex_product); }
