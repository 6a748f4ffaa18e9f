// app/startup.h — the life of the process: start-up, main menu, defaults and shutdown.
#pragma once

int run_tarvex(int argc, char** argv);

// Fills every seam the lower folders offer (output and log echo, the engine's varlist, the
// prompt's Ctrl+C work, menu, list selector, command lookup) with this program's parts;
// start-up does it first, and so does every test process.
void install_hooks();

// Exit character, random seed, operation table, engine lists, last printed matrix; from the
// second call on also re-reads the current layout item's file.
void restore_defaults();
// Memoizers flushed, colours saved, items saved when autosaving, goodbye line. Runs once.
void shutdown_cleanup();
