#include "game/foundation/big_integer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "game/foundation/decimal.h"

namespace game {

namespace {

using Limb = unsigned long long;
using Wide = unsigned __int128;

constexpr uint32_t MAX_LIMBS = BigInteger::MAX_LIMBS;
constexpr Limb TOP_BIT = Limb{1} << 63;
constexpr int BYTES_PER_LIMB = 8;
constexpr size_t MAX_BYTES = MAX_LIMBS * BYTES_PER_LIMB;
// The largest power of ten in a limb: text is converted nineteen digits at a time.
constexpr Limb CHUNK = 10'000'000'000'000'000'000u;
constexpr int CHUNK_DIGITS = 19;

const char* const ADDITION_OVERFLOW = "Addition overflow.";
const char* const SUBTRACTION_OVERFLOW = "Subtraction overflow.";
const char* const MULTIPLICATION_OVERFLOW = "Multiplication overflow.";
const char* const DIVISION_OVERFLOW = "Division overflow.";
const char* const NEGATION_OVERFLOW = "Overflow in negation.\n";
const char* const CONSTRUCTOR_OVERFLOW = "Constructor overflow.";
const char* const BYTE_OVERFLOW = "Byte overflow in constructor.";
const char* const INVALID_STRING = "Invalid string in constructor.";
const char* const DIVISION_BY_ZERO = "Division by zero.";
const char* const MULTIPLIER_OUT_OF_RANGE = "Multiplier out of range.";

[[noreturn]] void ThrowOverflow(const char* message) {
    throw OverflowError(message);
}

// The low 128 bits of a magnitude: the whole of it up to two limbs.
Wide Low128(const Limb* limbs) {
    return Wide{limbs[1]} << 64 | limbs[0];
}

// Writes a magnitude of up to three limbs, given as its low 128 bits and a carry; returns its length.
uint32_t StoreWide(Limb* limbs, Wide low, Limb carry) {
    limbs[0] = static_cast<Limb>(low);
    limbs[1] = static_cast<Limb>(low >> 64);
    limbs[2] = carry;
    return carry != 0 ? 3 : (limbs[1] != 0 ? 2 : (limbs[0] != 0 ? 1 : 0));
}

// r = x + y + carry: one step of a carry chain. On x86-64 the intrinsics let the compiler emit a run
// of them as one adc (sbb) sequence; elsewhere the 128-bit form is what compilers recognise.
inline void AddWithCarry(Limb x, Limb y, unsigned char& carry, Limb& r) {
#if defined(__x86_64__)
    carry = _addcarry_u64(carry, x, y, &r);
#else
    const Wide sum = Wide{x} + y + carry;
    carry = static_cast<unsigned char>(sum >> 64);
    r = static_cast<Limb>(sum);
#endif
}

// r = x - y - borrow.
inline void SubtractWithBorrow(Limb x, Limb y, unsigned char& borrow, Limb& r) {
#if defined(__x86_64__)
    borrow = _subborrow_u64(borrow, x, y, &r);
#else
    const Wide difference = Wide{x} - y - borrow;
    borrow = static_cast<unsigned char>(difference >> 64) & 1;
    r = static_cast<Limb>(difference);
#endif
}

#if defined(__x86_64__)
// `step` ("adcq" or "sbbq") over the limbs of a and b into r, as one loop whose counting leaves the
// carry flag alone (lea, dec and jrcxz do not touch it), so the chain never stops to save it: the
// odd limbs first, counted in rcx, then four at a time, `blocks` of them. One index steps through all
// three operands.
#define STRATUM_CARRY_CHAIN_STEP(step, offset)                                                              \
    "movq " offset "(%[a],%[i],8), %%rax\n\t" step " " offset "(%[b],%[i],8), %%rax\n\tmovq %%rax, " offset \
    "(%[r],%[i],8)\n\t"
#define STRATUM_CARRY_CHAIN(step) \
    "xorl %%eax, %%eax\n\t"                                                                             \
    "jrcxz 2f\n"                                                                                        \
    "1:\n\t" STRATUM_CARRY_CHAIN_STEP(step, "0")                                                        \
    "leaq 1(%[i]), %[i]\n\t"                                                                            \
    "decq %%rcx\n\t"                                                                                    \
    "jnz 1b\n"                                                                                          \
    "2:\n\t"                                                                                            \
    "movq %[blocks], %%rcx\n\t"                                                                         \
    "jrcxz 4f\n"                                                                                        \
    "3:\n\t" STRATUM_CARRY_CHAIN_STEP(step, "0") STRATUM_CARRY_CHAIN_STEP(step, "8")                    \
        STRATUM_CARRY_CHAIN_STEP(step, "16") STRATUM_CARRY_CHAIN_STEP(step, "24")                       \
    "leaq 4(%[i]), %[i]\n\t"                                                                            \
    "decq %%rcx\n\t"                                                                                    \
    "jnz 3b\n"                                                                                          \
    "4:\n\t"                                                                                            \
    "setc %[carry]"
#endif

// r = a + b over `count` limbs (r may be a or b); returns the carry out.
[[gnu::always_inline]] inline unsigned char AddLimbs(Limb* r, const Limb* a, const Limb* b, size_t count) {
    unsigned char carry = 0;
#if defined(__x86_64__)
    size_t odd = count % 4;
    size_t index = 0;
    asm volatile(STRATUM_CARRY_CHAIN("adcq")
                 : [i] "+r"(index), "+c"(odd), [carry] "=q"(carry)
                 : [r] "r"(r), [a] "r"(a), [b] "r"(b), [blocks] "r"(count / 4)
                 : "rax", "cc", "memory");
#else
    for (; count > 0; --count, ++r, ++a, ++b) AddWithCarry(a[0], b[0], carry, r[0]);
#endif
    return carry;
}

// r = a - b over `count` limbs (r may be a or b); returns the borrow out.
[[gnu::always_inline]] inline unsigned char SubtractLimbs(Limb* r, const Limb* a, const Limb* b,
                                                          size_t count) {
    unsigned char borrow = 0;
#if defined(__x86_64__)
    size_t odd = count % 4;
    size_t index = 0;
    asm volatile(STRATUM_CARRY_CHAIN("sbbq")
                 : [i] "+r"(index), "+c"(odd), [carry] "=q"(borrow)
                 : [r] "r"(r), [a] "r"(a), [b] "r"(b), [blocks] "r"(count / 4)
                 : "rax", "cc", "memory");
#else
    for (; count > 0; --count, ++r, ++a, ++b) SubtractWithBorrow(a[0], b[0], borrow, r[0]);
#endif
    return borrow;
}

#if defined(__x86_64__)
#undef STRATUM_CARRY_CHAIN
#undef STRATUM_CARRY_CHAIN_STEP
#endif

// r = a + b for aLength >= bLength; the length of the sum, or MAX_LIMBS + 1 when it needs a limb more.
[[gnu::always_inline]] inline uint32_t AddMagnitudes(Limb* r, const Limb* a, uint32_t aLength, const Limb* b,
                                                     uint32_t bLength) {
    bool carry = AddLimbs(r, a, b, bLength) != 0;
    uint32_t i = bLength;
    for (; carry && i < aLength; ++i) {
        r[i] = a[i] + 1;
        carry = r[i] == 0;
    }
    std::copy(a + i, a + aLength, r + i);
    if (!carry) return aLength;
    if (aLength == MAX_LIMBS) return MAX_LIMBS + 1;
    r[aLength] = 1;
    return aLength + 1;
}

// r = a - b for |a| >= |b|; the caller trims.
void SubtractMagnitudes(Limb* r, const Limb* a, uint32_t aLength, const Limb* b, uint32_t bLength) {
    bool borrow = SubtractLimbs(r, a, b, bLength) != 0;
    uint32_t i = bLength;
    for (; borrow && i < aLength; ++i) {
        r[i] = a[i] - 1;
        borrow = a[i] == 0;
    }
    std::copy(a + i, a + aLength, r + i);
}

// r = a * y + carry over `length` limbs (r may be a); returns the limb above them. Four products at a
// time, then one carry chain over their halves: the chain never waits for a multiplication.
Limb MultiplyByLimb(Limb* r, const Limb* a, size_t length, Limb y, Limb carry) {
    for (; length >= 4; length -= 4, a += 4, r += 4) {
        const Wide p0 = Wide{a[0]} * y;
        const Wide p1 = Wide{a[1]} * y;
        const Wide p2 = Wide{a[2]} * y;
        const Wide p3 = Wide{a[3]} * y;
        unsigned char chain = 0;
        AddWithCarry(static_cast<Limb>(p0), carry, chain, r[0]);
        AddWithCarry(static_cast<Limb>(p1), static_cast<Limb>(p0 >> 64), chain, r[1]);
        AddWithCarry(static_cast<Limb>(p2), static_cast<Limb>(p1 >> 64), chain, r[2]);
        AddWithCarry(static_cast<Limb>(p3), static_cast<Limb>(p2 >> 64), chain, r[3]);
        // The high half of a product is at most 2^64 - 2, so this cannot wrap.
        carry = static_cast<Limb>(p3 >> 64) + chain;
    }
    for (; length > 0; --length, ++a, ++r) {
        const Wide product = Wide{a[0]} * y;
        unsigned char chain = 0;
        AddWithCarry(static_cast<Limb>(product), carry, chain, r[0]);
        carry = static_cast<Limb>(product >> 64) + chain;
    }
    return carry;
}

// w = w * multiplier + addend; false when the result needs more than MAX_LIMBS limbs.
bool MultiplyAdd(Limb* w, uint32_t& length, Limb multiplier, Limb addend) {
    const Limb carry = MultiplyByLimb(w, w, length, multiplier, addend);
    if (carry == 0) return true;
    if (length == MAX_LIMBS) return false;
    w[length++] = carry;
    return true;
}

// c2:c1:c0 += x * y: one product of a column sum.
inline void MultiplyAccumulate(Limb x, Limb y, Limb& c0, Limb& c1, Limb& c2) {
#if defined(__x86_64__)
    // Compilers spill or branch around the 128-bit form; this is the three-instruction chain.
    Limb low;
    Limb high;
    asm("mulq %3" : "=a"(low), "=d"(high) : "0"(x), "rm"(y) : "cc");
    asm("addq %3, %0\n\tadcq %4, %1\n\tadcq $0, %2"
        : "+r"(c0), "+r"(c1), "+r"(c2)
        : "r"(low), "r"(high)
        : "cc");
#else
    const Wide product = Wide{x} * y;
    const Wide low = Wide{c0} + static_cast<Limb>(product);
    const Wide high = Wide{c1} + static_cast<Limb>(product >> 64) + static_cast<Limb>(low >> 64);
    c0 = static_cast<Limb>(low);
    c1 = static_cast<Limb>(high);
    c2 += static_cast<Limb>(high >> 64);
#endif
}

// Adds the products x[t] * y[-t] for t < COUNT to the column sum c2:c1:c0.
template <uint32_t COUNT>
[[gnu::always_inline]] inline void SumColumn(const Limb* x, const Limb* y, Limb& c0, Limb& c1, Limb& c2) {
#pragma GCC unroll 16
    for (uint32_t t = 0; t < COUNT; ++t) MultiplyAccumulate(x[t], *(y - t), c0, c1, c2);
}

// Stores the finished column in `r` and moves the sum one limb down.
[[gnu::always_inline]] inline void EndColumn(Limb& r, Limb& c0, Limb& c1, Limb& c2) {
    r = c0;
    c0 = c1;
    c1 = c2;
    c2 = 0;
}

// The first M - 1 columns, K onwards: they hold K + 1 products each.
template <uint32_t M, uint32_t K>
[[gnu::always_inline]] inline void RampUp(Limb* r, const Limb* a, const Limb* b, Limb& c0, Limb& c1,
                                          Limb& c2) {
    if constexpr (K + 1 < M) {
        SumColumn<K + 1>(a, b + K, c0, c1, c2);
        EndColumn(r[K], c0, c1, c2);
        RampUp<M, K + 1>(r, a, b, c0, c1, c2);
    }
}

// The last M - 1 columns, J onwards, with `a` at the first factor limb of the last full column.
template <uint32_t M, uint32_t J>
[[gnu::always_inline]] inline void RampDown(Limb* r, const Limb* a, const Limb* b, Limb& c0, Limb& c1,
                                            Limb& c2) {
    if constexpr (J + 1 < M) {
        SumColumn<M - 1 - J>(a + J + 1, b + M - 1, c0, c1, c2);
        EndColumn(r[J], c0, c1, c2);
        RampDown<M, J + 1>(r, a, b, c0, c1, c2);
    }
}

// r = a * b, column by column, for b of exactly M limbs and n >= M: each result limb is the sum of its
// products, kept in three registers, so no partial row is stored and read back. Every column is
// unrolled for this M; only the run of full columns loops. Writes the n + M - 1 low limbs and returns
// the one above them.
template <uint32_t M>
Limb MultiplyByColumns(Limb* r, const Limb* a, uint32_t n, const Limb* b) {
    Limb c0 = 0;
    Limb c1 = 0;
    Limb c2 = 0;
    RampUp<M, 0>(r, a, b, c0, c1, c2);
    for (uint32_t k = M - 1; k < n; ++k) {
        SumColumn<M>(a + (k - (M - 1)), b + M - 1, c0, c1, c2);
        EndColumn(r[k], c0, c1, c2);
    }
    RampDown<M, 0>(r + n, a + (n - M), b, c0, c1, c2);
    return c0;
}

// Products of factors this long or longer, of similar lengths, are split once into halves: three
// half-size products instead of four. Up to here one pass of unrolled columns is faster.
constexpr uint32_t SPLIT_LIMBS = 16;
// The widest shorter factor left to the columns.
constexpr uint32_t UNROLLED_LIMBS = SPLIT_LIMBS - 1;
// Factors fill at most MAX_LIMBS + 1 limbs, or the product is out of range. So a shorter factor of
// SPLIT_LIMBS or more that is not split, being at most half the longer one, is no wider than the
// unrolled ones, and a split product's halves are no wider either, nor its upper halves narrower than
// two limbs.
constexpr uint32_t WIDEST_HALF = (MAX_LIMBS + 2 - SPLIT_LIMBS) / 2;
static_assert((MAX_LIMBS + 2) / 3 <= UNROLLED_LIMBS && WIDEST_HALF <= UNROLLED_LIMBS &&
              SPLIT_LIMBS - WIDEST_HALF >= 2);

// r = a * b for n >= m, 2 <= m <= UNROLLED_LIMBS: writes the n + m - 1 low limbs and returns the one
// above them.
Limb MultiplyBasecase(Limb* r, const Limb* a, uint32_t n, const Limb* b, uint32_t m) {
    switch (m) {
        case 2:
            return MultiplyByColumns<2>(r, a, n, b);
        case 3:
            return MultiplyByColumns<3>(r, a, n, b);
        case 4:
            return MultiplyByColumns<4>(r, a, n, b);
        case 5:
            return MultiplyByColumns<5>(r, a, n, b);
        case 6:
            return MultiplyByColumns<6>(r, a, n, b);
        case 7:
            return MultiplyByColumns<7>(r, a, n, b);
        case 8:
            return MultiplyByColumns<8>(r, a, n, b);
        case 9:
            return MultiplyByColumns<9>(r, a, n, b);
        case 10:
            return MultiplyByColumns<10>(r, a, n, b);
        case 11:
            return MultiplyByColumns<11>(r, a, n, b);
        case 12:
            return MultiplyByColumns<12>(r, a, n, b);
        case 13:
            return MultiplyByColumns<13>(r, a, n, b);
        case 14:
            return MultiplyByColumns<14>(r, a, n, b);
        default:
            return MultiplyByColumns<UNROLLED_LIMBS>(r, a, n, b);
    }
}

// Sign of x - y for x of `length` limbs and y of at most as many, `yLength`.
int CompareLimbs(const Limb* x, uint32_t length, const Limb* y, uint32_t yLength) {
    for (uint32_t i = length; i-- > yLength;) {
        if (x[i] != 0) return 1;
    }
    for (uint32_t i = yLength; i-- > 0;) {
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    }
    return 0;
}

// r = |x - y| over `length` limbs, for y of `yLength` <= length limbs; true when y > x.
bool SubtractAbsolute(Limb* r, const Limb* x, uint32_t length, const Limb* y, uint32_t yLength) {
    const int order = CompareLimbs(x, length, y, yLength);
    if (order >= 0) {
        bool borrow = SubtractLimbs(r, x, y, yLength) != 0;
        for (uint32_t i = yLength; i < length; ++i) {
            r[i] = x[i] - (borrow ? 1 : 0);
            borrow = borrow && x[i] == 0;
        }
        return false;
    }
    // y > x: x has nothing above y's length.
    SubtractLimbs(r, y, x, yLength);
    std::fill(r + yLength, r + length, Limb{0});
    return true;
}

// x += value over `length` limbs, carrying as far as it goes; the caller knows the sum fits.
void AddLimb(Limb* x, uint32_t length, Limb value) {
    for (uint32_t i = 0; value != 0 && i < length; ++i) {
        x[i] += value;
        value = x[i] < value ? 1 : 0;
    }
}

// x -= 1 over `length` limbs, borrowing as far as it goes; the caller knows x is not zero.
void Decrement(Limb* x, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) {
        if (x[i]-- != 0) return;
    }
}

constexpr uint32_t MAX_HALF = (MAX_LIMBS + 1) / 2;

constexpr bool Splits(uint32_t n, uint32_t m) {
    return m >= SPLIT_LIMBS && m > (n + 1) / 2;
}

// r = a * b for n >= m >= 1, into n + m limbs.
void MultiplyInto(Limb* r, const Limb* a, uint32_t n, const Limb* b, uint32_t m) {
    r[n + m - 1] = MultiplyBasecase(r, a, n, b, m);
}

// r = a * b for n >= m > ceil(n / 2), into n + m limbs, with a = a1 B + a0 and b = b1 B + b0 for
// B = 2^(64 h): a b = a1 b1 B^2 + (a0 b0 + a1 b1 - (a0 - a1)(b0 - b1)) B + a0 b0.
void MultiplySplit(Limb* r, const Limb* a, uint32_t n, const Limb* b, uint32_t m) {
    const uint32_t h = (n + 1) / 2;
    const uint32_t aHigh = n - h;
    const uint32_t bHigh = m - h;
    // L = a0 b0 fills r[0, 2h) and H = a1 b1 the rest, at least h limbs.
    MultiplyInto(r, a, h, b, h);
    MultiplyInto(r + 2 * h, a + h, aHigh, b + h, bHigh);

    Limb aDifference[MAX_HALF];
    Limb bDifference[MAX_HALF];
    Limb product[2 * MAX_HALF];
    const bool aFlipped = SubtractAbsolute(aDifference, a, h, a + h, aHigh);
    const bool bFlipped = SubtractAbsolute(bDifference, b, h, b + h, bHigh);
    MultiplyInto(product, aDifference, h, bDifference, h);

    // For L = L1 B + L0 and H = H1 B + H0, L + (L + H) B + H B^2 is L0 + (T + L0) B + (T + H1) B^2 +
    // H1 B^3 with T = L1 + H0: three passes of h limbs, in place. The carries out of T are due at
    // both 2h and 3h; those due at 3h are settled with the one the middle product leaves.
    const uint32_t length = n + m;
    const uint32_t topLength = length - 3 * h;
    Limb* const lower = r + h;
    Limb* const upper = r + 2 * h;
    const Limb sumCarry = AddLimbs(upper, lower, upper, h);
    const Limb lowerCarry = AddLimbs(lower, upper, r, h);
    bool upperCarry = AddLimbs(upper, upper, upper + h, topLength) != 0;
    for (uint32_t i = topLength; upperCarry && i < h; ++i) upperCarry = ++upper[i] == 0;
    AddLimb(upper, length - 2 * h, sumCarry + lowerCarry);
    // Then -/+ (a0 - a1)(b0 - b1) B.
    Limb topCarry = sumCarry + (upperCarry ? 1 : 0);
    if (aFlipped != bFlipped) {
        topCarry += AddLimbs(lower, lower, product, 2 * h);
    } else if (SubtractLimbs(lower, lower, product, 2 * h) != 0) {
        if (topCarry > 0) {
            --topCarry;
        } else {
            Decrement(upper + h, topLength);
        }
    }
    AddLimb(upper + h, topLength, topCarry);
}

// The limb that `high:low` shifted left by `shift` bits leaves in the high place.
Limb ShiftedHigh(Limb high, Limb low, int shift) {
    return shift == 0 ? high : (high << shift | low >> (64 - shift));
}

// Division of two limbs by one normalised limb (top bit set) through its precomputed reciprocal, so
// a quotient limb costs two multiplications instead of a hardware division.
class Divisor {
public:
    constexpr explicit Divisor(Limb normalised) : d(normalised), reciprocal(ReciprocalOf(normalised)) {}

