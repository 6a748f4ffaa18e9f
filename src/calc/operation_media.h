// calc/operation_media.h — the running state of operations 46–53 (summation, productory and
// the six means), kept from one call of the Base Calculator to the next until the program
// ends; only their final requests reset it.
#pragma once
#include <cstdint>
#include <vector>

struct MediaAccumulators {
    double summation = 0;
    std::uint64_t summation_count = 0;
    double productory = 1;
    std::uint64_t productory_count = 0;
    double media_sum = 0;
    std::uint64_t media_count = 0;
    double geometric_product = 1;
    std::uint64_t geometric_count = 0;
    double harmonic_sum = 0;
    std::uint64_t harmonic_count = 0;
    double power_sum = 0;
    std::uint64_t power_count = 0;
    double power_exponent = 0;  // the b of the latest insertion: the mean's exponent
    // No storage while empty; the capacity grows by one value ("Lazy Execution") or by a
    // block of stabilizer_factor values whenever the count reaches it.
    std::vector<double> mid_values;
    std::vector<double> median_values;
};

MediaAccumulators& media_accumulators();
void reset_media_accumulators();  // tests
