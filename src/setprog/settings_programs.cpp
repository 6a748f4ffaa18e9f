// setprog/settings_programs.cpp — precision, stabilizer factor, seed, memoizer indexes, exit
// character, on/off settings, memoizer and stream flushing, and the defaults.
#include "setprog/settings_programs.h"

#include <cstdio>
#include <cstdlib>
#include <span>

#include "expr/number_input.h"
#include "expr/number_read.h"
#include "input/expression_prompt.h"
#include "input/line_read.h"
#include "input/list_selector.h"
#include "input/number_prompt.h"
#include "items/varlist_payload.h"
#include "numlib/memoizer.h"
#include "platform/console.h"
#include "platform/numbers.h"
#include "settings/layout.h"
#include "settings/layout_file.h"
#include "settings/layout_tables.h"
#include "shell/output.h"
#include "shell/shell_state.h"

// One hooks object serves the whole program: it is built at the first call and handed out by
// reference, so a function stored through one call is the one restore_default_settings finds
// through another.
SettingsProgramHooks& settings_program_hooks() {
    static SettingsProgramHooks hooks;
    return hooks;
}

namespace {

// The %hu format goes with an unsigned short, so numbers are narrowed here before printing. Values
// above 65535 would wrap; the limits and settings passed in this code fit.
unsigned short hu(unsigned value) { return static_cast<unsigned short>(value); }

// The setting is read anew at each call, so switching the parser on or off affects the very next
// argument.
bool parser_on() { return setting_on(BoolSetting::SystemInputParser); }

// A command argument: an expression while "System INPUT Parser" is on, otherwise a decimal
// number (an unsigned integer for the seed). Text that holds no number is a failed conversion,
// so a stray word never reads as 0.
bool setting_argument(const char* word, double& value, bool unsigned_form = false) {
    // With the parser on, the seed is read like any other setting and unsigned_form plays no part.
    if (parser_on()) return parse_number_input(word, value);
    std::size_t used = 0;
    if (!unsigned_form) return platform::parse_double_prefix(word, value, used);
    // The whole number is read as signed, so "-1" stays -1 and fails the caller's range test
    // instead of wrapping to a huge positive value.
    long long whole = 0;
    if (!platform::parse_long_prefix(word, whole, used)) return false;
    value = static_cast<double>(whole);
    return true;
}

// A whole number from `low` to `high` given as the first argument, or -1.
int whole_argument(const ProgramCall& call, int low, int high) {
    double value = 0;
    // The first argument is read without checking that it exists, so callers come here only in the
    // command form. Since -1 means refusal, `low` must not be negative; the callers here all pass
    // 0.
    if (!setting_argument(call.args[0], value) || !whole_in_range(value, low, high)) return -1;
    return static_cast<int>(value);
}

// One procedure for the three numeric settings; each is data around it.
struct NumericSetting {
    // Both limits are themselves allowed, and the command and the prompt test against the same
    // pair.
    unsigned low, high;
    bool unsigned_form;  // the argument is read as an unsigned decimal when the parser is off
    // When true, a change also marks the layout as changed; the seed is kept outside the layout
    // and has false.
    bool in_layout;
    // Used by the interactive form only, whereas `refuse` serves both forms.
    void (*ask)();
    void (*refuse)();
    void (*report)(unsigned before, unsigned after);
    unsigned (*get)();
    // Does no range check of its own and narrows the value, so it may be called only with a number
    // already tested against the limits.
    void (*set)(unsigned);
};

// The values follow the order of the struct's fields. The lambdas capture nothing, which is what
// lets them convert to plain function pointers.
const NumericSetting precision_setting = {
    0, 15, false, true,
    [] {
        print_colored(ColorRole::Credits,
                      "\nEnter a Value as Program Precision: between %hu and %hu.\n", hu(0), hu(15));
    },
    [] {
        print_error(EDOM, "Invalid inserted Precision Value.\nMust be an integer between %hu and %hu",
                    hu(0), hu(15));
    },
    [](unsigned before, unsigned after) {
        print_system("Program Precision Value has been correctly changed from: %hu to: %hu.\n",
                     hu(before), hu(after));
    },
    [] { return unsigned{current_layout().precision}; },
    [](unsigned v) { current_layout().precision = static_cast<std::uint8_t>(v); },
};

// The lower limit is 1, so a zero factor is refused, unlike a zero precision.
const NumericSetting stabilizer_setting = {
    1, 25, false, true,
    [] {
        print_colored(ColorRole::Credits, "\nEnter a Value as Program Stabilizer Factor: a "
                                          "non-negative and non-zero integer.\n");
    },
    [] {
        print_error(EDOM,
                    "Invalid inserted Stabilizer Factor Value.\nMust be an integer between %hu and %hu",
                    hu(1), hu(25));
    },
    [](unsigned before, unsigned after) {
        print_system(
            "Program Stabilizer Factor Value has been correctly changed from: %hu to: %hu.\n",
            hu(before), hu(after));
    },
    [] { return unsigned{current_layout().stabilizer_factor}; },
    [](unsigned v) { current_layout().stabilizer_factor = static_cast<std::uint8_t>(v); },
};

const NumericSetting seed_setting = {
    1, 32767, true, false,
    [] { print_colored(ColorRole::Credits, "\nEnter RandomSeed Value\n"); },
    [] {
        print_error(EIO, "Invalid inserted Value.\nMust be an integer between %hu and %hu", hu(1),
                    hu(32767));
    },
    [](unsigned before, unsigned after) {
        print_system("Program RandomSeed Value has been correctly changed from: %hu to: %hu.\n",
                     hu(before), hu(after));
    },
    [] { return unsigned{random_seed_word}; },
    [](unsigned v) {
        random_seed_word = static_cast<std::uint16_t>(v);
        // Storing the word alone would not affect std::rand; seeding restarts its sequence, so
        // entering the same seed again repeats the same numbers.
        std::srand(v);
    },
};

// Expects a value that has passed the range test. `before` comes from the caller because, once set
// has run, the old value can no longer be read back for the report.
void store_setting(const NumericSetting& s, unsigned before, double value) {
    platform::discard_pending_input();
    // The value is whole and at most 32767 by now, so the cast loses nothing.
    const auto after = static_cast<unsigned>(value);
    s.set(after);
    if (s.in_layout) mark_layout_changed();
    store_last_result(value);
    s.report(before, after);
}

void run_numeric_setting(const ProgramCall& call, const NumericSetting& s) {
    const unsigned before = s.get();
    // The setting is captured by reference, which holds because the lambda is used only during
    // this call. One test for both forms keeps their limits the same.
    const auto valid = [&s](double v) { return whole_in_range(v, s.low, s.high); };
    if (!call.interactive()) {
        double value = 0;
        // The conversion result is tested first: after a failed one, value may still be 0, which
        // the precision's range of 0 to 15 would accept.
        if (!setting_argument(call.args[0], value, s.unsigned_form) || !valid(value)) {
            s.refuse();
            usage_error(call.entry);
            return;
        }
        store_setting(s, before, value);
        return;
    }
    s.ask();
    print_exit_hint();
    // An empty result means the user left the prompt, and the setting keeps its old value.
    if (const std::optional<double> value = ask_number({}, valid, s.refuse))
        store_setting(s, before, *value);
}

// False when the user left the prompt.
bool ask_index_pair(double& fibonacci, double& factorial) {
    print_colored(ColorRole::Credits,
                  "\nEnter both two MAX MEMOIZABLE INDEXES of the functions respectively\n"
                  ":Fibonacci and Factorial, as expected format:\n");
    // The hint follows the way input is read: with the parser on it shows [MIM_FIBO] and
    // [MIM_FACT] on two lines, otherwise [MIM_FIBO MIM_FACT] on one.
    print_colored(ColorRole::Credits, "[MIM_FIBO%sMIM_FACT]\n", parser_on() ? "]\n[" : " ");
    print_exit_hint();
    const auto valid_index = [](double v) { return whole_in_range(v, 6, 50); };
    // Only the first field carries a check of its own; the second is covered by the test on the
    // whole pair below.
    const NumberField fields[] = {{"Inserted MAX Fibonacci MEMOIZABLE INDEX is:", valid_index},
                                  {"Inserted MAX Factorial MEMOIZABLE INDEX is:", nullptr}};
    double values[2] = {0, 0};
    const bool asked = ask_numbers(
        values, fields, BoolSetting::SystemInputParser, SHOW_RESULT,
        [&](std::span<const double> v) { return valid_index(v[0]) && valid_index(v[1]); },
        [] {
            print_error(EDOM, "Invalid [MIM_FIBO MIM_FACT] format.\nMust be an integer between %hu and %hu",
                        hu(6), hu(50));
        });
    // The caller's variables are written only after a complete, accepted pair.
    if (!asked) return false;
    fibonacci = values[0];
    factorial = values[1];
    return true;
}

// The key loop of the flush programs' interactive forms; `leave` ends it.
template <class Action>
void key_loop(const char* accepted, char leave, Action action) {
    for (;;) {
        // The accepted letters must include the leaving one, or the loop could end only on key 0,
        // which stops it as well.
        const char key = read_choice_key(accepted);
        if (key == 0 || key == leave) return;
        action(key);
    }
}

// The stream must be 0, 1 or 2: it indexes the names, and the last branch takes whatever is
// neither 0 nor 1.
void flush_stream(int stream) {
    static constexpr const char* names[] = {"stdin", "stdout", "stderr"};
    if (stream == 0)
        platform::discard_pending_input();
    else if (stream == 1)
        platform::flush_out();
    else
        std::fflush(stderr);
    print_system("\n%s BUFFER has been properly flushed.\n", names[stream]);
}

// The index serves both as the setting's id and as its place in the name table, and is not checked
// here, so both callers test it first.
void toggle(int index) {
    Layout& layout = current_layout();
    const auto setting = static_cast<BoolSetting>(index);
    // The new state is worked out once and used for the change and the message, so the two agree.
    const bool on = !layout.is_on(setting);
    layout.set(setting, on);
    mark_layout_changed();
    print_system("%s Bool Settings\nhas been correctly %s.\n\n", BOOL_SETTING_NAMES[index],
                 on ? "ENABLED" : "DISABLED");
}

}  // namespace

