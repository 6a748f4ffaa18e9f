// numlib/memoizer.cpp — the Fibonacci and factorial caches and the sequences built on them.
// Values are modulo 2^64; indexes beyond the cache are computed directly with the same
// answers (fast doubling for Fibonacci; n! is 0 modulo 2^64 from n = 66 on).
#include "numlib/memoizer.h"

#include <algorithm>
#include <new>

#include "numlib/truncation.h"
#include "platform/interrupt.h"
#include "settings/layout.h"
#include "shell/output.h"

std::array<Memoizer, 2> memoizers;

namespace {

constexpr std::uint64_t sentinel = 0xFFFFFFFFFFFFFFFFull;
constexpr std::uint64_t last_cacheable = 255;
constexpr std::uint64_t factorial_zero_from = 66;  // 66! holds 2^64
constexpr std::uint64_t interrupt_stride = 0xFFFF;

double as_result(std::uint64_t value) { return value == sentinel ? -1.0 : static_cast<double>(value); }

bool stop_requested(std::uint64_t step) {
    return (step & interrupt_stride) == 0 && platform::interrupt_pending();
}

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
    if (n >= factorial_zero_from) return 0;
    std::uint64_t product = 1;
    for (std::uint64_t i = 2; i <= n; ++i) product *= i;
    return product;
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
    if (n < m.count) return as_result(m.buffer[n]);
    if (!extends(m, n, current_layout().max_fibonacci_index))
        return as_result(fibonacci_pair(n).first);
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
    return as_result(m.buffer[n]);
}

double factorial(double x) {
    if (!(x >= 0.0)) return 0.0;
    const std::uint64_t n = truncate_to_u64(x);
    Memoizer& m = memoizers[FACTORIAL_MEMOIZER];
    if (!first_allocation(m, 1)) return -1.0;
    if (n < m.count) return as_result(m.buffer[n]);
    if (!extends(m, n, current_layout().max_factorial_index)) return as_result(factorial_direct(n));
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
    return as_result(m.buffer[n]);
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

double fibonacci_sum(double x) {
    const std::uint64_t n = truncate_to_u64(x);
    double sum = 0.0;
    std::uint64_t k = 0;
    for (; k < n && k <= last_cacheable; ++k) sum += fibonacci(static_cast<double>(k));
    if (k == n) return sum;
    auto [current, next] = fibonacci_pair(k);
    for (; k < n && !stop_requested(k); ++k) {
        sum += as_result(current);
        const std::uint64_t after = current + next;
        current = next;
        next = after;
    }
    return sum;
}

double factorial_sum(double x) {
    // From 66 on every term is 0 and adds nothing; the cache never grows past 255.
    const std::uint64_t n = std::min<std::uint64_t>(truncate_to_u64(x), last_cacheable + 1);
    double sum = 0.0;
    for (std::uint64_t k = 0; k < n; ++k) sum += factorial(static_cast<double>(k));
    return sum;
}

double fibonaccial(double x) {
    if (!(x > 0.0)) return 0.0;
    const std::uint64_t m = steps_below(x);
    double product = 1.0;
    std::uint64_t k = 1;
    for (; k <= m && k <= last_cacheable; ++k) product *= fibonacci(static_cast<double>(k));
    if (k > m) return product;
    auto [current, next] = fibonacci_pair(k);
    for (; k <= m && !stop_requested(k); ++k) {
        product *= as_result(current);
        const std::uint64_t after = current + next;
        current = next;
        next = after;
        if (k == m) break;  // m may be the largest count: never step past it
    }
    return product;
}

double permutations(double a, double b) {
    const double whole = factorial(a);
    return whole / factorial(a - b);
}

double combinations(double a, double b) {
    const double whole = factorial(a);
    const double chosen = factorial(b);
    return whole / (chosen * factorial(a - b));
}
