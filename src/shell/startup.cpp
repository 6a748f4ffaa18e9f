// shell/startup.cpp — start-up sequence, main menu and orderly end.
#include "shell/startup.h"

#include "platform/console.h"

int run_tarvex(int, char**) {
    platform::init_console();
    return 0;
}
