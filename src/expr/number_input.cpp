// expr/number_input.cpp — placeholder reading a plain decimal number until the engine lands.
#include "expr/number_input.h"

#include <charconv>

#include "shell/output.h"

bool parse_number_input(std::string& text, double& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) {
        print_system("Parse Error (%d,%d).\n", -1, -1);
        return false;
    }
    return true;
}
