// calc/base_calculator.h — the Base Calculator program (command `calc`).
#pragma once

// Expression mode ("Base Calculator Parser" on): the first argument word, or a typed line,
// evaluated by the expression prompt with every option.
void base_calculator(int argc, char** argv);