void change_precision(const ProgramCall& call) { run_numeric_setting(call, precision_setting); }
void change_stabilizer_factor(const ProgramCall& call) {
    run_numeric_setting(call, stabilizer_setting);
}
void change_random_seed(const ProgramCall& call) { run_numeric_setting(call, seed_setting); }

void change_memoizable_indexes(const ProgramCall& call) {
    Layout& layout = current_layout();
    // The old indexes are copied out before the layout is overwritten, for the messages at the
    // end.
    const unsigned old_fibonacci = layout.max_fibonacci_index;
    const unsigned old_factorial = layout.max_factorial_index;
    double fibonacci = 0, factorial = 0;
    if (call.interactive()) {
        if (!ask_index_pair(fibonacci, factorial)) return;
    } else {
        // Exactly two words are required, so that neither index can be changed alone.
        if (call.args.size() != 2) {
            usage_error(call.entry);
            return;
        }
        if (!setting_argument(call.args[0], fibonacci) || !whole_in_range(fibonacci, 6, 25)) {
            print_error(EDOM, "Invalid inserted MIM_FIBO Value.\nMust be an integer between %hu and %hu",
                        hu(6), hu(25));
            usage_error(call.entry);
            return;
        }
        // The second index is checked before either is stored, so a bad one leaves both old values
        // in place.
        if (!setting_argument(call.args[1], factorial) || !whole_in_range(factorial, 6, 40)) {
            print_error(EDOM, "Invalid inserted MIM_FACT Value.\nMust be an integer between %hu and %hu",
                        hu(6), hu(40));
            usage_error(call.entry);
            return;
        }
    }
    // The accepted indexes are whole numbers of 50 at most, so they fit the layout's single bytes.
    layout.max_fibonacci_index = static_cast<std::uint8_t>(fibonacci);
    layout.max_factorial_index = static_cast<std::uint8_t>(factorial);
    mark_layout_changed();
    print_system("MAX Fibonacci MEMOIZABLE INDEX Value has been changed from: %hu to: %hu;\n",
                 hu(old_fibonacci), hu(layout.max_fibonacci_index));
    print_system("MAX Factorial MEMOIZABLE INDEX Value has been changed from: %hu to: %hu.\n",
                 hu(old_factorial), hu(layout.max_factorial_index));
}

