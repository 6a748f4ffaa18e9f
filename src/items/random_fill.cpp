// items/random_fill.cpp — the range prompt and the fill with the C library's generator
// (seeded by the start-up), so a fixed seed gives the same matrix every time.
#include "items/random_fill.h"

#include <cstdlib>

#include "expr/number_read.h"
#include "input/number_prompt.h"
#include "matrix/matrix_text.h"
#include "settings/layout.h"
#include "shell/output.h"

namespace {

constexpr double max_range = 32767;

// Asks until a whole number from 1 to 32767 is given; false when the user leaves.
bool ask_range(unsigned& range) {
    print_colored(ColorRole::Credits,
                  "\n\nEnter a non-negative integer to set pseudo-random numbers Range.\n");
    print_exit_hint();
    const std::optional<double> value =
        ask_number({}, [](double v) { return whole_in_range(v, 1, max_range); },
                   [] { print_error(EDOM, "Invalid inserted Value"); });
    if (!value) return false;
    range = static_cast<unsigned>(*value);
    return true;
}

}  // namespace

bool random_fill(MatrixData& data, MatrixDims dims) {
    unsigned range = 0;
    if (!ask_range(range)) return false;
    for (std::size_t i = 0; i < dims.rows && i < data.size(); ++i)
        for (std::size_t j = 0; j < dims.columns && j < data[i].size(); ++j)
            data[i][j] = static_cast<double>(static_cast<unsigned>(std::rand()) % range + 1);
    print_colored(ColorRole::System, "\n\n[%hu X %hu] Randomized Matrix with Range: %hu is:\n", dims.rows,
                  dims.columns, static_cast<unsigned short>(range));
    print_plain("%s", SEPARATOR_LINE);
    matrix_print(stdout, data, dims);
    return true;
}
