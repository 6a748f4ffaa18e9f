// precise/precise_program.cpp — the command's words, the proof and its report.
#include "precise/precise_program.h"

#include <string>

#include "expr/angles.h"
#include "expr/engine_error.h"
#include "expr/engine_error_phrases.h"
#include "expr/functions/internal_functions.h"
#include "expr/number_read.h"
#include "expr/program_expression.h"
#include "precise/digit_prover.h"
#include "shell/output.h"

namespace {

std::string where(int function) {
    if (function == 0) return "";
    const InternalFunction* row = internal_function_row(function);
    return row ? std::string(row->name) + ": " : "";
}

bool read_digits(const ProgramCall& call, long& digits) {
    digits = default_precise_digits;
    if (call.args.size() < 2) return true;
    double value = 0;
    if (!argument_number(call.args[1], value)) return false;
    if (!whole_in_range(value, 1, static_cast<double>(max_precise_digits))) return false;
    digits = static_cast<long>(value);
    return true;
}

}  // namespace

void precise_program(const ProgramCall& call) {
    long digits = 0;
    if (call.args.empty() || call.args.size() > 2 || !read_digits(call, digits)) {
        print_usage(call.entry);
        return;
    }
    const ProgramBuild build = build_exact_program(call.args[0]);
    if (!build.program) {
        if (!build.refusal.empty()) print_colored_error(ColorRole::Errors, "%s\n", build.refusal.c_str());
        return;
    }
    const Proof proof = prove_digits(*build.program, digits, engine_angles::degree_mode());
    switch (proof.end) {
        case ProofEnd::Digits:
        case ProofEnd::ZeroBound:
            print_colored(ColorRole::User, "\nPrecise Result is: %s\n\n", proof.text.c_str());
            return;
        case ProofEnd::NotProven:
            print_colored_error(ColorRole::Errors,
                                "precise: %sthe digits could not be proven within %ld bits\n",
                                where(proof.function).c_str(), proof.bits);
            return;
        case ProofEnd::Failed:
            print_colored_error(ColorRole::Errors, "precise: %s%s (Eval Error %d)\n",
                                where(proof.function).c_str(),
                                std::string(engine_error_phrase(static_cast<EngineError>(proof.code))).c_str(),
                                proof.code);
            return;
        case ProofEnd::TooLarge:
            print_colored_error(ColorRole::Errors, "precise: %sthe exact value is too large to hold\n",
                                where(proof.function).c_str());
            return;
        case ProofEnd::Interrupted:
            report_eval_error(EngineError::Interrupted);
            return;
    }
}
