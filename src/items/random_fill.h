// items/random_fill.h — a matrix filled with pseudo-random whole numbers from 1 to a range
// the user gives.
#pragma once
#include "matrix/matrix.h"

// Asks for the range (a whole number from 1 to 32767), fills every element of the allocated
// dims-sized `data` with (rand() mod range) + 1, row by row, and prints the matrix. False
// when the user leaves the prompt.
bool random_fill(MatrixData& data, MatrixDims dims);
