// main.cpp — the process entry.
#include "app/startup.h"

int main(int argc, char** argv) { return run_tarvex(argc, argv); }
