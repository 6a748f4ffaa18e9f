// numlib/memoizer.cpp — the Fibonacci and factorial caches and the sequences built on them.
// The caches hold values modulo 2^64, which are the exact values up to F(93) and 20!; a value
// beyond those is computed in wide integers and rounded to the nearest double once, and one
// past the double range is +infinity with errno ERANGE.
#include "numlib/memoizer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "numlib/truncation.h"
#include "numlib/wide_unsigned.h"
#include "settings/layout.h"
#include "shell/output.h"

std::array<Memoizer, 2> memoizers;

namespace {

constexpr std::uint64_t sentinel = 0xFFFFFFFFFFFFFFFFull;
constexpr std::uint64_t last_cacheable = 255;
constexpr std::uint64_t last_exact_fibonacci = 93;  // F(94) needs 65 bits
constexpr std::uint64_t last_exact_factorial = 20;  // 21! needs 66 bits
constexpr std::uint64_t last_finite_fibonacci = 1476;
constexpr std::uint64_t last_finite_factorial = 170;

double as_result(std::uint64_t value) { return value == sentinel ? -1.0 : static_cast<double>(value); }

// F(n) and F(n + 1) modulo 2^64 by fast doubling.
std::pair<std::uint64_t, std::uint64_t> fibonacci_pair(std::uint64_t n) {
    std::uint64_t a = 0, b = 1;  // F(k), F(k + 1) for k = the bits of n read so far
    for (int bit = 63; bit >= 0; --bit) {
        const std::uint64_t even = a * (2 * b - a);  // F(2k)
        const std::uint64_t odd = a * a + b * b;     // F(2k + 1)
        if ((n >> bit) & 1) { a = odd; b = even + odd; } else { a = even; b = odd; }
    }
    return {a, b};
}

std::uint64_t factorial_direct(std::uint64_t n) {
    std::uint64_t product = 1;
    for (std::uint64_t i = 2; i <= n; ++i) product *= i;
    return product;
}

WideUnsigned wide_fibonacci(std::uint64_t n) {
    WideUnsigned current(0), next(1);
    for (std::uint64_t i = 0; i < n; ++i) {
        WideUnsigned after = current;
        after.add(next);
        current = std::move(next);
        next = std::move(after);
    }
    return current;
}

double rounded_fibonacci(std::uint64_t n) {
    return n > last_finite_fibonacci ? overflowed() : wide_fibonacci(n).to_double();
}

double rounded_factorial(std::uint64_t n) {
    if (n > last_finite_factorial) return overflowed();
    WideUnsigned product(1);
    for (std::uint64_t i = 2; i <= n; ++i) product.multiply(i);
    return product.to_double();
}

// The value at index n, from its value modulo 2^64 while that is the exact one.
double fibonacci_value(std::uint64_t n, std::uint64_t modulo) {
    return n <= last_exact_fibonacci ? as_result(modulo) : rounded_fibonacci(n);
}

double factorial_value(std::uint64_t n, std::uint64_t modulo) {
    return n <= last_exact_factorial ? as_result(modulo) : rounded_factorial(n);
}

// Grows the cache so that it holds index n; false on exhaustion.
bool make_room(Memoizer& m, std::uint64_t n) {
    try {
        if (m.buffer.size() < n + 1) m.buffer.resize(n + 1);
        return true;
    } catch (const std::bad_alloc&) {
        report_out_of_memory(nullptr);
        return false;
    }
}

bool first_allocation(Memoizer& m, std::uint64_t second) {
    if (!m.buffer.empty()) return true;
    if (!make_room(m, 1)) return false;
    m.buffer[0] = second == 0 ? 0 : 1;  // F(0) = 0, 0! = 1
    m.buffer[1] = 1;
    return true;
}

bool extends(const Memoizer& m, std::uint64_t n, std::uint8_t maximum) {
    return m.count < maximum && n <= last_cacheable;
}

}  // namespace

