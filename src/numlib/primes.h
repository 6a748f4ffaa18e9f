// numlib/primes.h — the two primality tests and the prime sequence 3, 5, 7, 11, … (2 is not a
// member) with its n-th term, product, sum and listing.
#pragma once
#include <cstdint>

// Divisors d = 2, 3, … below n: false at the first that divides n, else true (so 0, 1 and 2
// count as prime; callers ask about n ≥ 3). Stops at the square root: same answers.
bool is_prime_trial(std::uint64_t n);
// Even n is not prime; odd n ≤ 8 is; otherwise odd divisors while d² ≤ n.
bool is_prime_odd(std::uint64_t n);
// is_prime_trial while "Lazy Execution" is on, is_prime_odd while it is off.
bool is_prime_selected(std::uint64_t n);

// The trunc(x)-th member (nth_prime(1) = 3); n < 1 gives 0. The scans below stop early when a
// stop is requested (platform/stop_request.h) and return 0; the request stays so that callers
// can tell.
double nth_prime(double x);
// Product and sum of the first ⌈x⌉ members; x ≤ 0 gives 0.
double primorial(double x);
double prime_sum(double x);

// Lists the members in [first, last] numbered from 1 with the stop protocol after each, and
// the count line at the end (also for an empty interval). SIGTERM and SIGHUP end it within a
// millisecond even between members.
void list_primes(std::uint64_t first, std::uint64_t last);