// 'A' and 'B' are refused: they are the letters of the two-choice key prompts.
void change_exit_char(const ProgramCall& call) {
    // Only the capitals are refused; a lower-case 'a' or 'b' is accepted.
    const auto refused = [](char c) { return c == 'A' || c == 'B'; };
    char chosen = 0;
    if (!call.interactive()) {
        // Only the first character of the word counts, so "quit" sets 'q'. An empty word yields
        // the null character, which is refused below.
        chosen = call.args[0][0];
        if (chosen == '\0' || refused(chosen)) {
            print_error(EIO, "Invalid inserted Char");
            usage_error(call.entry);
            return;
        }
    } else {
        print_plain("\nDefine a Character for Back to MAIN MENU function.\n\n");
        // The blank before %c skips white space, so a line end left from earlier input is not
        // taken as the answer. The character is examined only after a successful read.
        while (scan_prompt(1, " %c", &chosen) != InputEnd::Value || refused(chosen))
            print_error(EIO, "Invalid inserted Char");
    }
    platform::discard_pending_input();
    // exit_char is shared by the whole program, so the old one is saved for the message before the
    // new one takes effect.
    const char before = exit_char;
    exit_char = chosen;
    print_system("Back to MAIN MENU Character has been correctly changed from: %c to: %c.\n",
                 before, chosen);
}

