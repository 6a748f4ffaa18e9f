// calc/operation.h — the record of one Base Calculator operation, the 15 value domains its
// operands are checked against, and the constant table of the 83 default operations.
#pragma once
#include <array>
#include <cstdint>

inline constexpr int operation_count = 83;
inline constexpr int identifier_slots = 5;
inline constexpr int identifier_capacity = 50;  // 49 characters and the terminator
inline constexpr int max_identifier_length = identifier_capacity - 1;
inline constexpr std::uint8_t unused_domain = 15;  // b_domain of an operation that reads no b

// Text fields are NUL-terminated and NUL-padded; used identifier slots come first and the
// first empty slot ends the list. `domains` packs bits 0–3 a_domain, bits 4–7 b_domain and
// bit 8 uses_b; bits 9–15 stay zero.
struct Operation {
    char name[100];
    char description[100];
    char identifiers[identifier_slots][identifier_capacity];
    std::uint16_t domains;

    constexpr std::uint8_t a_domain() const { return domains & 0x0F; }
    constexpr std::uint8_t b_domain() const { return (domains >> 4) & 0x0F; }
    constexpr bool uses_b() const { return (domains >> 8) & 1; }
};

// The packed word of an operation reading a from domain `a` and b from domain `b`
// (unused_domain: b is not read).
constexpr std::uint16_t operand_domains(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint16_t>(a | (b << 4) | ((b != unused_domain ? 1 : 0) << 8));
}

// A closed range [minimum, maximum], kept in extended precision.
struct ValueDomain {
    long double minimum;
    long double maximum;
};
inline constexpr int value_domain_count = 15;

extern const std::array<ValueDomain, value_domain_count> value_domains;
extern const std::array<Operation, operation_count> default_operations;

// Operation numbers referred to by name.
namespace op {
inline constexpr int exit = 0, sum = 1, calculator_informations = 82;
}
