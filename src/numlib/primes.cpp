// numlib/primes.cpp — trial division up to the square root, in 32-bit arithmetic while the
// number fits, and the incremental scans of the prime sequence.
#include "numlib/primes.h"

#include "numlib/truncation.h"
#include "platform/console.h"
#include "platform/stop_request.h"
#include "platform/termination.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

// True when odd n ≥ 3 has no odd divisor d with 3 ≤ d ≤ √n. A test of a number near 2^64
// takes seconds, so SIGTERM and SIGHUP cut it (every 2^17 divisors, about a millisecond); the
// answer is then true, which ends every scan at once, and no caller shows it.
template <typename Unsigned>
bool no_odd_divisor(Unsigned n) {
    for (Unsigned d = 3; d <= n / d; d += 2) {
        if (n % d == 0) return false;
        if ((d & 0x3FFFF) == 1 && platform::termination_status() != 0) return true;
    }
    return true;
}

bool odd_has_no_divisor(std::uint64_t n) {
    if (n <= 0xFFFFFFFFu) return no_odd_divisor(static_cast<std::uint32_t>(n));
    return no_odd_divisor(n);
}

// The sequence 3, 5, 7, 11, …: the member after `candidate` (callers start from 1).
// Even candidates above 2 are never prime under either test, so they are skipped.
std::uint64_t next_member(std::uint64_t candidate) {
    candidate += candidate % 2 == 0 ? 1 : 2;
    while (!is_prime_selected(candidate)) candidate += 2;
    return candidate;
}

// Walks the first `count` members, calling `take` with each; false when a stop request
// (Ctrl+C, SIGTERM, SIGHUP) stopped it. Asked at every member: a member's test costs more.
template <typename Take>
bool scan_members(std::uint64_t count, Take take) {
    std::uint64_t member = 1;
    for (std::uint64_t k = 1; k <= count; ++k) {
        if (platform::stop_requested()) return false;
        member = next_member(member);
        take(member);
        if (k == count) break;
    }
    return true;
}

}  // namespace

bool is_prime_trial(std::uint64_t n) {
    if (n < 3) return true;  // no divisor d with 2 ≤ d < n
    if (n % 2 == 0) return false;
    return odd_has_no_divisor(n);
}

bool is_prime_odd(std::uint64_t n) {
    if (n % 2 == 0) return false;
    if (n <= 8) return true;
    return odd_has_no_divisor(n);
}

bool is_prime_selected(std::uint64_t n) {
    return setting_on(BoolSetting::LazyExecution) ? is_prime_trial(n) : is_prime_odd(n);
}

double nth_prime(double x) {
    const std::uint64_t n = truncate_to_u64(x);
    if (n < 1) return 0.0;
    std::uint64_t last = 0;
    if (!scan_members(n, [&](std::uint64_t member) { last = member; })) return 0.0;
    return static_cast<double>(last);
}

double primorial(double x) {
    if (!(x > 0.0)) return 0.0;
    double product = 1.0;
    if (!scan_members(steps_below(x), [&](std::uint64_t p) { product *= static_cast<double>(p); }))
        return 0.0;
    return product;
}

double prime_sum(double x) {
    if (!(x > 0.0)) return 0.0;
    double sum = 0.0;
    if (!scan_members(steps_below(x), [&](std::uint64_t p) { sum += static_cast<double>(p); }))
        return 0.0;
    return sum;
}

void list_primes(std::uint64_t first, std::uint64_t last) {
    print_plain("%s", SEPARATOR_LINE);
    print_stop_hint();
    print_plain("%s", SEPARATOR_LINE);
    print_plain("%s", SEPARATOR_LINE);
    unsigned long long count = 0;
    for (std::uint64_t i = first; first <= last; ++i) {
        if (is_prime_selected(i)) {
            platform::stop_if_terminating();  // the test may have been cut short
            ++count;
            print_colored(ColorRole::User, "- %llu: %llu;\n", count, static_cast<unsigned long long>(i));
            if (check_stop_request()) return;
        }
        if (i == last) break;
    }
    print_plain("%s", SEPARATOR_LINE);
    print_colored(ColorRole::User, "\n%llu PRIME NUMBERS has been correctly printed.\n\n", count);
}
