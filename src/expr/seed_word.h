// expr/seed_word.h — the 16-bit random seed word that rseed() reads and sets. Start-up points
// it at the shell's copy of the seed; until then a word of the engine's own stands in.
#pragma once

unsigned short& seed_word();
void set_seed_word(unsigned short* word);  // null: back to the engine's own word
