#pragma once

// The bit functions of expressions. Each works on the 64-bit two's-complement pattern of an integral
// operand in [-2^63, 2^64), so that 0xFFFFFFFFFFFFFFFF, -1 and 18446744073709551615 are one pattern, and
// gives the resulting pattern read as a signed 64-bit integer, as a typed 0x number is read. A
// non-integral or out-of-range operand, or a count outside 0 to 63, gives NaN.

struct UnaryBitFunction
{
    const char* name;
    long double (*apply)(long double value);
};

struct BinaryBitFunction
{
    const char* name;
    long double (*apply)(long double left, long double right);
};

// bitnot(a), bitcount(a): the complement, and the number of bits set (0 to 64).
extern const UnaryBitFunction kUnaryBitFunctions[2];
// bitand, bitor, bitxor (a;b); bitlshift, bitrshift (logical), bitrol, bitror (a;n).
extern const BinaryBitFunction kBinaryBitFunctions[7];
