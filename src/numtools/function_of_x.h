// numtools/function_of_x.h — an expression in x evaluated again and again over a scratch copy
// of the current varlist's variables: assignments in the text and x itself never reach the
// user's variables. Ctrl+C (or a signal that ends the program) stops an evaluation through
// the breaker.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "expr/engine_error.h"

class FunctionOfX {
public:
    FunctionOfX();
    ~FunctionOfX();
    FunctionOfX(const FunctionOfX&) = delete;
    FunctionOfX& operator=(const FunctionOfX&) = delete;

    // False after the engine's creation or parse error has been printed.
    bool parse(const std::string& text);

    // The value at x (the last statement's). Interrupted when Ctrl+C stopped it.
    EngineError value(double x, double& y);

    // After value() failed with MathDomainError, what the math routine met, told apart by
    // evaluating x again with the floating-point flags cleared: a result too small for a
    // double (the tail of exp(-(x^2))), one too large, or an argument outside its domain.
    enum class MathFailure : std::uint8_t { Underflow, Overflow, Domain };
    MathFailure math_failure(double x);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Prints "Eval Error: N." for an engine error, and for an interruption what report_stop
// prints. For the tools' loops that end on either.
void report_evaluation_end(EngineError code, const char* stopped_message);