double fibonacci(double x) {
    if (!(x > 0.0)) return 0.0;
    const std::uint64_t n = truncate_to_u64(x);
    Memoizer& m = memoizers[FIBONACCI_MEMOIZER];
    if (!first_allocation(m, 0)) return 0.0;
    if (n < m.count) return fibonacci_value(n, m.buffer[n]);
    if (!extends(m, n, current_layout().max_fibonacci_index))
        return n <= last_exact_fibonacci ? as_result(fibonacci_pair(n).first) : rounded_fibonacci(n);
    if (!make_room(m, n)) return -1.0;
    std::uint64_t previous = 0, current = 1, i = 2;
    if (m.count > 0) {
        previous = m.buffer[m.count - 1];
        current = m.buffer[m.count];
        i = m.count + 1u;
    }
    for (; i <= n; ++i) {
        const std::uint64_t next = previous + current;
        m.buffer[i] = next;
        previous = current;
        current = next;
    }
    m.count = static_cast<std::uint8_t>(n);
    return fibonacci_value(n, m.buffer[n]);
}

double factorial(double x) {
    if (!(x >= 0.0)) return 0.0;
    const std::uint64_t n = truncate_to_u64(x);
    Memoizer& m = memoizers[FACTORIAL_MEMOIZER];
    if (!first_allocation(m, 1)) return -1.0;
    if (n < m.count) return factorial_value(n, m.buffer[n]);
    if (!extends(m, n, current_layout().max_factorial_index))
        return n <= last_exact_factorial ? as_result(factorial_direct(n)) : rounded_factorial(n);
    std::uint64_t product = 1, i = 2;
    if (m.count > 0) {
        product = m.buffer[m.count];
        i = m.count + 1u;
    }
    if (!make_room(m, n)) return as_result(product);
    for (; i <= n; ++i) {
        product *= i;
        m.buffer[i] = product;
    }
    m.count = static_cast<std::uint8_t>(n);
    return factorial_value(n, m.buffer[n]);
}

double SuccessionWalk::next() {
    const std::uint64_t i = index_++;
    const Layout& layout = current_layout();
    const Memoizer& m = memoizers[factorials_ ? FACTORIAL_MEMOIZER : FIBONACCI_MEMOIZER];
    const std::uint8_t maximum = factorials_ ? layout.max_factorial_index : layout.max_fibonacci_index;
    // Within the exact range, or where the call would still grow its cache: the call itself.
    if (i <= (factorials_ ? last_exact_factorial : last_exact_fibonacci) || m.buffer.empty() ||
        (i >= m.count && extends(m, i, maximum))) {
        wide_ = false;
        return factorials_ ? factorial(static_cast<double>(i)) : fibonacci(static_cast<double>(i));
    }
    if (i > (factorials_ ? last_finite_factorial : last_finite_fibonacci)) return overflowed();
    if (factorials_) {
        if (!wide_) current_ = WideUnsigned(factorial_direct(last_exact_factorial));
        for (std::uint64_t k = wide_ ? i : last_exact_factorial + 1; k <= i; ++k) current_.multiply(k);
    } else {
        if (!wide_) {  // F(i - 1) and F(i) once in full, then one addition a step
            previous_ = wide_fibonacci(i - 1);
            current_ = wide_fibonacci(i);
        } else {
            WideUnsigned after = previous_;
            after.add(current_);
            previous_ = std::move(current_);
            current_ = std::move(after);
        }
    }
    wide_ = true;
    return current_.to_double();
}

void release_memoizer(std::uint8_t index) {
    if (index >= memoizers.size()) return;
    std::vector<std::uint64_t>().swap(memoizers[index].buffer);
    memoizers[index].count = 0;
}

void flush_memoizer(std::uint8_t index) {
    if (index >= memoizers.size()) return;
    release_memoizer(index);
    print_system("%s Function Memoizer has been properly flushed.\n\n",
                 index == FIBONACCI_MEMOIZER ? "Fibonacci" : "Factorial");
}