    Limb Reciprocal() const { return reciprocal; }

    // The quotient of high:low by d, for high < d.
    Limb Divide(Limb high, Limb low, Limb& remainder) const {
        const Wide estimate = Wide{reciprocal} * high + (Wide{high} << 64 | low);
        Limb quotient = static_cast<Limb>(estimate >> 64) + 1;
        Limb r = low - quotient * d;
        if (r > static_cast<Limb>(estimate)) {
            --quotient;
            r += d;
        }
        if (r >= d) {
            ++quotient;
            r -= d;
        }
        remainder = r;
        return quotient;
    }

private:
    // (2^128 - 1) / d - 2^64: the quotient of ~d:~0 by d, which fits a limb as d's top bit is set.
    static constexpr Limb ReciprocalOf(Limb d) {
#if defined(__x86_64__)
        // One hardware division instead of the library's 128-bit one.
        if (!std::is_constant_evaluated()) {
            Limb quotient;
            Limb remainder;
            asm("divq %4" : "=a"(quotient), "=d"(remainder) : "0"(~Limb{0}), "1"(~d), "rm"(d) : "cc");
            return quotient;
        }
#endif
        return static_cast<Limb>(~(Wide{d} << 64) / d);
    }

    Limb d;
    Limb reciprocal;
};

constexpr Divisor CHUNK_DIVISOR(CHUNK);

// q = u / (divisor >> shift) over `length` limbs, where the divisor was normalised by `shift`;
// returns the remainder.
Limb DivideByLimb(Limb* q, const Limb* u, uint32_t length, const Divisor& divisor, int shift) {
    Limb remainder = ShiftedHigh(0, u[length - 1], shift);
    for (uint32_t i = length; i-- > 0;) {
        q[i] = divisor.Divide(remainder, ShiftedHigh(u[i], i > 0 ? u[i - 1] : 0, shift), remainder);
    }
    return remainder >> shift;
}

// Division of three limbs by a normalised two-limb divisor through its reciprocal, refined from the
// one-limb reciprocal of its top limb: a division by up to 128 bits costs two multiplications a limb.
class TwoLimbDivisor {
public:
    TwoLimbDivisor(Limb high, Limb low) : d1(high), d0(low), reciprocal(Divisor(high).Reciprocal()) {
        Limb p = d1 * reciprocal + d0;
        if (p < d0) {
            --reciprocal;
            if (p >= d1) {
                --reciprocal;
                p -= d1;
            }
            p -= d1;
        }
        const Wide t = Wide{reciprocal} * d0;
        p += static_cast<Limb>(t >> 64);
        if (p < static_cast<Limb>(t >> 64)) {
            --reciprocal;
            if ((Wide{p} << 64 | static_cast<Limb>(t)) >= Value()) --reciprocal;
        }
    }

