// expr/engine_error_phrases.cpp — one row per code of EngineError.
#include "expr/engine_error_phrases.h"

namespace {

// Turns an engine result code into a short phrase by scanning a constant table of code and text
// pairs. The returned views point at string literals, so they stay valid for the whole run and
// callers need not copy them.
struct Phrase {
    EngineError code;
    std::string_view text;
};

// Rows are matched by their code field, so their order carries no meaning. A code added to
// EngineError needs a row here, or it is reported as unknown.
constexpr Phrase phrases[] = {
    {EngineError::Malformed, "malformed expression"},
    {EngineError::Ok, "no error"},
    {EngineError::NoMemory, "out of memory or nested too deeply"},
    {EngineError::NullArgument, "missing list, expression or text"},
    {EngineError::NameNotFound, "name not found"},
    {EngineError::BadCharacter, "character not allowed"},
    {EngineError::DuplicateName, "name defined twice"},
    {EngineError::ParseFailedBefore, "expression failed to parse before"},
    {EngineError::ParsedBefore, "expression parsed before"},
    {EngineError::NothingToParse, "empty expression"},
    {EngineError::ParenthesisMismatch, "unbalanced parentheses"},
    {EngineError::SyntaxError, "operator without an operand"},
    {EngineError::NoFinalSemicolon, "no final semicolon"},
    {EngineError::BadName, "bad name, or a number or name too long"},
    {EngineError::UnknownFunction, "unknown function"},
    {EngineError::ArgumentCountMismatch, "wrong number of arguments"},
    {EngineError::NotParsed, "expression not parsed"},
    {EngineError::DivisionByZero, "division by zero"},
    {EngineError::NoVariableList, "no variable list"},
    {EngineError::Interrupted, "interrupted"},
    {EngineError::AssignToConstant, "assignment to a constant"},
    {EngineError::ConstantAsReference, "constant passed as a reference"},
    {EngineError::MathDomainError, "math domain or range error"},
};

}  // namespace

std::string_view engine_error_phrase(EngineError code) {
    // The codes start at -1 and have gaps, so they cannot serve as array indexes. The number 4,
    // for example, matches no row and falls through to the fallback text.
    for (const Phrase& phrase : phrases)
        if (phrase.code == code) return phrase.text;
    return "unknown error";
}
