// expr/engine_error.h — the one result code of every engine operation. The numbers are shown
// to the user ("Eval Error: %d.", "Error: %d"), so they never change; 4 and 17 are unused.
#pragma once

enum class EngineError : int {
    Malformed = -1,            // unparsable range, unknown node kind or internal id
    Ok = 0,
    NoMemory = 1,              // an allocation failed, or nesting beyond max_nesting_depth
    NullArgument = 2,          // a required list, expression or text is missing
    NameNotFound = 3,
    BadCharacter = 5,
    DuplicateName = 6,
    ParseFailedBefore = 7,
    ParsedBefore = 8,
    NothingToParse = 9,
    ParenthesisMismatch = 10,
    SyntaxError = 11,
    NoFinalSemicolon = 12,
    BadName = 13,              // identifier rule broken, or a token longer than 255 characters
    UnknownFunction = 14,
    ArgumentCountMismatch = 15,
    NotParsed = 16,
    DivisionByZero = 18,
    NoVariableList = 19,
    Interrupted = 20,          // the breaker asked to stop
    AssignToConstant = 21,
    ConstantAsReference = 22,
    MathDomainError = 23,      // errno set by a math routine
};

inline bool failed(EngineError code) { return code != EngineError::Ok; }
inline int code_number(EngineError code) { return static_cast<int>(code); }

// Trees nest at most this deep (the root list is depth 0). Any text that fits the prompt's
// 2048-character line stays below it; deeper texts fail with NoMemory instead of exhausting
// the stack of the recursive parser and evaluator.
inline constexpr int max_nesting_depth = 2048;
