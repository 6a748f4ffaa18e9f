// items/item_prompts.cpp — word and number reads.
#include "items/item_prompts.h"

#include <cmath>

#include "expr/expression_prompt.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/prompt.h"

std::string read_word() {
    std::string line;
    for (;;) {
        if (!platform::read_line(line, true)) return ".";  // end of input during the shutdown
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        const std::size_t end = line.find_first_of(" \t", start);
        return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
}

bool read_number(double& value) {
    if (!setting_on(BoolSetting::SystemInputParser)) return scan_prompt(1, "%lf", &value);
    const double typed = expression_prompt(nullptr, "", "", 0);
    if (typed == expression_no_value) return false;
    value = typed;
    return true;
}

bool whole_in_range(double value, double low, double high) {
    return value >= low && value <= high && std::floor(value) == value;
}
