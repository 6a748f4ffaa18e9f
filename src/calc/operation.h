// calc/operation.h — the record of one Base Calculator operation, the 15 value domains its
// operands are checked against, and the constant table of the 83 default operations.
#pragma once
#include <array>
#include <cstdint>

inline constexpr int operation_count = 83;
inline constexpr int identifier_slots = 5;
inline constexpr int identifier_capacity = 50;  // 49 characters and the terminator
inline constexpr int max_identifier_length = identifier_capacity - 1;

// The value domains by index, named after the range each holds. Some ranges appear twice
// under two indices (the integer types of one width); the index, not the range, is stored.
enum class Domain : std::uint8_t {
    Flag = 0,          // 0 or 1
    Unsigned8 = 1,
    Only127 = 2,       // used by no default operation
    Signed32 = 3,
    Signed16 = 4,
    Signed32Long = 5,
    Signed64 = 6,
    Unsigned64 = 7,
    Unsigned32 = 8,
    Unsigned16 = 9,
    Unsigned32Long = 10,
    Unsigned64Size = 11,
    Single = 12,       // the floating-point domains, which NaN passes
    Double = 13,
    Extended = 14,
    Unused = 15,       // b_domain of an operation that reads no b
};
constexpr std::uint8_t domain_index(Domain d) { return static_cast<std::uint8_t>(d); }

// Text fields are NUL-terminated and NUL-padded; used identifier slots come first and the
// first empty slot ends the list. `domains` packs bits 0–3 a_domain, bits 4–7 b_domain and
// bit 8 uses_b; bits 9–15 stay zero.
struct Operation {
    char name[100];
    char description[100];
    char identifiers[identifier_slots][identifier_capacity];
    std::uint16_t domains;

    constexpr Domain a_domain() const { return static_cast<Domain>(domains & 0x0F); }
    constexpr Domain b_domain() const { return static_cast<Domain>((domains >> 4) & 0x0F); }
    constexpr bool uses_b() const { return (domains >> 8) & 1; }
};

// The packed word of an operation reading a from domain `a` and b from domain `b`
// (Domain::Unused: b is not read).
constexpr std::uint16_t operand_domains(Domain a, Domain b) {
    return static_cast<std::uint16_t>(domain_index(a) | (domain_index(b) << 4) |
                                      ((b != Domain::Unused ? 1 : 0) << 8));
}

// A closed range [minimum, maximum], kept in extended precision.
struct ValueDomain {
    long double minimum;
    long double maximum;
};
inline constexpr int value_domain_count = 15;

extern const std::array<ValueDomain, value_domain_count> value_domains;
extern const std::array<Operation, operation_count> default_operations;
// The storage of the working table (calc/operation_table.h), laid out as the defaults by the
// compiler, so that nothing is copied at start.
extern std::array<Operation, operation_count> working_operations;

// The operation numbers, in table order. They are fixed: the Base Calculator dispatches on
// them and users type them.
namespace op {
inline constexpr int exit = 0, sum = 1, subtraction = 2, multiplication = 3, division = 4,
    rest = 5, binary_sum = 6, binary_subtraction = 7, complement = 8, exponentiation = 9,
    exponential = 10, exponential_2 = 11, n_root = 12, logarithm = 13, logarithm_2 = 14,
    logarithm_n = 15, bit_counter = 16, unsigned_bit_counter = 17, program_version = 18,
    change_precision = 19, change_stabilizer_factor = 20, change_random_seed = 21,
    change_fibonacci_mmi = 22, change_factorial_mmi = 23, transform_angles = 24, sin = 25,
    cos = 26, tan = 27, csc = 28, sec = 29, cot = 30, asin = 31, acos = 32, atan = 33, atan2 = 34,
    acsc = 35, asec = 36, acot = 37, gcd = 38, lcm = 39, approximation = 40, geometric_sum = 41,
    harmonic_sum = 42, generalized_harmonic_sum = 43, fibonacci_sum = 44, factorial_sum = 45,
    summation = 46, productory = 47, media = 48, geometric_media = 49, harmonic_media = 50,
    power_media = 51, mid_value = 52, median = 53, celsius_fahrenheit = 54, celsius_kelvin = 55,
    celsius_rankine = 56, celsius_reaumur = 57, celsius_newton = 58, celsius_delisle = 59,
    celsius_romer = 60, fahrenheit_kelvin = 61, fahrenheit_rankine = 62, fahrenheit_reaumur = 63,
    reaumur_rankine = 64, speed_units = 65, first_n_sum = 66, square_root = 67, cube_root = 68,
    factorial = 69, fibonacci = 70, permutations = 71, combinations = 72, pascal_triangle = 73,
    roman_numbers = 74, first_n_primes = 75, nth_prime = 76, primorial = 77,
    first_n_prime_sum = 78, fibonaccial = 79, base_conversion = 80, random_matrix = 81,
    calculator_informations = 82;
}
static_assert(op::calculator_informations + 1 == operation_count);