    // The quotient of u2:u1:u0 by d1:d0, for u2:u1 < d1:d0; the remainder goes to r1:r0.
    Limb Divide(Limb u2, Limb u1, Limb u0, Limb& r1, Limb& r0) const {
        const Wide estimate = Wide{reciprocal} * u2 + (Wide{u2} << 64 | u1);
        Limb quotient = static_cast<Limb>(estimate >> 64);
        Wide r = (Wide{u1 - quotient * d1} << 64 | u0) - Value() - Wide{d0} * quotient;
        ++quotient;
        if (static_cast<Limb>(r >> 64) >= static_cast<Limb>(estimate)) {
            --quotient;
            r += Value();
        }
        if (r >= Value()) {
            ++quotient;
            r -= Value();
        }
        r1 = static_cast<Limb>(r >> 64);
        r0 = static_cast<Limb>(r);
        return quotient;
    }

private:
    Wide Value() const { return Wide{d1} << 64 | d0; }

    Limb d1;
    Limb d0;
    Limb reciprocal;
};

// q = u / v1:v0 over m >= 2 limbs (v1 non-zero), into m - 1 limbs; the dividend is normalised on the
// fly, from the top.
void DivideByTwoLimbs(Limb* q, const Limb* u, uint32_t m, Limb v1, Limb v0) {
    const int shift = std::countl_zero(v1);
    const TwoLimbDivisor divisor(ShiftedHigh(v1, v0, shift), v0 << shift);
    Limb r1 = ShiftedHigh(0, u[m - 1], shift);
    Limb r0 = ShiftedHigh(u[m - 1], u[m - 2], shift);
    for (uint32_t j = m - 1; j-- > 0;) {
        q[j] = divisor.Divide(r1, r0, ShiftedHigh(u[j], j > 0 ? u[j - 1] : 0, shift), r1, r0);
    }
}

// r = r - a * y over `length` limbs; returns what is still to be taken from the limb above them. As
// in MultiplyByLimb, four products at a time are summed in one carry chain, then taken from r in a
// borrow chain. The two chains carry on from block to block apart, so one block's subtraction runs
// beside the next block's sums.
Limb SubtractProduct(Limb* r, const Limb* a, size_t length, Limb y) {
    Limb carry = 0;
    unsigned char borrow = 0;
    for (; length >= 4; length -= 4, a += 4, r += 4) {
        const Wide p0 = Wide{a[0]} * y;
        const Wide p1 = Wide{a[1]} * y;
        const Wide p2 = Wide{a[2]} * y;
        const Wide p3 = Wide{a[3]} * y;
        Limb t[4];
        unsigned char chain = 0;
        AddWithCarry(static_cast<Limb>(p0), carry, chain, t[0]);
        AddWithCarry(static_cast<Limb>(p1), static_cast<Limb>(p0 >> 64), chain, t[1]);
        AddWithCarry(static_cast<Limb>(p2), static_cast<Limb>(p1 >> 64), chain, t[2]);
        AddWithCarry(static_cast<Limb>(p3), static_cast<Limb>(p2 >> 64), chain, t[3]);
        // The high half of a product is at most 2^64 - 2, so this cannot wrap.
        carry = static_cast<Limb>(p3 >> 64) + chain;
        SubtractWithBorrow(r[0], t[0], borrow, r[0]);
        SubtractWithBorrow(r[1], t[1], borrow, r[1]);
        SubtractWithBorrow(r[2], t[2], borrow, r[2]);
        SubtractWithBorrow(r[3], t[3], borrow, r[3]);
    }
    for (; length > 0; --length, ++a, ++r) {
        const Wide product = Wide{a[0]} * y + carry;
        carry = static_cast<Limb>(product >> 64);
        SubtractWithBorrow(r[0], static_cast<Limb>(product), borrow, r[0]);
    }
    // a * y is below y 2^(64 length), so carry is at most y - 1 and the sum cannot wrap.
    return carry + borrow;
}

// The quotient limbs, from the top, of the shifted dividend un by the shifted divisor vn of n >= 3
// limbs (top bit set), `count` of them, into q. Each is estimated from the top three limbs of the rest
// by the top two of the divisor, and is then at most one too large. Rows below `floor` are left out:
// limbs under it are neither read nor written, which shortens the last rows when only an
// approximate quotient is wanted. False when the rest left its bounds, which only that can cause.
bool DivideRows(Limb* q, Limb* un, uint32_t count, const Limb* vn, uint32_t n, uint32_t floor) {
    const Limb d1 = vn[n - 1];
    const Limb d0 = vn[n - 2];
    const TwoLimbDivisor top(d1, d0);
    for (uint32_t j = count; j-- > 0;) {
        Limb* const rest = un + j;
        // The row starts at the floor or at the rest, whichever is higher.
        const uint32_t from = j < floor ? floor - j : 0;
        const Limb u2 = rest[n];
        const Limb u1 = rest[n - 1];
        Limb qhat;
        if (u2 > d1 || (u2 == d1 && u1 > d0)) return false;
        if (u2 == d1 && u1 == d0) {
            // The rest's top limbs equal the divisor's: the estimate is the largest limb.
            qhat = ~Limb{0};
            rest[n] -= SubtractProduct(rest + from, vn + from, n - from, qhat);
        } else {
            // The estimate's remainder is the rest's new top two limbs, so only the limbs below them
            // are taken in the product row; what it leaves to take comes off those two.
            Limb r1;
            Limb r0;
            qhat = top.Divide(u2, u1, rest[n - 2], r1, r0);
            const Limb taken = SubtractProduct(rest + from, vn + from, n - 2 - from, qhat);
            const bool borrow = r0 < taken;
            rest[n - 2] = r0 - taken;
            rest[n - 1] = r1 - (borrow ? 1 : 0);
            rest[n] = borrow && r1 == 0 ? ~Limb{0} : 0;
        }
        if (rest[n] == ~Limb{0}) {
            // The estimate was one too large: add the divisor back.
            --qhat;
            rest[n] += AddLimbs(rest + from, rest + from, vn + from, n - from);
        }
        if (rest[n] != 0) return false;
        q[j] = qhat;
    }
    return true;
}

// The divisor v of n limbs shifted into vn so its top bit is set, and the dividend u of m limbs by as
// much into un (m + 1 limbs); returns the shift.
int Normalise(Limb* vn, const Limb* v, uint32_t n, Limb* un, const Limb* u, uint32_t m) {
    const int shift = std::countl_zero(v[n - 1]);
    if (shift == 0) {
        std::copy_n(v, n, vn);
        std::copy_n(u, m, un);
        un[m] = 0;
        return 0;
    }
    // Without the zero shift's test in every limb.
    const int back = 64 - shift;
    for (uint32_t i = n - 1; i > 0; --i) vn[i] = v[i] << shift | v[i - 1] >> back;
    vn[0] = v[0] << shift;
    un[m] = u[m - 1] >> back;
    for (uint32_t i = m - 1; i > 0; --i) un[i] = u[i] << shift | u[i - 1] >> back;
    un[0] = u[0] << shift;
    return shift;
}

// Long division of u (m limbs) by v (n limbs, 3 <= n <= m, top limb non-zero) into q (m - n + 1
// limbs), and the remainder into `remainder` (n limbs) when given.
void DivideLong(Limb* q, const Limb* u, uint32_t m, const Limb* v, uint32_t n, Limb* remainder) {
    Limb vn[MAX_LIMBS];
    Limb un[MAX_LIMBS + 1];
    const int shift = Normalise(vn, v, n, un, u, m);
    DivideRows(q, un, m - n + 1, vn, n, 0);
    if (remainder == nullptr) return;
    // The rest shifted back down.
    for (uint32_t i = 0; i + 1 < n; ++i) {
        remainder[i] = shift == 0 ? un[i] : ShiftedHigh(un[i + 1], un[i], 64 - shift);
    }
    remainder[n - 1] = un[n - 1] >> shift;
}

// The quotient alone of the same division, in rows that leave out everything under the divisor's
// top two limbs, as the remainder is not wanted: that saves about a third of the products. Each of
// the k shortened rows leaves out less than 2^64 units of the rest's third limb from the top, and
// each adding back less than one, so the rest R = U - Q V lies within k such units and one of what
// the rows left in its top three limbs, H. When H is at least k of its second limb's units and
// k + 1 below the divisor's top two limbs, 0 <= R < V and the quotient is exact; otherwise, about
// one time in 2^60, the long division decides.
void DivideLongQuotient(Limb* q, const Limb* u, uint32_t m, const Limb* v, uint32_t n) {
    // Shorter divisors save too few products to pay for the check.
    constexpr uint32_t SHORTEST_APPROXIMATED = 8;
    if (n >= SHORTEST_APPROXIMATED) {
        Limb vn[MAX_LIMBS];
        Limb un[MAX_LIMBS + 1];
        Normalise(vn, v, n, un, u, m);
        const uint32_t count = m - n + 1;
        if (DivideRows(q, un, count, vn, n, n - 2)) {
            const Wide rest = Wide{un[n - 1]} << 64 | un[n - 2];
            const Wide top = Wide{vn[n - 1]} << 64 | vn[n - 2];
            if (un[n - 1] >= count && rest <= top - (count + 1)) return;
        }
    }
    DivideLong(q, u, m, v, n, nullptr);
}

constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the digits of `value` ending just before `end`; returns where they start.
char* WriteDigits(char* end, uint64_t value) {
    while (value >= 100) {
        const auto pair = static_cast<size_t>(value % 100) * 2;
        value /= 100;
        *--end = DIGIT_PAIRS[pair + 1];
        *--end = DIGIT_PAIRS[pair];
    }
    if (value >= 10) {
        *--end = DIGIT_PAIRS[value * 2 + 1];
        *--end = DIGIT_PAIRS[value * 2];
    } else {
        *--end = static_cast<char>('0' + value);
    }
    return end;
}

// Writes exactly nine digits, with leading zeros, ending just before `end`.
char* WriteNineDigits(char* end, uint32_t chunk) {
    for (int i = 0; i < 4; ++i) {
        const auto pair = static_cast<size_t>(chunk % 100) * 2;
        chunk /= 100;
        *--end = DIGIT_PAIRS[pair + 1];
        *--end = DIGIT_PAIRS[pair];
    }
    *--end = static_cast<char>('0' + chunk);
    return end;
}

// Writes exactly nineteen digits, with leading zeros, ending just before `end`.
char* WriteChunk(char* end, Limb chunk) {
    constexpr Limb BILLION = 1'000'000'000;
    end = WriteNineDigits(end, static_cast<uint32_t>(chunk % BILLION));
    chunk /= BILLION;
    end = WriteNineDigits(end, static_cast<uint32_t>(chunk % BILLION));
    *--end = static_cast<char>('0' + chunk / BILLION);
    return end;
}

// 10^(19 2^k) for k = 2, 3, 4: the divisors that cut long numbers in two for their text. The
// smaller powers are left to the chunked division.
struct PowerOfTen {
    Limb limbs[MAX_LIMBS / 2];
    uint32_t length;
    size_t digits;
};

constexpr size_t TEXT_POWERS = 3;

const PowerOfTen* TextPowers() {
    static const auto powers = [] {
        std::array<PowerOfTen, TEXT_POWERS> made{};
        // Squares from 10^19 on: 10^38, then 10^76 and each power kept after it.
        Limb square[MAX_LIMBS] = {CHUNK};
        uint32_t length = 1;
        size_t digits = CHUNK_DIGITS;
        for (size_t k = 0; k <= TEXT_POWERS; ++k) {
            Limb next[MAX_LIMBS + 1] = {};
            if (length == 1) {
                const Wide product = Wide{square[0]} * square[0];
                next[0] = static_cast<Limb>(product);
                next[1] = static_cast<Limb>(product >> 64);
            } else {
                MultiplyInto(next, square, length, square, length);
            }
            length *= 2;
            while (next[length - 1] == 0) --length;
            std::copy_n(next, length, square);
            digits *= 2;
            if (k == 0) continue;
            PowerOfTen& power = made[k - 1];
            std::copy_n(square, length, power.limbs);
            power.length = length;
            power.digits = digits;
        }
        return made;
    }();
    return powers.data();
}

// Writes the digits of x (`length` limbs, used as scratch) ending just before `end`, with leading
// zeros up to `width` digits; returns where they start. Long numbers are cut by a power of ten of
// about half their length and each part written so: the chunks then peeled off one limb at a time
// come from much shorter numbers.
char* WriteDecimal(char* end, Limb* x, uint32_t length, size_t width) {
    const PowerOfTen* powers = TextPowers();
    size_t k = TEXT_POWERS;
    while (k > 0 && 2 * powers[k - 1].length >= length) --k;
    char* start = end;
    if (k == 0) {
        // Peel nineteen digits at a time until the rest fits a limb.
        while (length > 1) {
            const Limb chunk = DivideByLimb(x, x, length, CHUNK_DIVISOR, 0);
            if (x[length - 1] == 0) --length;
            start = WriteChunk(start, chunk);
        }
        start = WriteDigits(start, length == 0 ? 0 : x[0]);
    } else {
        const PowerOfTen& power = powers[k - 1];
        Limb upper[MAX_LIMBS];
        Limb lower[MAX_LIMBS / 2];
        DivideLong(upper, x, length, power.limbs, power.length, lower);
        uint32_t upperLength = length - power.length + 1;
        while (upperLength > 0 && upper[upperLength - 1] == 0) --upperLength;
        uint32_t lowerLength = power.length;
        while (lowerLength > 0 && lower[lowerLength - 1] == 0) --lowerLength;
        start = WriteDecimal(start, lower, lowerLength, power.digits);
        start = WriteDecimal(start, upper, upperLength, width > power.digits ? width - power.digits : 0);
    }
    while (static_cast<size_t>(end - start) < width) *--start = '0';
    return start;
}

}  // namespace

