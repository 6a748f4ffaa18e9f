// tests/unit/test_main.cpp — every test process runs in a fresh temporary directory, since
// much of the program reads and writes files in its working directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/startup.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    install_hooks();
    char dir[] = "/tmp/tarvex-unit-XXXXXX";
    if (!mkdtemp(dir)) return 2;
    if (chdir(dir) != 0) return 2;
    int result = RUN_ALL_TESTS();
    if (chdir("/") == 0) std::filesystem::remove_all(dir);
    return result;
}
