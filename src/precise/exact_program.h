// precise/exact_program.h — an expression as the exact evaluator reads it: the engine's parse
// tree copied into nodes of its own, each number as the fraction its decimals write, each
// constant with its meaning and each variable with its starting value, so that nothing points
// into the engine's lists any more and the copy can be evaluated on another thread.
#pragma once
#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "expr/engine_error.h"

enum class ExactOp : std::uint8_t {
    List, Add, Subtract, Multiply, Divide, Power, Negate, Decimal, Variable, Assign, Call,
    Constant,
};

// The constants with a mathematical definition, computed at the working precision.
enum class MathConstant : std::uint8_t {
    E, Log2E, Log10E, Ln2, Ln10, Pi, PiHalf, PiQuarter, OneOverPi, TwoOverPi, OneOverSqrtPi,
    TwoOverSqrtPi, Sqrt2, OneOverSqrt2,
};

struct ExactNode {
    ExactOp op = ExactOp::List;
    int function = 0;            // Call: the internal function's id
    int slot = -1;               // Variable, Assign: index into ExactProgram::start_values
    MathConstant constant = MathConstant::Pi;  // Constant
    mpq_class decimal;           // Decimal: the number as written, or a constant's value
    std::vector<ExactNode> children;
};

struct ExactProgram {
    ExactNode root;                   // a List: the statements; the value is the last one's
    std::vector<double> start_values;  // of the variables the expression reads or assigns
};

struct ProgramBuild {
    std::optional<ExactProgram> program;
    EngineError code = EngineError::Ok;  // the engine's parse error, with its span
    int error_start = -1, error_end = -1;
    std::string refusal;  // otherwise why there is no program ("rand has no exact form")
};

// Parses `text` with the engine over a scratch copy of the current varlist (the varlist itself
// never changes) and copies the tree; prints nothing. A function without an exact form is
// refused with its name.
ProgramBuild build_exact_program(const std::string& text);
