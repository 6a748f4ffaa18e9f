// bench/rate_harness.h — what engine_rate and its muparser peer share, so that both sides
// read the same values and time the same loop: the x values of a file (raw doubles), and
// ROUNDS passes over them, printing the nanoseconds of one evaluation and the sum of all.
#pragma once
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

inline std::vector<double> read_values(const char* path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::vector<double> xs(static_cast<std::size_t>(file.tellg()) / sizeof(double));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(xs.data()), static_cast<std::streamsize>(xs.size() * sizeof(double)));
    return xs;
}

// `evaluate(x)` gives the expression's value at x.
template <class Evaluate>
void time_rounds(const std::vector<double>& xs, long rounds, Evaluate evaluate) {
    double sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long r = 0; r < rounds; ++r)
        for (double value : xs) sum += evaluate(value);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.6g %.17g\n", elapsed.count() * 1e9 / (static_cast<double>(rounds) * xs.size()), sum);
}
