// shell/program_entry.h — one program of a menu, and the call every handler receives: its own
// row and its argument words.
#pragma once
#include <cstdint>
#include <span>

struct ProgramEntry;

// The words after the command name; none when the program was chosen from a menu (it then
// prompts for everything).
using ProgramArgs = std::span<char* const>;

struct ProgramCall {
    const ProgramEntry& entry;
    ProgramArgs args;
    bool interactive() const { return args.empty(); }
};

using ProgramHandler = void (*)(const ProgramCall& call);

inline constexpr std::uint32_t KIND_PROGRAM = 0;
inline constexpr std::uint32_t KIND_COMMAND = 1;
inline constexpr std::uint32_t KIND_SUBMENU = 3;

// The variant a handler shared by several rows runs; the row says which.
enum class ProgramMode : std::uint8_t {
    None,
    // The item managers' add and delete rows.
    Open, Create, SaveAs,
    Delete, DeletePhysical, DeleteAll, DeleteAllPhysical,
    // The Linear Algebra rows that share the product and the scalar handlers.
    MatrixProduct, MatrixPower, MatrixVector, VectorVector, VectorsScalar,
    ScalarProduct, ScalarDivision,
};

// The shape the matrix input reads for the vector programs.
enum class VectorShape : std::uint8_t { Any, Column, Row };

struct ProgramEntry {
    const char* name;
    const char* cmdname;
    const char* usage;
    ProgramHandler handler;
    std::uint32_t kind;
    ProgramMode mode = ProgramMode::None;
    // The matrix input refuses a 0 while "Domains Checks" and "Inverse Operations" are on:
    // the program divides by its elements somewhere.
    bool zero_guard = false;
    VectorShape shape = VectorShape::Any;
};

// Runs the entry's handler in its interactive form.
void run_interactive(const ProgramEntry& entry);
// Runs the entry's program with `args`; memory exhausted in it is reported (the heap allocation
// error, code 12) and ends that program only.
void run_program(const ProgramEntry& entry, ProgramArgs args);

void print_usage(const ProgramEntry& entry);
// The usage line as an error message (words the command cannot run with).
void report_usage_error(const ProgramEntry& entry);
// The usage error, then the entry's program in its interactive form.
void usage_error(const ProgramEntry& entry);
