// calc/operations_media.cpp — operations 46–53: the running sum and product, and the
// arithmetic, geometric, harmonic and power means, the mid value and the median, fed one
// value per request until a final request.
#include <cmath>
#include <new>

#include "calc/operation_media.h"
#include "calc/operation_support.h"
#include "numlib/vector_stats.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

// Each operation has its own fields, so a mean and a median can be fed in turns without disturbing
// each other.
MediaAccumulators state;

void print_insertion(double a, std::uint64_t position) {
    print_colored(ColorRole::System, "\nValue: ");
    print_colored(ColorRole::Credits, "%.*f", shown_precision(), a);
    print_colored(ColorRole::System, " inserted in [%llu] position of elaborating Media Vector...\n\n",
                 static_cast<unsigned long long>(position));
}

// The count is raised before printing, so positions start at 1. No value is returned, as an
// insertion has no result to show yet.
OperationResult inserted(double a, std::uint64_t& count) {
    ++count;
    print_insertion(a, count);
    return std::nullopt;
}

// Appends a, growing the storage whenever the count has reached its capacity. False after
// the out-of-memory report (the value is dropped).
bool append(std::vector<double>& values, double a) {
    try {
        // Reserving here, before push_back, keeps the growth step under the user's setting instead
        // of the library's own. With a block of 8, storage grows at 0, 8 and 16 values; lazy
        // execution grows it at every insertion.
        if (values.size() == values.capacity())
            values.reserve(values.size() +
                           (setting_on(BoolSetting::LazyExecution) ? 1 : growth_block()));
        values.push_back(a);
    } catch (const std::bad_alloc&) {
        // A failed reserve leaves the vector unchanged, so the values gathered before remain
        // usable.
        report_out_of_memory(nullptr);
        return false;
    }
    print_insertion(a, values.size());
    return true;
}

// The final request of the mid value or the median: NaN when nothing was inserted.
double finish(std::vector<double>& values, bool median) {
    const double value = median ? vector_median(values.size(), values.data())
                                : vector_mid_value(values.size(), values.data());
    // Swapping with an empty temporary frees the storage, which clear() would keep. The next
    // series then starts again from capacity 0.
    std::vector<double>().swap(values);
    return value;
}

OperationResult power_media(double a, double b) {
    // Must come before the refusals below, which would reject this pair of zeros when the checks
    // are on.
    if (a == 0 && b == 0) {
        const double mean = state.power_sum / static_cast<double>(state.power_count);
        // b is 0 in the final request, so the exponent comes from the latest insertion. For 3 and
        // 4 with b = 2: 9 + 16 = 25, 25 / 2 = 12.5, and the root is about 3.54. With nothing
        // inserted the mean is 0/0, and NaN results.
        const double value = std::pow(mean, 1.0 / state.power_exponent);
        state.power_sum = 0;
        state.power_count = 0;
        state.power_exponent = 0;
        return value;
    }
    if (domains_checks() && b == 0)
        return refuse("Invalid inserted Value.\nRoot must be a non-zero integer");
    if (domains_checks() && a == 0)
        return refuse("Invalid inserted Value. 0 hasn't weight in this Operation");
    state.power_sum += std::pow(a, b);
    // Only the latest b is kept for the root, so the result is a power mean only if the whole
    // series used the same b.
    state.power_exponent = b;
    return inserted(a, state.power_count);
}

}  // namespace

MediaAccumulators& media_accumulators() { return state; }
void reset_media_accumulators() { state = MediaAccumulators{}; }

OperationResult run_media(const OperationRequest& r) {
    const double a = r.a, b = r.b;
    const bool inverse = setting_on(BoolSetting::InverseOperations);
    switch (r.number) {
        case op::summation:
            if (b == 0) return state.summation;
            // The inverse setting subtracts instead, while the insertion message still shows a
            // with its own sign.
            state.summation += inverse ? -a : a;
            return inserted(a, state.summation_count);
        case op::productory:
            if (b == 0) return state.productory;
            // Starting from 1, an inverse insertion of 4 gives 0.25.
            state.productory = inverse ? state.productory / a : state.productory * a;
            return inserted(a, state.productory_count);
        case op::media: {
            // b ends the series here, so 0 counts as a value: 2, 0 and 4 give the mean 2.
            if (b != 0) {
                state.media_sum += a;
                return inserted(a, state.media_count);
            }
            // Computed before the reset clears its inputs. Without insertions it is 0/0, a NaN.
            const double mean = state.media_sum / static_cast<double>(state.media_count);
            state.media_sum = 0;
            state.media_count = 0;
            return mean;
        }
        case op::geometric_media: {
            // a = 0 is the final request, so a zero can never enter the product.
            if (a != 0) {
                state.geometric_product *= a;
                return inserted(a, state.geometric_count);
            }
            // For 2 and 8 the product 16 is raised to 1/2, giving 4. With nothing inserted, pow(1,
            // infinity) gives 1.
            const double mean =
                std::pow(state.geometric_product, 1.0 / static_cast<double>(state.geometric_count));
            // Back to 1, the neutral factor; a 0 here would hold every later product at 0.
            state.geometric_product = 1;
            state.geometric_count = 0;
            return mean;
        }
        case op::harmonic_media: {
            if (a != 0) {
                state.harmonic_sum += 1 / a;
                return inserted(a, state.harmonic_count);
            }
            // For 2 and 6 the sum of reciprocals is 2/3, and 2 / (2/3) gives 3. An empty series
            // gives NaN.
            const double mean = static_cast<double>(state.harmonic_count) / state.harmonic_sum;
            state.harmonic_sum = 0;
            state.harmonic_count = 0;
            return mean;
        }
        case op::power_media: return power_media(a, b);
        case op::mid_value:
        case op::median: {
            std::vector<double>& values = r.number == op::mid_value ? state.mid_values : state.median_values;
            // As with the geometric mean, 0 asks for the result, so it cannot be inserted as a
            // value.
            if (a == 0) return finish(values, r.number == op::median);
            // The returned flag is not needed: append has already reported a failure, and neither
            // outcome has a result line.
            append(values, a);
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}