void reset_memoizers() {
    release_memoizer(FIBONACCI_MEMOIZER);
    release_memoizer(FACTORIAL_MEMOIZER);
}

// While every term is exact the terms are summed in double; beyond, the sum is built exactly
// and rounded once.
// The memoized routine is still called for every term the cache may hold.
double fibonacci_sum(double x) {
    const std::uint64_t n = truncate_to_u64(x);
    double sum = 0.0;
    for (std::uint64_t k = 0; k < n && k <= last_cacheable; ++k) sum += fibonacci(static_cast<double>(k));
    if (n <= last_exact_fibonacci + 1) return sum;
    if (n > last_finite_fibonacci + 1) return overflowed();  // a term is past the range
    WideUnsigned exact(0), current(0), next(1);
    for (std::uint64_t k = 0; k < n; ++k) {
        exact.add(current);
        WideUnsigned after = current;
        after.add(next);
        current = std::move(next);
        next = std::move(after);
    }
    return exact.to_double();
}

double factorial_sum(double x) {
    // The cache never grows past 255; 171! is already past the double range.
    const std::uint64_t n = std::min<std::uint64_t>(truncate_to_u64(x), last_cacheable + 1);
    double sum = 0.0;
    for (std::uint64_t k = 0; k < n; ++k) sum += factorial(static_cast<double>(k));
    if (n <= last_exact_factorial + 1) return sum;
    if (n > last_finite_factorial + 1) return overflowed();
    WideUnsigned exact(1), term(1);  // 0!
    for (std::uint64_t k = 1; k < n; ++k) {
        term.multiply(k);
        exact.add(term);
    }
    return exact.to_double();
}

// The product passes the double range at m = 56, well inside the cache's 255 indexes.
double fibonaccial(double x) {
    if (!(x > 0.0)) return 0.0;
    const std::uint64_t m = steps_below(x);
    double product = 1.0;
    for (std::uint64_t k = 1; k <= m && k <= last_cacheable; ++k) product *= fibonacci(static_cast<double>(k));
    return std::isinf(product) || m > last_cacheable ? overflowed() : product;
}

namespace {

// a and b whole, 0 ≤ b ≤ a < 2^64: the case computed as an exact product.
bool whole_choice(double a, double b, std::uint64_t& ua, std::uint64_t& ub) {
    if (!(b >= 0.0 && b <= a && a < 18446744073709551616.0)) return false;
    if (std::trunc(a) != a || std::trunc(b) != b) return false;
    ua = static_cast<std::uint64_t>(a);
    ub = static_cast<std::uint64_t>(b);
    return true;
}

// a · (a − 1) · … · (a − b + 1). Every factor but the last is at least 2, so the product is
// past the double range within about a thousand steps.
double falling_product(std::uint64_t a, std::uint64_t b) {
    WideUnsigned product(1);
    for (std::uint64_t i = 0; i < b; ++i) {
        product.multiply(a - i);
        if (product.past_double_range()) return overflowed();
    }
    return product.to_double();
}

// C(a, b) as C(m + 1, 1), C(m + 2, 2), … with m = a − k, k = min(b, a − b): each step
// multiplies by m + i and divides by i exactly, and at least doubles the value.
double binomial(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t k = std::min(b, a - b), m = a - k;
    WideUnsigned value(1);
    for (std::uint64_t i = 1; i <= k; ++i) {
        value.multiply(m + i);
        value.divide(i);
        if (value.past_double_range()) return overflowed();
    }
    return value.to_double();
}

}  // namespace

double permutations(double a, double b) {
    std::uint64_t ua = 0, ub = 0;
    if (whole_choice(a, b, ua, ub)) return falling_product(ua, ub);
    const double whole = factorial(a);
    return whole / factorial(a - b);
}

double combinations(double a, double b) {
    std::uint64_t ua = 0, ub = 0;
    if (whole_choice(a, b, ua, ub)) return binomial(ua, ub);
    const double whole = factorial(a);
    const double chosen = factorial(b);
    return whole / (chosen * factorial(a - b));
}
