// precise/precise_program.cpp — the command's words, the proof and its report.
#include "precise/precise_program.h"

#include "expr/angles.h"
#include "expr/engine_error.h"
#include "expr/engine_error_phrases.h"
#include "expr/functions/internal_functions.h"
#include "expr/number_read.h"
#include "expr/program_expression.h"
#include "expr/tokenizer.h"
#include "platform/console.h"
#include "precise/digit_prover.h"
#include "shell/output.h"

namespace {

// "sqrt: " before a failure inside a function; nothing for an operator.
std::string where(int function) {
    // Id 0 marks a failure outside any function; an id without a table row gets an empty prefix
    // too, so the null row is not read.
    if (function == 0) return "";
    const InternalFunction* row = internal_function_row(function);
    return row ? std::string(row->name) + ": " : "";
}

// The code arrives as a plain int, the form in which the messages print it, and becomes the enum
// again only for the lookup.
std::string phrase(int code) { return std::string(engine_error_phrase(static_cast<EngineError>(code))); }

// What a proof that gave no digits says.
std::string failure_text(const Proof& proof) {
    // Both callers handle Digits and ZeroBound before coming here, so the default case is left to
    // engine errors, whose number is in proof.code.
    switch (proof.end) {
        case ProofEnd::NotProven:
            return format_text("%sthe digits could not be proven within %ld bits",
                               where(proof.function).c_str(), proof.bits);
        case ProofEnd::TooLarge:
            return where(proof.function) + "the exact value is too large to hold";
        case ProofEnd::Interrupted:
            return format_text("%s (Eval Error %d)", phrase(code_number(EngineError::Interrupted)).c_str(),
                               code_number(EngineError::Interrupted));
        default:
            return format_text("%s%s (Eval Error %d)", where(proof.function).c_str(),
                               phrase(proof.code).c_str(), proof.code);
    }
}

// One error line in the errors' colour: counted, and on standard error in quiet mode.
void print_failure(const std::string& text) {
    // The object is named so that it lives until the line is printed; an unnamed temporary would
    // be gone before the print.
    const ErrorMessage error;
    print_colored(ColorRole::Errors, "precise: %s\n", text.c_str());
}

bool read_digits(const ProgramCall& call, long& digits) {
    // The default is set first, so a call without a second word succeeds with it.
    digits = default_precise_digits;
    if (call.args.size() < 2) return true;
    double value = 0;
    if (!scratch_argument_number(call.args[1], value)) return false;
    // The range is tested while the number is still a double, because casting one that does not
    // fit a long is undefined.
    if (!whole_in_range(value, 1, static_cast<double>(max_precise_digits))) return false;
    digits = static_cast<long>(value);
    return true;
}

}  // namespace

void precise_program(const ProgramCall& call) {
    long digits = 0;
    // The order of the tests matters: read_digits runs only once there are one or two words.
    if (call.args.empty() || call.args.size() > 2 || !read_digits(call, digits)) {
        report_usage_error(call.entry);
        return;
    }
    const ProgramBuild build = build_exact_program(call.args[0]);
    if (!build.program) {
        // A missing program has three causes: no memory, a parse error with its span, or, when the
        // code is no failure, a refusal in words.
        if (build.code == EngineError::NoMemory) report_creation_error();
        else if (failed(build.code)) print_system_error("Parse Error (%d,%d).\n", build.error_start, build.error_end);
        else print_failure(build.refusal);
        return;
    }
    const Proof proof = prove_digits(*build.program, digits, engine_angles::degree_mode());
    platform::stop_if_terminating();  // a proof cut by a signal has nothing to show
    if (proof.end == ProofEnd::Digits || proof.end == ProofEnd::ZeroBound)
        write_colored(ColorRole::User, "\nPrecise Result is: " + proof.text + "\n\n");  // any length
    else if (proof.end == ProofEnd::Interrupted)
        report_eval_error(EngineError::Interrupted);
    else
        print_failure(failure_text(proof));
}

PreciseAnswer PreciseSession::answer(const std::string& expression) {
    // Refusals and parse errors are found in the expression alone, so their places are its own.
    const ProgramBuild alone = build_exact_program(expression);
    // Had the joined text been parsed first, an error's span would count the earlier statements as
    // well.
    if (!alone.program) {
        if (!failed(alone.code)) return {false, alone.refusal};
        return {false, format_text("%s (Parse Error %d,%d)", phrase(code_number(alone.code)).c_str(),
                                   alone.error_start, alone.error_end)};
    }
    // The closing semicolon lets the next expression follow on. After "a=2" is answered, "a*3" is
    // evaluated as "a=2;", a line break and "a*3;", and the value is the last statement's, 6.
    std::string statement = expression;
    append_final_semicolon(statement);
    const ProgramBuild joined = earlier_.empty() ? alone : build_exact_program(earlier_ + statement);
    if (!joined.program) return {false, joined.refusal};
    const Proof proof = prove_digits(*joined.program, digits_, engine_angles::degree_mode());
    if (proof.end != ProofEnd::Digits && proof.end != ProofEnd::ZeroBound) return {false, failure_text(proof)};
    // The text is kept only after a proof succeeded, so a failed expression adds nothing to what
    // later ones see.
    earlier_ += statement + "\n";
    return {true, proof.text};
}