BigInteger::BigInteger(int64_t value) noexcept : negative(value < 0) {
    SetMagnitude(negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
}

BigInteger::BigInteger(uint64_t value) noexcept : negative(false) {
    SetMagnitude(value);
}

BigInteger::BigInteger(std::span<const uint8_t> bytes) : length(0), negative(false) {
    if (bytes.size() > MAX_BYTES) throw ArithmeticError(BYTE_OVERFLOW);
    const size_t count = bytes.size();
    length = static_cast<uint32_t>((count + BYTES_PER_LIMB - 1) / BYTES_PER_LIMB);
    std::fill_n(limbs, std::max(length, SET_LIMBS), Limb{0});
    for (size_t k = 0; k < count; ++k) {
        limbs[k / BYTES_PER_LIMB] |= Limb{bytes[count - 1 - k]} << (8 * (k % BYTES_PER_LIMB));
    }
    if (count == MAX_BYTES && (bytes[0] & 0x80)) {
        // A full-width form with the sign bit set: the magnitude is its two's complement.
        Limb carry = 1;
        for (Limb& limb : limbs) {
            limb = ~limb + carry;
            carry = (carry != 0 && limb == 0) ? 1 : 0;
        }
        negative = true;
    }
    Trim();
}

BigInteger::BigInteger(std::string_view text, int radix) : BigInteger() {
    if (radix != 10) throw std::invalid_argument("Only radix 10 is supported.");
    const bool minus = !text.empty() && text.front() == '-';
    const std::string_view digits = text.substr(minus ? 1 : 0);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw ArithmeticError(INVALID_STRING);
    }
    size_t chunkSize = digits.size() % CHUNK_DIGITS;
    if (chunkSize == 0) chunkSize = CHUNK_DIGITS;
    for (size_t at = 0; at < digits.size(); at += chunkSize, chunkSize = CHUNK_DIGITS) {
        Limb chunk = 0;
        Limb multiplier = 1;
        for (size_t i = at; i < at + chunkSize; ++i) {
            chunk = chunk * 10 + static_cast<Limb>(digits[i] - '0');
            multiplier *= 10;
        }
        if (!MultiplyAdd(limbs, length, multiplier, chunk)) throw OverflowError(CONSTRUCTOR_OVERFLOW);
    }
    negative = minus && length > 0;
    CheckRange(CONSTRUCTOR_OVERFLOW);
}

