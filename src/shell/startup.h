// shell/startup.h — the life of the process: start-up, main menu, defaults and shutdown.
#pragma once

int run_tarvex(int argc, char** argv);

// Exit character, random seed, operation table, engine lists, last printed matrix; from the
// second call on also re-reads the current layout item's file.
void restore_defaults();
void update_title();
// Memoizers flushed, colours saved, items saved when autosaving, goodbye line. Runs once.
void shutdown_cleanup();

extern unsigned random_seed;          // the seed given to the random generator
extern unsigned short random_seed_shown;  // its low 16 bits, shown by "Change Random Seed"
