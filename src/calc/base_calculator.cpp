// calc/base_calculator.cpp — the Base Calculator's entry: expression mode through the
// expression prompt; the operation mode is not built yet.
#include "calc/base_calculator.h"

#include "expr/expression_prompt.h"
#include "settings/layout.h"
#include "shell/output.h"

void base_calculator(int argc, char** argv) {
    if (!setting_on(BoolSetting::BaseCalculatorParser)) {
        print_plain("This program is not available yet.\n");
        return;
    }
    expression_prompt(argc > 0 ? argv[0] : nullptr, "Enter an Expression", "Result is",
                      SHOW_RESULT | SHOW_VARLIST | SHOW_TIME | SAVE_ANS);
}
