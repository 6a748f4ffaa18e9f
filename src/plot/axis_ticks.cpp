// plot/axis_ticks.cpp — the 1-2-5 step search and the labels.
#include "plot/axis_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string number_text(double v, bool exponent, int digits) {
    char text[512];  // the fixed form of the largest double fits
    std::snprintf(text, sizeof text, exponent ? "%.*e" : "%.*f", digits, v);
    return text;
}

// A label that rounds to zero is "0", not "-0".
std::string without_negative_zero(std::string label) {
    if (label[0] == '-' && label.find_first_of("123456789") == std::string::npos) label.erase(0, 1);
    return label;
}

// The labels in one form, from `digits` decimals up until no two neighbours are the same.
std::vector<std::string> distinct_labels(const std::vector<double>& values, bool exponent, int digits) {
    for (;; ++digits) {  // rounding can still join two neighbours: one more digit then
        std::vector<std::string> labels;
        for (double v : values) labels.push_back(without_negative_zero(number_text(v, exponent, digits)));
        if (digits >= 17 || std::adjacent_find(labels.begin(), labels.end()) == labels.end()) return labels;
    }
}

std::size_t longest(const std::vector<std::string>& labels) {
    std::size_t n = 0;
    for (const std::string& l : labels) n = std::max(n, l.size());
    return n;
}

// Far ranges and fine steps take exponents, unless the plain decimals are shorter still
// (1 to 1+1e-12 reads better as 1.0000000000002 than as 1.0000000000002e+00).
std::vector<std::string> labels_for(const std::vector<double>& values, double step) {
    double largest = 0;
    for (double v : values) largest = std::max(largest, std::fabs(v));
    const int step_exponent = static_cast<int>(std::floor(std::log10(step) + 1e-9));
    std::vector<std::string> fixed = distinct_labels(values, false, std::max(0, -step_exponent));
    if (!(step_exponent < -4 || largest >= 1e7)) return fixed;
    const int largest_exponent = largest > 0 ? static_cast<int>(std::floor(std::log10(largest))) : 0;
    std::vector<std::string> exponent = distinct_labels(values, true, std::max(0, largest_exponent - step_exponent));
    return longest(fixed) < longest(exponent) ? fixed : exponent;
}

// The two ends alone, where no round step fits the range.
AxisTicks end_ticks(double low, double high) {
    return {{low, high}, {number_text(low, true, 16), number_text(high, true, 16)}};
}

}  // namespace

AxisTicks round_ticks(double low, double high, int most) {
    AxisTicks ticks;
    most = std::max(most, 2);
    const double range = high - low;
    if (!(range > 0) || !std::isfinite(range)) return end_ticks(low, high);
    // The first step tried is at most range / most, so the step found leaves two ticks or more.
    for (double power = std::pow(10.0, std::floor(std::log10(range / most))); power > 0 && std::isfinite(power);
         power *= 10) {
        for (double mantissa : {1.0, 2.0, 5.0}) {
            const double step = mantissa * power;
            const double first = std::ceil(low / step - 1e-9), last = std::floor(high / step + 1e-9);
            const double count = last - first + 1;
            if (!(count <= most)) continue;
            if (count < 2) break;
            for (int k = 0; k < static_cast<int>(count); ++k)
                ticks.values.push_back((first + k) * step + 0.0);  // + 0.0: no -0
            ticks.labels = labels_for(ticks.values, step);
            return ticks;
        }
    }
    return end_ticks(low, high);  // a range below the smallest powers of ten
}
