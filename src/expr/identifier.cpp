// expr/identifier.cpp — the identifier rule and name copies.
#include "expr/identifier.h"

#include <cstring>

#include "expr/engine_alloc.h"

bool is_valid_name(std::string_view text) {
    if (text.empty() || !is_name_start(text.front())) return false;
    for (char c : text)
        if (!is_name_char(c)) return false;
    return true;
}

// The null test must come first, because a string_view cannot be built from a null pointer.
bool is_valid_name(const char* text) { return text && is_valid_name(std::string_view(text)); }

char* copy_name(std::string_view text) {
    // size() leaves out the terminator, so one more byte is requested for it.
    auto* copy = static_cast<char*>(engine_alloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.data(), text.size());
    return copy;
}