BigInteger::BigInteger(const BigInteger& other) noexcept : length(other.length), negative(other.negative) {
    CopyLimbs(other);
}

BigInteger& BigInteger::operator=(const BigInteger& other) noexcept {
    length = other.length;
    negative = other.negative;
    CopyLimbs(other);
    return *this;
}

void BigInteger::CopyLimbs(const BigInteger& other) noexcept {
    // The set limbs as a fixed block, the rest only when there is any.
    std::copy_n(other.limbs, SET_LIMBS, limbs);
    if (other.length > SET_LIMBS) {
        std::copy(other.limbs + SET_LIMBS, other.limbs + other.length, limbs + SET_LIMBS);
    }
}

void BigInteger::SetMagnitude(uint64_t magnitude) noexcept {
    limbs[0] = magnitude;
    limbs[1] = 0;
    limbs[2] = 0;
    limbs[3] = 0;
    length = magnitude != 0 ? 1 : 0;
}

void BigInteger::Trim() noexcept {
    while (length > 0 && limbs[length - 1] == 0) --length;
    if (length == 0) negative = false;
}

void BigInteger::CheckTopBit(const char* message) const {
    // 2^2239 itself is representable only as the most negative value.
    const bool isMostNegative =
        negative && limbs[MAX_LIMBS - 1] == TOP_BIT &&
        std::all_of(limbs, limbs + MAX_LIMBS - 1, [](Limb limb) { return limb == 0; });
    if (!isMostNegative) ThrowOverflow(message);
}

