// main.cpp — the process entry.
#include "shell/startup.h"

int main(int argc, char** argv) { return run_tarvex(argc, argv); }
