// advcalc/difference_tables.h — Newton's forward and backward difference tables: the routine
// that fills one from its first column, and its printer.
#pragma once
#include <vector>

// n rows of n cells; column 0 holds the Y values, column k the k-th differences.
using DifferenceTable = std::vector<std::vector<double>>;

// Forward: T[k][j] = T[k+1][j−1] − T[k][j−1], rows 0 … n−1−j of column j. Backward:
// T[j][i] = T[j][i−1] − T[j−1][i−1], rows i … n−1 of column i. Column 0 is left as it is.
void difference_table(DifferenceTable& table, bool forward);

// The title line, then per row the X value twice and the row's cells: j = 0 … n−1−i
// forward, j = 0 … i backward.
void print_difference_table(const std::vector<double>& x, const DifferenceTable& table, bool forward);
