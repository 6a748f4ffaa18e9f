// expr/engine_error_phrases.h — what each engine result code means, as a short phrase for
// messages that name the failure rather than only its number.
#pragma once
#include <string_view>

#include "expr/engine_error.h"

// The phrase of a code; "unknown error" for a number outside the engine's table.
std::string_view engine_error_phrase(EngineError code);
