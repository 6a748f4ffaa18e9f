// bench/calc_script_runner.cpp — runs a script file of commands the way the script runner
// does (each line split into words and executed), after the start-up's defaults and startup
// file, and reports the lines per second on standard error. It stands in for `tarvex
// FILE.tvsc` in calc_compare.sh while the build has no script runner of its own.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "cmdline/commands.h"
#include "cmdline/startup_file.h"
#include "platform/console.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCRIPT (in a directory holding autorun.tvinf)\n", argv[0]);
        return 2;
    }
    platform::init_console();
    std::ifstream script(argv[1]);
    if (!script) return 2;
    try {
        restore_defaults();
        if (!load_startup_file("autorun.tvinf")) return 2;
        const auto start = std::chrono::steady_clock::now();
        std::string line;
        long lines = 0;
        while (std::getline(script, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            execute_command(split_words(line));
            ++lines;
        }
        platform::flush_out();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "%ld lines in %.3f s: %.4g lines/s\n", lines, seconds, lines / seconds);
    } catch (const platform::ProgramExit& end) {
        return end.status;
    }
    return 0;
}
