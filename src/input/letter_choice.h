// input/letter_choice.h — the lettered choice shared by the menus, the list selector and the
// item chooser: rows "- A: text;" and a key read until it names one of them.
#pragma once
#include <functional>

// Prints the row "- X: text;" for the letter at `index` (0 is 'A').
void print_letter_row(int index, const char* text);

// Reads keys until one names one of `letters` letters from 'A' (either case) and returns its
// index. Every chooser puts its way out (Back, Exit) last, so when the input ends quietly
// during the shutdown the last index is returned. With `redraw`, a stop (Ctrl+Z) and continue
// calls it, so that the rows are on the screen again.
int choose_letter(int letters, const std::function<void()>& redraw = {});

// As choose_letter for a menu: a Ctrl+C pressed while it waits, or a stop (Ctrl+Z) and
// continue, returns -1, and the menu is shown again.
int choose_letter_or_interrupt(int letters);
