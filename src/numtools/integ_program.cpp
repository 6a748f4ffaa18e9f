// numtools/integ_program.cpp — `integ EXPR A B [TOL]`: the definite integral of EXPR in x.
#include <cmath>
#include <string>
#include <vector>

#include "numtools/adaptive_quadrature.h"
#include "numtools/function_of_x.h"
#include "numtools/numtools_programs.h"
#include "numtools/tool_output.h"
#include "numtools/tool_words.h"
#include "platform/interrupt.h"
#include "settings/layout.h"
#include "shell/output.h"

namespace {

// Computes a definite integral from command words: the limits and an optional relative tolerance
// are read, the expression is parsed, and the integrator gets a callback that evaluates it at a
// point. When the callback refuses a point, it leaves the reason in local variables that the code
// after the integration turns into a message. A finite result is printed with its error estimate
// and passed on to ANS even if the tolerance was missed; a line saying why then comes first.
constexpr int subinterval_limit = 1000;

// Why the tolerance was not reached, for every end but convergence and a stop.
const char* shortfall(QuadratureEnd end) {
    switch (end) {
    // The number in this text repeats subinterval_limit, so the two have to change together.
    case QuadratureEnd::SubintervalLimit: return "within 1000 subintervals";
    case QuadratureEnd::Roundoff: return "because rounding errors prevent it";
    case QuadratureEnd::BadIntegrand: return "because EXPR behaves too badly at a point of the range";
    case QuadratureEnd::NoConvergence: return "because the extrapolation does not converge";
    case QuadratureEnd::Divergent: return "because the integral may diverge or converge too slowly";
    default: return "";
    }
}

}  // namespace

void integ_program(const ProgramCall& call) {
    const std::vector<std::string> words(call.args.begin(), call.args.end());
    QuadratureTolerance tolerance;
    tolerance.limit = subinterval_limit;
    double a = 0, b = 0;
    // The count is tested first, so the words exist when they are read. Only the two limits may be
    // infinite; a tolerance of 0 or below is a usage error, and the negated comparison would turn
    // away a NaN too.
    if (words.size() < 3 || words.size() > 4 || !limit_word(words[1], a) || !limit_word(words[2], b) ||
        (words.size() == 4 && (!finite_word(words[3], tolerance.relative) || !(tolerance.relative > 0)))) {
        report_usage_error(call.entry);
        return;
    }
    FunctionOfX f;
    if (!f.parse(words[0])) return;

    // The first value the integral cannot use: an engine error, or where EXPR is not finite.
    // An underflow is the value 0.
    EngineError failure = EngineError::Ok;
    // Holds a meaning only while failure is MathDomainError.
    FunctionOfX::MathFailure math = FunctionOfX::MathFailure::Domain;
    double bad_x = 0, bad_y = 0;
    const Integrand integrand = [&](double x, double& y) {
        const EngineError code = f.value(x, y);
        if (code == EngineError::MathDomainError) {
            // This evaluates x a second time, so it is done only after a math error; the answer
            // stays in math for the message below.
            math = f.math_failure(x);
            if (math == FunctionOfX::MathFailure::Underflow) {
                // At x = 40, exp(-(x^2)) is about 1e-695, far below the smallest double. Taking it
                // as 0 lets the integration go on through such a tail.
                y = 0;
                return true;
            }
        }
        if (!failed(code) && std::isfinite(y)) return true;
        // An infinite or NaN y without an engine error also ends here; bad_y then chooses between
        // the two wordings.
        failure = code;
        bad_x = x;
        bad_y = y;
        return false;
    };
    platform::install_interrupt_handler();
    const QuadratureResult r = integrate(integrand, a, b, tolerance);
    if (r.end == QuadratureEnd::Stopped) {
        const std::string at = point_text(bad_x);
        // Overflow is tested before the general domain case, because both carry MathDomainError
        // and the later branch would take either.
        if (failure == EngineError::Ok)
            print_error(EDOM, "EXPR is %s at x = %s", std::isnan(bad_y) ? "not a number" : "infinite", at.c_str());
        else if (failure == EngineError::DivisionByZero)
            print_error(EDOM, "EXPR is infinite at x = %s (division by zero)", at.c_str());
        else if (failure == EngineError::MathDomainError && math == FunctionOfX::MathFailure::Overflow)
            print_error(EDOM, "EXPR is infinite at x = %s (overflow)", at.c_str());
        else if (failure == EngineError::MathDomainError)
            print_error(EDOM, "EXPR has no value at x = %s (outside a function's domain)", at.c_str());
        else
            report_evaluation_end(failure, "\nIntegration stopped.\n\n");
        return;
    }
    if (!std::isfinite(r.value)) {  // every value of EXPR finite, their sum past the largest double
        print_error(ERANGE, "The integral is too large for a double (overflow)");
        return;
    }
    if (r.end != QuadratureEnd::Converged)
        print_system("\nThe tolerance was not reached %s.\n", shortfall(r.end));
    // An error estimate that overflowed bounds nothing: shown as infinite.
    const double error = std::isfinite(r.error) ? r.error : HUGE_VAL;
    print_colored(ColorRole::User, "\nIntegral is: %.*f.\nEstimated Error: %.2e.\n\n",
                  static_cast<int>(current_layout().precision), r.value, error);
    keep_in_ans(r.value);
}
