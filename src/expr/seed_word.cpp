// expr/seed_word.cpp — where rseed() finds the seed word.
#include "expr/seed_word.h"

namespace {
unsigned short own_word = 0;
unsigned short* current_word = &own_word;
}  // namespace

unsigned short& seed_word() { return *current_word; }
void set_seed_word(unsigned short* word) { current_word = word ? word : &own_word; }