BigInteger BigInteger::AddShort(const BigInteger& a, const BigInteger& b, bool bNegative) noexcept {
    // The amounts of play: plain 128-bit arithmetic, and no way out of the range.
    BigInteger r;
    const Wide x = Low128(a.limbs);
    const Wide y = Low128(b.limbs);
    if (a.negative == bNegative) {
        const Wide sum = x + y;
        r.length = StoreWide(r.limbs, sum, sum < x ? 1 : 0);
        r.negative = bNegative && r.length > 0;
    } else {
        r.length = StoreWide(r.limbs, x >= y ? x - y : y - x, 0);
        r.negative = (x >= y ? a.negative : bNegative) && r.length > 0;
    }
    return r;
}

// Up to four limbs: one fixed chain over the set limbs, and the difference negated when it borrows.
BigInteger BigInteger::AddMedium(const BigInteger& a, const BigInteger& b, bool bNegative) noexcept {
    BigInteger r{Unfilled{}};
    if (a.negative == bNegative) {
        unsigned char carry = 0;
        for (uint32_t k = 0; k < SET_LIMBS; ++k) AddWithCarry(a.limbs[k], b.limbs[k], carry, r.limbs[k]);
        r.limbs[SET_LIMBS] = carry;
        r.length = SET_LIMBS + carry;
        r.negative = bNegative;
    } else {
        unsigned char borrow = 0;
        for (uint32_t k = 0; k < SET_LIMBS; ++k) {
            SubtractWithBorrow(a.limbs[k], b.limbs[k], borrow, r.limbs[k]);
        }
        r.negative = a.negative;
        if (borrow != 0) {
            // |b| > |a|: the chain left 2^256 - (|b| - |a|).
            borrow = 0;
            for (uint32_t k = 0; k < SET_LIMBS; ++k) SubtractWithBorrow(0, r.limbs[k], borrow, r.limbs[k]);
            r.negative = bNegative;
        }
        r.length = SET_LIMBS;
    }
    r.Trim();
    return r;
}

