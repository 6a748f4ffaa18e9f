// shell/startup.h — the life of the process: start-up, main menu, shutdown.
#pragma once

int run_tarvex(int argc, char** argv);