void toggle_bool_setting(const ProgramCall& call) {
    if (call.interactive()) {
        const int index = select_from_list(std::span(BOOL_SETTING_NAMES), false,
                                           "Select Bool Settings you wish to change");
        // An index equal to the count means the list was left without a choice, and toggle must
        // not see it.
        if (index < bool_setting_count) toggle(index);
        return;
    }
    const int index = whole_argument(call, 0, bool_setting_count - 1);
    if (index < 0) {
        print_error(EPERM, "Invalid inserted Value: not correxpondant to any Boolean Settings ID");
        usage_error(call.entry);
        return;
    }
    toggle(index);
}

// The leaving key is the letter C, not the exit character.
void flush_memoizers_program(const ProgramCall& call) {
    if (!call.interactive()) {
        // The accepted numbers, 0 and 1, are passed on unchanged as the memoizer's id.
        const int index = whole_argument(call, 0, 1);
        if (index < 0)
            usage_error(call.entry);
        else
            flush_memoizer(static_cast<std::uint8_t>(index));
        return;
    }
    {
        // The enclosing braces end this object's life once the menu is printed, before the key
        // loop starts.
        const QuietHidden menu;
        print_plain("- Press A to empty Fibonacci MEMOIZER;\n");
        print_plain("- B to empty the Factorial ONE;\n");
        print_plain("- Press %c to exit SubProgram.\n\n", 'C');
    }
    // The loop returns on C before calling the action, so a key other than A is taken to be B
    // here.
    key_loop("ABC", 'C', [](char key) { flush_memoizer(key == 'A' ? FIBONACCI_MEMOIZER
                                                                  : FACTORIAL_MEMOIZER); });
}

// The command form takes the stream's number: 0 standard input, 1 output, 2 error.
void flush_streams_program(const ProgramCall& call) {
    if (!call.interactive()) {
        // The limits match the three streams that flush_stream knows, so its name table is not
        // overrun.
        const int stream = whole_argument(call, 0, 2);
        if (stream < 0)
            usage_error(call.entry);
        else
            flush_stream(stream);
        return;
    }
    {
        const QuietHidden menu;
        print_plain("- Press A to empty stdin BUFFER,\n B to empty stdout ONE,\nC to empty stderr one.\n");
        print_plain("- Press %c to exit SubProgram.\n\n", 'D');
    }
    // The letters map to the command form's numbers: A gives 0, B gives 1 and C gives 2. D would
    // give 3, but the loop ends on it first.
    key_loop("ABCD", 'D', [](char key) { flush_stream(key - 'A'); });
}

void restore_default_settings(const ProgramCall&) {
    // The hook is copied and tested in one step, so an unset one is not called. It runs before
    // show_layout, so that the layout displayed is the one after the restore.
    if (const auto restore = settings_program_hooks().restore_defaults) restore();
    print_colored(ColorRole::User, "Default Settings has been correctly loaded:\n");
    show_layout(current_layout());
    // Both memoizers are emptied as well, so restoring the defaults also discards the results
    // stored so far.
    flush_memoizer(FIBONACCI_MEMOIZER);
    flush_memoizer(FACTORIAL_MEMOIZER);
    print_system("DEFAULT OPERATIONS Identifiers Set.\n");
    print_plain("%s", SEPARATOR_LINE);
}
