// items/item_prompts.cpp — item positions and buffer lengths from argument words.
#include "items/item_prompts.h"

#include <algorithm>
#include <cstdlib>

#include "expr/number_input.h"
#include "expr/number_read.h"
#include "items/item_lists.h"
#include "settings/layout.h"

namespace {

// Digits only, saturating: a word too long for any index still reads as a number too large.
bool plain_index(const std::string& word, double& value) {
    // An empty word is refused here, and so is one with a sign, a point or a blank, so the loop
    // below meets digits only.
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) return false;
    value = 0;
    // The cap is applied at each digit, so a very long word stops at 1e18 and never grows to
    // infinity. "42" goes 0, 4, 42.
    for (char c : word) value = std::min(value * 10 + (c - '0'), 1e18);
    return true;
}

}  // namespace

std::optional<std::size_t> parse_item_index(const std::string& word, const ProgramEntry& entry,
                                            ItemType type) {
    const std::size_t count = item_count(type);
    double value = 0;
    const bool read = setting_on(BoolSetting::SystemInputParser) ? parse_number_input(word, value)
                                                                 : plain_index(word, value);
    // The count is tested before count - 1 is formed, because an unsigned 0 - 1 would wrap to a
    // huge limit. With 3 items, 0 to 2 pass and 3 gives the usage line.
    if (read && count > 0 && whole_in_range(value, 0, std::min<double>(count - 1, 0xFFFF)))
        return static_cast<std::size_t>(value);
    usage_error(entry);
    return std::nullopt;
}

bool buffer_length_argument(const ProgramCall& call, std::size_t index,
                            std::optional<double>& length) {
    if (call.args.size() <= index) return true;
    double value = 0;
    if (!setting_on(BoolSetting::SystemInputParser)) {
        // strtoull stops at the first character that is not a digit: "512abc" gives 512 and "abc"
        // gives 0. No range is checked here; log_set_capacity refuses the 0.
        value = static_cast<double>(std::strtoull(call.args[index], nullptr, 10));
    } else if (!parse_number_input(call.args[index], value)) {
        usage_error(call.entry);
        return false;
    }
    length = value;
    return true;
}
