// numtools/solve_program.cpp — `solve EXPR A [B]`: a root of EXPR = 0 in x, in the bracket
// [A, B] or in one found around A.
#include <limits>
#include <string>
#include <vector>

#include "numtools/bracket_root.h"
#include "numtools/function_of_x.h"
#include "numtools/numtools_programs.h"
#include "numtools/tool_output.h"
#include "numtools/tool_words.h"
#include "platform/interrupt.h"
#include "settings/layout.h"
#include "shell/output.h"

void solve_program(const ProgramCall& call) {
    const std::vector<std::string> words(call.args.begin(), call.args.end());
    double a = 0, b = 0;
    if (words.size() < 2 || words.size() > 3 || !finite_word(words[1], a) ||
        (words.size() == 3 && !finite_word(words[2], b))) {
        report_usage_error(call.entry);
        return;
    }
    FunctionOfX f;
    if (!f.parse(words[0])) return;

    EngineError failure = EngineError::Ok;
    // A division by zero is an infinite value (a pole's), a math routine's failure a point
    // where EXPR has no value; any other error ends the search.
    const RootFunction function = [&](double x, double& y) {
        failure = f.value(x, y);
        if (failure == EngineError::DivisionByZero) y = std::numeric_limits<double>::infinity();
        else if (failure == EngineError::MathDomainError) y = std::numeric_limits<double>::quiet_NaN();
        else return !failed(failure);
        return true;
    };
    platform::install_interrupt_handler();
    const RootResult r = words.size() == 3 ? find_root(function, a, b) : find_root_near(function, a);
    const std::string at = point_text(r.x);
    switch (r.end) {
    case RootEnd::Root:
        print_colored(ColorRole::User, "\nRoot is: %.*f.\n\n", static_cast<int>(current_layout().precision), r.x);
        keep_in_ans(r.x);
        break;
    case RootEnd::Pole:
        print_error(EDOM, "EXPR changes sign at a pole near x = %s, not at a root", at.c_str());
        break;
    case RootEnd::NotANumber:
        print_error(EDOM, "EXPR has no value at x = %s", at.c_str());
        break;
    case RootEnd::NoSignChange:
        if (words.size() == 3)
            print_error(EDOM, "EXPR does not change sign between %s and %s", point_text(a).c_str(),
                        point_text(b).c_str());
        else
            print_error(EDOM, "No change of sign of EXPR found around %s", point_text(a).c_str());
        break;
    case RootEnd::Stopped:
        report_evaluation_end(failure, "\nRoot search stopped.\n\n");
        break;
    }
}
