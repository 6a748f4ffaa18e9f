// shell/shell_state.h — the shell's process-wide values: exit character, status bits, the
// random seed.
#pragma once
#include <cstdint>

inline constexpr std::uint8_t STATUS_SCRIPTING = 1;
inline constexpr std::uint8_t STATUS_INTERRUPTED = 2;

extern char exit_char;               // 'C' after restore_defaults

// The seed given to the random generator (the clock at start-up), and its low 16 bits: the
// value "Change Random Seed", the calculator's seed operation and rseed() show and set.
extern unsigned random_seed;
extern std::uint16_t random_seed_word;

bool is_scripting();
void set_scripting(bool on);
bool is_interrupted();               // Ctrl+C since the last clear
void clear_interrupted();

// Installs the stop handler; when Ctrl+C was pressed asks whether to go on and returns true
// when the user chose to stop (the exit character).
bool check_stop_request();
// The line a listing that check_stop_request serves starts with (chrome in quiet mode).
void print_stop_hint();

// The prompt handler's work, run on the main flow after an interrupted read or "get": the
// current matrix may take a copy of the last printed matrix (ShellHooks::prompt_interrupted).
void install_prompt_interrupt_handler();
void run_prompt_interrupt_work();

// Runs the orderly shutdown and ends the program with `code` (throws platform::ProgramExit).
[[noreturn]] void exit_program(int code);

void reset_shell_state_for_tests();
