// input/expression_prompt.cpp — the expression prompt, step by step: input, interruption and
// navigation words, parse (asking again on errors), evaluation, result line, timing, ANS,
// list re-initialisation, varlist listing and autosave.
#include "input/expression_prompt.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "expr/current_varlist.h"
#include "expr/engine_lists.h"
#include "expr/parser.h"
#include "expr/program_expression.h"
#include "expr/tokenizer.h"
#include "input/line_read.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

// The line buffer holds 2048 characters: the text, the appended ";" and the terminator.
constexpr std::size_t max_input_length = 2046;

// A given text counts as interrupted when a Ctrl+C is pending (a script's line after one).
LineRead read_input(const char* text, const char* prompt) {
    if (text) {
        if (!is_interrupted()) return {text, InputEnd::Value};
        clear_interrupted();
        return {text, InputEnd::Interrupted};
    }
    print_colored(ColorRole::Credits, "%s", prompt ? prompt : "");
    print_plain("\n\n");
    return read_text_line(platform::LineKind::Expression);
}

// A longer text is refused whole: cut short, it would parse as something else.
bool refused_as_too_long(const std::string& input) {
    if (input.size() <= max_input_length) return false;
    print_error(EPERM, "Expression longer than %zu characters refused", max_input_length);
    return true;
}

// Steps 3 and 4: an interrupt or a navigation word ends the prompt without a value; the
// end it gives, or Value when the text is to be evaluated.
InputEnd end_without_value(const LineRead& input) {
    if (input.end == InputEnd::Interrupted) {
        if (input.text == "get") run_prompt_interrupt_work();
        return input.text.empty() ? InputEnd::Empty : InputEnd::Interrupted;
    }
    if (input.text == "get") {
        run_prompt_interrupt_work();
        return InputEnd::Interrupted;
    }
    if (input.text == "set") return InputEnd::Set;
    if (input.text == "back") return InputEnd::Back;
    if (input.text.empty()) return InputEnd::Empty;
    return InputEnd::Value;
}

// Five pieces, as a timestamped console shows them (each stamped on its own).
void show_result(const char* label, double value) {
    char number[fixed_text_size];
    write_pieces({plain_piece("\n"), colored_piece(ColorRole::User, label ? label : ""),
                  colored_piece(ColorRole::User, ": "),
                  colored_piece(ColorRole::User, format_fixed(number, value, current_layout().precision)),
                  colored_piece(ColorRole::User, ".\n\n")});
}

void show_time(double seconds) {
    char line[fixed_text_size + 32] = "Average Time: ";
    char number[fixed_text_size];
    const std::string_view digits = format_fixed(number, seconds, 2);
    const QuietHidden timing;
    std::size_t size = std::strlen(line);
    digits.copy(line + size, digits.size());
    size += digits.size();
    line[size++] = ';';
    line[size++] = '\n';
    write_pieces({plain_piece(SEPARATOR_LINE), colored_piece(ColorRole::System, std::string_view(line, size)),
                  plain_piece(SEPARATOR_LINE)});
}

// Steps 11 to 13, after the evaluation.
void keep_and_show(double value, bool evaluated, unsigned options) {
    if (double* ans = current_ans_slot();
        ans && evaluated && (options & SAVE_ANS) && setting_on(BoolSetting::SaveLastResults))
        *ans = value;
    if (setting_on(BoolSetting::ResetConstsListAndFunctionsList)) init_engine_lists();
    if (loaded_varlist_count() > 0) {
        if ((options & SHOW_VARLIST) && setting_on(BoolSetting::ShowVarlistAfterOperations))
            show_current_varlist();
        if (setting_on(BoolSetting::LazyExecution) && setting_on(BoolSetting::ListsItemsAutosaving))
            save_current_varlist();
    }
}

}  // namespace

NumberRead expression_prompt(const char* text, const char* prompt, const char* label,
                             unsigned options) {
    for (;;) {
        LineRead read = read_input(text, prompt);
        install_prompt_interrupt_handler();
        if (const InputEnd end = end_without_value(read); end != InputEnd::Value) return {{}, end};
        std::string& input = read.text;
        if (refused_as_too_long(input)) {
            if (!text) continue;
            return {};
        }

        append_final_semicolon(input);
        write_plain("\n");
        ExpressionPtr expr = create_program_expression();
        if (!expr) report_creation_error();
        else if (failed(parse_expression(expr.get(), input.c_str()))) report_parse_error(expr.get());
        if (!expr || !expr->parsed) {
            if (!text) continue;
            return {};
        }

        const bool timed = (options & SHOW_TIME) &&
                           setting_on(BoolSetting::ShowAverageTimeAfterOperations);
        const std::time_t start = timed ? platform::now() : 0;
        double value = 0.0;
        const EngineError code = evaluate_program_expression(expr.get(), &value);
        if (failed(code)) report_eval_error(code);
        if (options & SHOW_RESULT) {
            const QuietHidden no_answer(failed(code));  // the value of a failed evaluation
            show_result(label, value);
        }
        if (timed) show_time(static_cast<double>(platform::now() - start));
        keep_and_show(value, !failed(code), options);
        return {value, InputEnd::Value};
    }
}
