// precise/digit_prover.h — the working precision doubled until the value's digits are proven:
// the evaluation runs on a thread of its own, so that Ctrl+C and the termination signals are
// answered at once even while one long MPFR operation runs.
#pragma once
#include <string>

#include "precise/exact_program.h"

inline constexpr long default_precise_digits = 50;
inline constexpr long max_precise_digits = 100000;
// Past this working precision the digits are given up as not provable: MPFR's slowest
// functions take seconds a call there, and each doubling costs as much as all before it.
inline constexpr long max_working_bits = 1L << 22;

enum class ProofEnd {
    Digits,        // `text` holds the proven digits
    ZeroBound,     // the value could not be told from 0: `text` is "|value| < 1e-N"
    NotProven,     // the precision limit was reached
    Failed,        // an error the expression itself holds: `code`, `function`
    TooLarge,      // an exact whole number too long to hold: `function`
    Interrupted,   // Ctrl+C or a termination signal
};

struct Proof {
    ProofEnd end = ProofEnd::Failed;
    std::string text;
    int code = 0;      // the engine's error code for Failed
    int function = 0;  // the internal function where it failed, 0 for an operator
    long bits = 0;     // the last working precision
};

// Proves `digits` significant digits of the program's value, in degrees when `degrees`.
Proof prove_digits(const ExactProgram& program, long digits, bool degrees);
