// bench/matrix/matrix_run.cpp — one matrix routine on the matrices of two files, for the
// comparison with numpy (matrix_numpy_compare.py). Reads n × n doubles (raw, little-endian)
// from each file, runs the routine REPS times on fresh copies and prints the median seconds
// of one run and a checksum of the result:
//     matrix_run A.f64 B.f64 determinant|inverse|product|svd_values|svd_vectors N REPS
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "matrix/matrix_algorithms.h"

namespace {

MatrixData read_matrix(const char* path, std::size_t n, std::size_t columns) {
    std::ifstream file(path, std::ios::binary);
    MatrixData a(n, MatrixRow(columns, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        file.read(reinterpret_cast<char*>(a[i].data()), static_cast<std::streamsize>(n * sizeof(double)));
    if (!file) std::exit(2);
    return a;
}

double sum_of(const MatrixData& m, std::size_t rows, std::size_t first, std::size_t last) {
    double sum = 0;
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = first; j < last; ++j) sum += m[i][j];
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s A B ROUTINE N REPS\n", argv[0]);
        return 2;
    }
    const std::string routine = argv[3];
    const auto n = static_cast<std::uint16_t>(std::atoi(argv[4]));
    const int reps = std::atoi(argv[5]);
    const bool inverse = routine == "inverse";
    const MatrixData input = read_matrix(argv[1], n, inverse ? 2 * n : n);
    const MatrixData other = read_matrix(argv[2], n, n);
    std::vector<double> seconds;
    double checksum = 0;
    for (int r = 0; r < reps; ++r) {
        MatrixData a = input, c, v(n, MatrixRow(n));
        std::vector<double> w(n);
        const auto start = std::chrono::steady_clock::now();
        if (routine == "determinant") {
            checksum = determinant(a, n);
        } else if (inverse) {
            invert(a, n);
        } else if (routine == "product") {
            matrix_product(a, other, c, {n, n, n});
        } else {
            svd(a, {n, n}, w, routine == "svd_vectors" ? &v : nullptr);
        }
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (inverse) checksum = sum_of(a, n, n, 2 * n);
        if (routine == "product") checksum = sum_of(c, n, 0, n);
        if (routine.rfind("svd", 0) == 0) {
            checksum = 0;
            for (double x : w) checksum += x * x;  // the sum of squares of the singular values
        }
    }
    std::nth_element(seconds.begin(), seconds.begin() + reps / 2, seconds.end());
    std::printf("%.9g %.17g\n", seconds[static_cast<std::size_t>(reps / 2)], checksum);
    return 0;
}
