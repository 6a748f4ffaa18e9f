// calc/operations_settings.cpp — operations 19–23: show (a = 0) or set a setting of the
// current layout, or the random seed value.
#include <cstdint>

#include "calc/base_calculator.h"
#include "calc/operation_support.h"
#include "numlib/truncation.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

struct SettingOperation {
    const char* refusal;  // followed by ".\nMust be a non-negative integer between %hu and %hu"
    unsigned minimum;     // a ≠ 0 must lie in [minimum, maximum]
    unsigned maximum;
    unsigned (*get)();
    void (*set)(unsigned);
    bool in_layout = true;  // the seed is the shell's, not the layout's
};

Layout& layout() { return current_layout(); }

constexpr SettingOperation settings[] = {
    {"Invalid inserted Precision Value", 0, 15, [] { return unsigned{layout().precision}; },
     [](unsigned v) { layout().precision = static_cast<std::uint8_t>(v); }},
    {"Invalid Inserted Stabilizer Factor Value", 1, 25,
     [] { return unsigned{layout().stabilizer_factor}; },
     [](unsigned v) { layout().stabilizer_factor = static_cast<std::uint8_t>(v); }},
    {"Invalid inserted Random Seed Value", 1, 32767, [] { return unsigned{random_seed_word}; },
     [](unsigned v) { random_seed_word = static_cast<std::uint16_t>(v); }, false},
    {"Invalid inserted Fibonacci MIM Value", 6, 25,
     [] { return unsigned{layout().max_fibonacci_index}; },
     [](unsigned v) { layout().max_fibonacci_index = static_cast<std::uint8_t>(v); }},
    {"Invalid inserted Factorial MIM Value", 6, 40,
     [] { return unsigned{layout().max_factorial_index}; },
     [](unsigned v) { layout().max_factorial_index = static_cast<std::uint8_t>(v); }},
};

}  // namespace

OperationResult run_setting(const OperationRequest& r) {
    const SettingOperation& s = settings[r.number - op::change_precision];
    if (r.a != 0) {
        if (!(r.a >= s.minimum && r.a <= s.maximum)) {
            print_error(EDOM, "%s.\nMust be a non-negative integer between %hu and %hu", s.refusal,
                        static_cast<unsigned short>(s.minimum),
                        static_cast<unsigned short>(s.maximum));
            return std::nullopt;
        }
        s.set(static_cast<unsigned>(truncate_to_u64(r.a)));
        if (s.in_layout) mark_layout_changed();
    }
    return static_cast<double>(s.get());
}
