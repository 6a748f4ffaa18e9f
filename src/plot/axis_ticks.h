// plot/axis_ticks.h — round tick values for an axis and the shortest labels that tell them apart.
#pragma once
#include <string>
#include <vector>

struct AxisTicks {
    std::vector<double> values;  // ascending, inside the range
    std::vector<std::string> labels;
};

// Multiples of 1, 2 or 5 times a power of ten, at most `most` of them (at least two for any
// finite range low < high), labelled with the fewest decimals that tell them apart; very large
// or very small steps in exponent form.
AxisTicks round_ticks(double low, double high, int most);