// Magnitudes of the same sign added.
BigInteger BigInteger::AddLong(const BigInteger& a, const BigInteger& b, bool negative, bool subtraction) {
    const char* const message = subtraction ? SUBTRACTION_OVERFLOW : ADDITION_OVERFLOW;
    BigInteger r{Unfilled{}};
    const BigInteger& longer = a.length >= b.length ? a : b;
    const BigInteger& shorter = a.length >= b.length ? b : a;
    r.length = AddMagnitudes(r.limbs, longer.limbs, longer.length, shorter.limbs, shorter.length);
    if (r.length > MAX_LIMBS) ThrowOverflow(message);
    r.negative = negative;
    r.CheckRange(message);
    return r;
}

// Magnitudes of opposite signs: the smaller taken from the larger, which never leaves the range.
BigInteger BigInteger::SubtractLong(const BigInteger& a, const BigInteger& b, bool bNegative) noexcept {
    BigInteger r{Unfilled{}};
    const int order = CompareMagnitudes(a, b);
    if (order == 0) {
        r.negative = false;
        r.SetMagnitude(0);
        return r;
    }
    const BigInteger& larger = order > 0 ? a : b;
    const BigInteger& smaller = order > 0 ? b : a;
    SubtractMagnitudes(r.limbs, larger.limbs, larger.length, smaller.limbs, smaller.length);
    r.length = larger.length;
    r.negative = order > 0 ? a.negative : bNegative;
    r.Trim();
    return r;
}

BigInteger BigInteger::MultiplyShort(const BigInteger& a, const BigInteger& b) noexcept {
    BigInteger r{Unfilled{}};
    r.negative = a.negative != b.negative;
    if (a.length < 2 && b.length < 2) {
        r.limbs[3] = 0;
        r.length = StoreWide(r.limbs, Wide{a.limbs[0]} * b.limbs[0], 0);
        r.negative = r.negative && r.length > 0;
        return r;
    }
    // Two limbs by two, the second limb zero when unused: four products in one column sum.
    r.limbs[3] = MultiplyByColumns<WIDE_LIMBS>(r.limbs, a.limbs, WIDE_LIMBS, b.limbs);
    r.length = 4;
    r.Trim();
    return r;
}

// Up to four limbs by up to four: the fixed column sums over the set limbs, by one or two limbs when
// the shorter factor fits them.
BigInteger BigInteger::MultiplyMedium(const BigInteger& a, const BigInteger& b) noexcept {
    BigInteger r{Unfilled{}};
    const BigInteger& longer = a.length >= b.length ? a : b;
    const BigInteger& shorter = a.length >= b.length ? b : a;
    if (shorter.length <= 1) {
        r.limbs[SET_LIMBS] = MultiplyByLimb(r.limbs, longer.limbs, SET_LIMBS, shorter.limbs[0], 0);
        r.length = SET_LIMBS + 1;
    } else if (shorter.length <= WIDE_LIMBS) {
        r.limbs[SET_LIMBS + WIDE_LIMBS - 1] =
            MultiplyByColumns<WIDE_LIMBS>(r.limbs, longer.limbs, SET_LIMBS, shorter.limbs);
        r.length = SET_LIMBS + WIDE_LIMBS;
    } else if (shorter.length < SET_LIMBS) {
        // Three limbs by three or four: the products of the shorter one's used limbs only.
        r.limbs[SET_LIMBS + 2] = MultiplyByColumns<3>(r.limbs, longer.limbs, SET_LIMBS, shorter.limbs);
        r.length = SET_LIMBS + 3;
    } else {
        r.limbs[2 * SET_LIMBS - 1] =
            MultiplyByColumns<SET_LIMBS>(r.limbs, longer.limbs, SET_LIMBS, shorter.limbs);
        r.length = 2 * SET_LIMBS;
    }
    r.negative = a.negative != b.negative;
    r.Trim();
    return r;
}

