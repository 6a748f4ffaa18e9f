// numtools/roots_program.cpp — `roots C0,C1,…,Cn`: every complex root of
// C0·xⁿ + C1·xⁿ⁻¹ + … + Cn, one a line.
#include <string>
#include <vector>

#include "numtools/numtools_programs.h"
#include "numtools/polynomial_roots.h"
#include "numtools/tool_output.h"
#include "numtools/tool_words.h"
#include "platform/interrupt.h"
#include "platform/stop_request.h"
#include "shell/output.h"

// Joins the argument words into one list, splits it at the commas and reads each part as a finite
// coefficient, highest power first. The coefficients go to polynomial_roots with a callback that
// answers false once a stop is requested. How that ends decides between an error message, the stop
// report and the roots in sorted order.
void roots_program(const ProgramCall& call) {
    // Words split by blanks after the commas ("1, 2, 3") are one list.
    std::string list;
    for (const char* word : call.args) list += (list.empty() ? "" : " ") + std::string(word);
    std::vector<double> coefficients;
    for (const std::string& part : split_top_level_commas(list)) {
        double c = 0;
        // An empty part, as in "1,,3", is a usage error. Without arguments the list splits into a
        // single empty part, so that case ends here too.
        if (part.find_first_not_of(' ') == std::string::npos || !finite_word(part, c)) {
            report_usage_error(call.entry);
            return;
        }
        coefficients.push_back(c);
    }
    platform::install_interrupt_handler();
    const PolynomialRoots r = polynomial_roots(coefficients, [] { return !platform::stop_requested(); });
    switch (r.end) {
    case RootsEnd::AllZero:
        print_error(EDOM, "Every coefficient is zero: the polynomial has no degree");
        return;
    case RootsEnd::NoConvergence:
        print_error(EDOM, "The roots have not converged");
        return;
    case RootsEnd::Stopped:
        report_stop("\nRoots calculation stopped.\n\n");
        return;
    case RootsEnd::Done: break;
    }
    // Leading zeros are dropped, so "0,5" arrives here just as "5" does.
    if (r.roots.empty()) {
        print_system("\nA constant has no roots.\n\n");
        return;
    }
    print_complex_lines(r.roots, sorted_order(r.roots));
}
