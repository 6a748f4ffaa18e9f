// plot/plot_program.h — the `plot` command: curves of expressions in x and data points, drawn
// in the terminal (braille or ASCII) or written as an SVG file.
#pragma once
#include "shell/program_entry.h"

// plot EXPR[;EXPR…] [FROM TO [YMIN YMAX]] [-o FILE.svg], or a two-row matrix of data points
// (x values, then y values) first, optionally followed by an expression.
void plot_program(const ProgramCall& call);
