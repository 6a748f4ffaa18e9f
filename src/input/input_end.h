// input/input_end.h — how a read from the user ended. Every read of this folder returns it:
// there is no other record of it.
#pragma once
#include <cstdint>
#include <optional>

enum class InputEnd : std::uint8_t {
    Value,        // a value (a line, a number) was read
    Interrupted,  // Ctrl+C while the line was typed, or "get": the line is not used
    Set,          // "set": use the current item instead
    Back,         // "back": the previous step
    Empty,        // nothing read: an empty line, nothing converted, a quiet end of input
    Invalid,      // something was read, but not what was asked (the caller refuses it)
};

struct NumberRead {
    std::optional<double> value;
    InputEnd end = InputEnd::Empty;
};