BigInteger BigInteger::MultiplyLong(const BigInteger& a, const BigInteger& b) {
    BigInteger r{Unfilled{}};
    r.negative = false;
    if (a.length == 0 || b.length == 0) {
        r.SetMagnitude(0);
        return r;
    }
    // Each factor is at least 2^(64 (length - 1)), so longer pairs are out of range for sure.
    if (a.length + b.length > MAX_LIMBS + 1) ThrowOverflow(MULTIPLICATION_OVERFLOW);
    const BigInteger& longer = a.length >= b.length ? a : b;
    const BigInteger& shorter = a.length >= b.length ? b : a;
    const uint32_t n = longer.length;
    const uint32_t m = shorter.length;
    uint32_t length = n + m - 1;
    Limb top;
    if (m == 1) {
        // An amount times a price or a factor of one limb: a single row of products.
        top = MultiplyByLimb(r.limbs, longer.limbs, n, shorter.limbs[0], 0);
    } else if (Splits(n, m)) {
        // The split writes every limb of the product: one more than r has when the factors fill 36.
        Limb product[MAX_LIMBS + 1];
        Limb* const into = n + m <= MAX_LIMBS ? r.limbs : product;
        MultiplySplit(into, longer.limbs, n, shorter.limbs, m);
        if (into == product) std::copy_n(product, length, r.limbs);
        top = into[length];
    } else {
        top = MultiplyBasecase(r.limbs, longer.limbs, n, shorter.limbs, m);
    }
    // The product is at least 2^(64 (length - 1)): its top limb is `top` or the one below.
    if (top != 0) {
        if (length == MAX_LIMBS) ThrowOverflow(MULTIPLICATION_OVERFLOW);
        r.limbs[length++] = top;
    }
    r.length = length;
    r.negative = a.negative != b.negative;
    r.CheckRange(MULTIPLICATION_OVERFLOW);
    return r;
}

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    if (b.length == 0) throw DivideByZeroError(DIVISION_BY_ZERO);
    BigInteger q;
    if (BigInteger::CompareMagnitudes(a, b) < 0) return q;
    if (a.length == 1) {
        q.limbs[0] = a.limbs[0] / b.limbs[0];
        q.length = 1;
    } else if (a.length == 2) {
        const Wide quotient = Low128(a.limbs) / Low128(b.limbs);
        q.limbs[0] = static_cast<Limb>(quotient);
        q.limbs[1] = static_cast<Limb>(quotient >> 64);
        q.length = 2;
    } else if (b.length == 1) {
        const int shift = std::countl_zero(b.limbs[0]);
        DivideByLimb(q.limbs, a.limbs, a.length, Divisor(b.limbs[0] << shift), shift);
        q.length = a.length;
    } else if (b.length == 2) {
        DivideByTwoLimbs(q.limbs, a.limbs, a.length, b.limbs[1], b.limbs[0]);
        q.length = a.length - 1;
    } else {
        DivideLongQuotient(q.limbs, a.limbs, a.length, b.limbs, b.length);
        q.length = a.length - b.length + 1;
    }
    q.negative = a.negative != b.negative;
    q.Trim();
    q.CheckRange(DIVISION_OVERFLOW);
    return q;
}

BigInteger BigInteger::operator-() const {
    BigInteger r(*this);
    r.negative = length > 0 && !negative;
    r.CheckRange(NEGATION_OVERFLOW);
    return r;
}

std::string BigInteger::ToString() const {
    // 2^2239 has 675 digits.
    char buffer[MAX_LIMBS * 20 + 1];
    char* const end = buffer + sizeof buffer;
    char* start = end;
    if (length <= 1) {
        start = WriteDigits(end, length == 0 ? 0 : limbs[0]);
    } else {
        Limb rest[MAX_LIMBS];
        std::copy_n(limbs, length, rest);
        start = WriteDecimal(end, rest, length, 0);
    }
    if (negative) *--start = '-';
    return std::string(start, end);
}

int64_t BigInteger::LongValue() const noexcept {
    const Limb low = length > 0 ? limbs[0] : 0;
    return static_cast<int64_t>(negative ? 0 - low : low);
}

std::vector<uint8_t> BigInteger::getBytes() const {
    if (!negative) {
        if (length == 0) return {};
        const auto bits = 64 * (length - 1) + static_cast<uint32_t>(std::bit_width(limbs[length - 1]));
        const size_t count = (bits + 7) / 8;
        std::vector<uint8_t> bytes(count);
        for (size_t k = 0; k < count; ++k) {
            bytes[count - 1 - k] =
                static_cast<uint8_t>(limbs[k / BYTES_PER_LIMB] >> (8 * (k % BYTES_PER_LIMB)));
        }
        return bytes;
    }
    std::vector<uint8_t> bytes(MAX_BYTES);
    Limb carry = 1;
    for (uint32_t w = 0; w < MAX_LIMBS; ++w) {
        const Limb limb = ~(w < length ? limbs[w] : Limb{0}) + carry;
        carry = (carry != 0 && limb == 0) ? 1 : 0;
        for (int b = 0; b < BYTES_PER_LIMB; ++b) {
            bytes[MAX_BYTES - 1 - (w * BYTES_PER_LIMB + b)] = static_cast<uint8_t>(limb >> (8 * b));
        }
    }
    return bytes;
}

BigInteger BigInteger::Pow(const BigInteger& number, int32_t power) {
    if (power < 0) throw std::invalid_argument("Negative powers have no integer value.");
    if (power == 0) return BigInteger(1);
    // 0, 1 and -1 never grow: answering them directly keeps huge powers from looping for ages.
    if (number.length == 0 || (number.length == 1 && number.limbs[0] == 1)) {
        return number.negative && power % 2 == 0 ? BigInteger(1) : number;
    }
    // Squaring and multiplying by the powers the exponent's bits pick, lowest first. Every
    // intermediate is a smaller power than the result, so none leaves the range unless the result
    // does; the square past the top bit is never taken.
    BigInteger result(1);
    BigInteger square = number;
    for (uint32_t rest = static_cast<uint32_t>(power);;) {
        if ((rest & 1) != 0) result = result * square;
        rest >>= 1;
        if (rest == 0) return result;
        square = square * square;
    }
}

int BigInteger::GetSignificantNumberOfDecimalPlaces(double amount) {
    if (!std::isfinite(amount) || amount == 0) return 0;
    // Fifteen significant digits, "d.dddddddddddddde±XX". The places are counted in plain notation:
    // the general form would switch to an exponent below 1e-5 and give a tiny multiplier no places,
    // turning every product with it into 0.
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(amount));
    int significant = 15;
    while (significant > 1 && text[significant] == '0') --significant;  // digit k sits at text[k + 1]
    const int exponent = static_cast<int>(std::strtol(text + 17, nullptr, 10));
    return std::max(0, significant - 1 - exponent);
}

BigInteger BigInteger::Multiply(const BigInteger& number, double multiplier) {
    const int places = GetSignificantNumberOfDecimalPlaces(multiplier);
    double scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    const double scaled = std::nearbyint(scale * multiplier);  // halves to even
    if (!(scaled >= 0 && scaled < 0x1p64)) throw OverflowError(MULTIPLIER_OUT_OF_RANGE);
    return BigInteger(static_cast<uint64_t>(scaled)) * number / Pow(BigInteger(10), places);
}

BigInteger BigInteger::ConvertFromDecimal(const Decimal& amount) {
    return BigInteger(amount.Round().ToString(), 10);
}

Decimal BigInteger::ConvertToDecimal(const BigInteger& amount) {
    return Decimal::Parse(amount.ToString());
}

}  // namespace game
