// calc/operation_input.cpp — scanf-style fields of one line.
#include "calc/operation_input.h"

#include "platform/numbers.h"

namespace {

// On failure text is left as it was; on success it starts right behind the number.
bool take_number(std::string_view& text, double& value) {
    std::size_t consumed = 0;
    if (!platform::parse_double_prefix(text, value, consumed)) return false;
    text.remove_prefix(consumed);
    return true;
}

}  // namespace

bool take_word(std::string_view& text, std::string& word) {
    std::size_t start = 0;
    while (start < text.size() && platform::is_blank(text[start])) ++start;
    std::size_t end = start;
    while (end < text.size() && !platform::is_blank(text[end])) ++end;
    // Only blanks were left. text and word are both unchanged here.
    if (end == start) return false;
    word.assign(text.substr(start, end - start));
    text.remove_prefix(end);
    return true;
}

int scan_operation_fields(std::string_view text, double& a, std::string& identifier, double& b) {
    if (!take_number(text, a)) return 0;
    if (!take_word(text, identifier)) return 1;
    // A word runs to the next blank, so "3 + 4" converts three fields, but "3+4" gives a = 3 and
    // the word "+4", and returns 2. The number parser must skip the blank still in front of b.
    return take_number(text, b) ? 3 : 2;
}
