// numlib/wide_unsigned.cpp — 64-bit limbs, products and quotients through 128-bit integers.
#include "numlib/wide_unsigned.h"

#include <bit>
#include <cerrno>
#include <cmath>

namespace {
// __int128 is not an ISO C++ type; __extension__ keeps pedantic builds from complaining about it.
__extension__ typedef unsigned __int128 DoubleLimb;
}

double overflowed() {
    errno = ERANGE;
    return HUGE_VAL;
}

// Zero is held as no limbs at all, which keeps the rule that the top limb is never zero.
WideUnsigned::WideUnsigned(std::uint64_t value) {
    if (value != 0) limbs_.push_back(value);
}

// bit_length reads only the top limb, so any step that can leave zeros there has to end with this.
void WideUnsigned::trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

void WideUnsigned::add(const WideUnsigned& other) {
    if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        // At most 2 · (2^64 − 1) + 1 = 2^65 − 1, so the carry is 0 or 1. Both limbs are read
        // before the write below, so adding a number to itself works.
        const DoubleLimb sum = DoubleLimb{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
        limbs_[i] = static_cast<std::uint64_t>(sum);
        carry = static_cast<std::uint64_t>(sum >> 64);
    }
    if (carry != 0) limbs_.push_back(carry);
}

void WideUnsigned::multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs_) {
        // Cannot overflow: (2^64 − 1)² + (2^64 − 1) is still below 2^128.
        const DoubleLimb product = DoubleLimb{limb} * factor + carry;
        limb = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0) limbs_.push_back(carry);
    // A factor of 0 turns every limb into zero; trimming brings back the empty form.
    trim();
}

void WideUnsigned::divide(std::uint64_t divisor) {
    std::uint64_t remainder = 0;
    // Long division from the top limb down. The remainder stays below the divisor, so each partial
    // quotient fits one limb: 2^64 / 2 gives 0 remainder 1 on top, then 2^63 below. The divisor
    // must not be 0.
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        const DoubleLimb part = (DoubleLimb{remainder} << 64) | limbs_[i];
        limbs_[i] = static_cast<std::uint64_t>(part / divisor);
        remainder = static_cast<std::uint64_t>(part % divisor);
    }
    trim();
}

std::size_t WideUnsigned::bit_length() const {
    if (limbs_.empty()) return 0;
    return 64 * limbs_.size() - static_cast<std::size_t>(std::countl_zero(limbs_.back()));
}

// The top 64 bits converted once, with a sticky low bit standing for every bit below them:
// the conversion rounds at bit 11 of those 64, so the sticky bit only breaks exact ties.
double WideUnsigned::to_double() const {
    const std::size_t bits = bit_length();
    if (bits <= 64) return limbs_.empty() ? 0.0 : static_cast<double>(limbs_[0]);
    if (bits > beyond_double_bits) return overflowed();
    // With 130 bits, shift is 66, limb 1 and offset 2: top takes the upper 62 bits of limb 1 and
    // the two bits of limb 2.
    const std::size_t shift = bits - 64, limb = shift / 64, offset = shift % 64;
    std::uint64_t top = limbs_[limb] >> offset;
    // At offset 0 the top limb is already whole; a shift by 64 would be undefined and limb + 1
    // would lie past the end.
    if (offset != 0) top |= limbs_[limb + 1] << (64 - offset);
    bool sticky = offset != 0 && (limbs_[limb] << (64 - offset)) != 0;
    for (std::size_t i = 0; i < limb && !sticky; ++i) sticky = limbs_[i] != 0;
    if (sticky) top |= 1;
    const double value = std::ldexp(static_cast<double>(top), static_cast<int>(shift));
    // A value just under 2^1024 passes the bit test but can still round up to infinity.
    return std::isinf(value) ? overflowed() : value;
}
