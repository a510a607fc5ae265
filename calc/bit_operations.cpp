/*
 * Wraps 64-bit integer operations as functions on long double, which the evaluator registers by
 * the names in the two tables at the end. Operands pass through Pattern or Count, the operation
 * runs on unsigned words, and SignedValue turns the result back. The operation is a template
 * argument, so each table entry stays a plain function pointer.
 */
#include "calc/bit_operations.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace
{
const long double kNaN = std::numeric_limits<long double>::quiet_NaN();
const long double kTwoPow63 = 9223372036854775808.0L;
const long double kTwoPow64 = 18446744073709551616.0L;

std::optional<std::uint64_t> Pattern(long double value)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // It must precede the casts, as converting an out-of-range floating value to an integer is
    // undefined.
    if (!(value >= -kTwoPow63 && value < kTwoPow64) || std::trunc(value) != value)
        return std::nullopt;
    if (value >= kTwoPow63)
        return static_cast<std::uint64_t>(value);
    // A negative value goes through the signed type because its direct conversion to unsigned is
    // undefined; -1 becomes 0xFFFFFFFFFFFFFFFF.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
}

std::optional<unsigned> Count(long double value)
{
    if (!(value >= 0 && value <= 63) || std::trunc(value) != value)
        return std::nullopt;
    return static_cast<unsigned>(value);
}

// With the top bit set, all ones gives ~bits = 0 and so -1, while 0x8000000000000000 gives -(2^63
// - 1) - 1 = -2^63.
long double SignedValue(std::uint64_t bits)
{
    // The pattern's value as a signed integer, without the conversion that is implementation-defined before C++20.
    return bits >> 63 ? -static_cast<long double>(~bits) - 1 : static_cast<long double>(bits);
}

template <std::uint64_t (*Operation)(std::uint64_t)>
long double OnPattern(long double value)
{
    const std::optional<std::uint64_t> bits = Pattern(value);
    return bits ? SignedValue(Operation(*bits)) : kNaN;
}

template <std::uint64_t (*Operation)(std::uint64_t, std::uint64_t)>
long double OnPatterns(long double left, long double right)
{
    const std::optional<std::uint64_t> leftBits = Pattern(left);
    const std::optional<std::uint64_t> rightBits = Pattern(right);
    return leftBits && rightBits ? SignedValue(Operation(*leftBits, *rightBits)) : kNaN;
}

template <std::uint64_t (*Operation)(std::uint64_t, unsigned)>
long double OnPatternAndCount(long double value, long double count)
{
    const std::optional<std::uint64_t> bits = Pattern(value);
    const std::optional<unsigned> by = Count(count);
    return bits && by ? SignedValue(Operation(*bits, *by)) : kNaN;
}

long double BitCount(long double value)
{
    std::optional<std::uint64_t> bits = Pattern(value);
    if (!bits)
        return kNaN;
    int set = 0;
    // Each pass clears the lowest set bit: 12 (1100) becomes 8, then 0, which counts 2.
    for (; *bits; *bits &= *bits - 1)
        ++set;
    return set;
}

std::uint64_t Not(std::uint64_t a)
{
    return ~a;
}

std::uint64_t And(std::uint64_t a, std::uint64_t b)
{
    return a & b;
}

std::uint64_t Or(std::uint64_t a, std::uint64_t b)
{
    return a | b;
}

std::uint64_t Xor(std::uint64_t a, std::uint64_t b)
{
    return a ^ b;
}

std::uint64_t LeftShift(std::uint64_t a, unsigned n)
{
    // Count keeps n at 63 or less; a shift by 64 would be undefined.
    return a << n;
}

std::uint64_t RightShift(std::uint64_t a, unsigned n)
{
    return a >> n;
}

std::uint64_t RotateLeft(std::uint64_t a, unsigned n)
{
    // Without the test, n = 0 would shift right by 64, which is undefined.
    return n == 0 ? a : (a << n) | (a >> (64 - n));
}

std::uint64_t RotateRight(std::uint64_t a, unsigned n)
{
    return n == 0 ? a : (a >> n) | (a << (64 - n));
}
}

const UnaryBitFunction kUnaryBitFunctions[2] = {
    {"bitnot", OnPattern<Not>},
    {"bitcount", BitCount},
};

const BinaryBitFunction kBinaryBitFunctions[7] = {
    {"bitand", OnPatterns<And>},
    {"bitor", OnPatterns<Or>},
    {"bitxor", OnPatterns<Xor>},
    {"bitlshift", OnPatternAndCount<LeftShift>},
    {"bitrshift", OnPatternAndCount<RightShift>},
    {"bitrol", OnPatternAndCount<RotateLeft>},
    {"bitror", OnPatternAndCount<RotateRight>},
};
