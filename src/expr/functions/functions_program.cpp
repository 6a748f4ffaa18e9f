// expr/functions/functions_program.cpp — program control and the settings functions: exit, the end of
// scripting mode, the version, and reading or setting five tuning values.
#include <cstdint>

#include "expr/functions/internal_function_impls.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

// Without an argument the value is the setting. With one, the argument is evaluated into the
// result (the value of the call) and, when it lies in lo … hi, its truncation is stored. A
// failing argument ends the call with its code: the setting stays as it was and the result
// location gets back its earlier value, so nothing is stored.
template <class Field>
EngineError setting(const CallFrame& f, Field& field, int lo, int hi, bool in_layout = true) {
    if (f.arg_count == 0) return f.store(static_cast<double>(field));
    const double before = *f.result;
    if (const EngineError code = f.arg_into_result(0); failed(code)) {
        *f.result = before;
        return code;
    }
    const double v = *f.result;
    if (v >= lo && v <= hi) {
        field = static_cast<Field>(static_cast<int>(v));
        if (in_layout) mark_layout_changed();
    }
    return EngineError::Ok;
}

}  // namespace

// The status must be a 32-bit integer, as for the exit command: NaN or a value outside the
// range ends with 23 and the program goes on.
EngineError fn_exit(const CallFrame& f) {
    if (auto code = f.arg_into_result(0); failed(code)) return code;
    const double v = *f.result;
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) return EngineError::MathDomainError;
    exit_program(static_cast<int>(v));
}

EngineError fn_tvsc_exit(const CallFrame&) {
    set_scripting(false);
    print_colored(ColorRole::User, "\nE' stata correttamente disabilitata la Modalita' di Scripting.\n\n");
    return EngineError::Ok;
}

double pure_vers(double*, int) noexcept { return 5.0; }

EngineError fn_prec(const CallFrame& f) { return setting(f, current_layout().precision, 0, 15); }
EngineError fn_sfact(const CallFrame& f) { return setting(f, current_layout().stabilizer_factor, 1, 25); }
EngineError fn_rseed(const CallFrame& f) { return setting(f, random_seed_word, 1, 32767, false); }
EngineError fn_mmi_fibo(const CallFrame& f) { return setting(f, current_layout().max_fibonacci_index, 5, 25); }
EngineError fn_mmi_fact(const CallFrame& f) { return setting(f, current_layout().max_factorial_index, 5, 40); }
