#include "game/foundation/big_integer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/foundation/decimal.h"

namespace game {

namespace {

constexpr uint32_t TOP_BIT = 0x80000000u;
constexpr int BYTES_PER_WORD = 4;
constexpr int MAX_BYTES = BigInteger::maxLength * BYTES_PER_WORD;
// The largest power of ten in a word: text is converted nine digits at a time.
constexpr uint32_t CHUNK = 1000000000u;
constexpr int CHUNK_DIGITS = 9;

const char* const ADDITION_OVERFLOW = "Overflow in addition.";
const char* const SUBTRACTION_OVERFLOW = "Overflow in subtraction.";
const char* const MULTIPLICATION_OVERFLOW = "Multiplication overflow.";
const char* const DIVISION_OVERFLOW = "Overflow in division.";
const char* const NEGATION_OVERFLOW = "Overflow in negation.\n";
const char* const CONSTRUCTOR_OVERFLOW = "Overflow in constructor.";
const char* const BYTE_OVERFLOW = "Byte overflow in constructor.";
const char* const INVALID_STRING = "Invalid string in constructor.";
const char* const DIVISION_BY_ZERO = "Attempted to divide by zero.";
const char* const MULTIPLIER_OUT_OF_RANGE = "Multiplier out of range.";

int CompareMagnitudes(const uint32_t* a, uint32_t aLength, const uint32_t* b, uint32_t bLength) {
    if (aLength != bLength) return aLength < bLength ? -1 : 1;
    for (uint32_t i = aLength; i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

// r = a + b for aLength >= bLength; the length of the sum, or maxLength + 1 when it needs one word more.
uint32_t AddMagnitudes(uint32_t* r, const uint32_t* a, uint32_t aLength, const uint32_t* b,
                       uint32_t bLength) {
    uint64_t carry = 0;
    uint32_t i = 0;
    for (; i < bLength; ++i) {
        carry += static_cast<uint64_t>(a[i]) + b[i];
        r[i] = static_cast<uint32_t>(carry);
        carry >>= 32;
    }
    for (; i < aLength; ++i) {
        carry += a[i];
        r[i] = static_cast<uint32_t>(carry);
        carry >>= 32;
    }
    if (carry == 0) return aLength;
    if (aLength == BigInteger::maxLength) return BigInteger::maxLength + 1;
    r[aLength] = 1;
    return aLength + 1;
}

// r = a - b for |a| >= |b|; the caller trims.
void SubtractMagnitudes(uint32_t* r, const uint32_t* a, uint32_t aLength, const uint32_t* b,
                        uint32_t bLength) {
    uint64_t borrow = 0;
    uint32_t i = 0;
    for (; i < bLength; ++i) {
        const uint64_t d = static_cast<uint64_t>(a[i]) - b[i] - borrow;
        r[i] = static_cast<uint32_t>(d);
        borrow = d >> 63;
    }
    for (; i < aLength; ++i) {
        const uint64_t d = static_cast<uint64_t>(a[i]) - borrow;
        r[i] = static_cast<uint32_t>(d);
        borrow = d >> 63;
    }
}

// w = w * multiplier + addend; false when the result needs more than maxLength words.
bool MultiplyAdd(uint32_t* w, uint32_t& length, uint32_t multiplier, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t i = 0; i < length; ++i) {
        carry += static_cast<uint64_t>(w[i]) * multiplier;
        w[i] = static_cast<uint32_t>(carry);
        carry >>= 32;
    }
    if (carry == 0) return true;
    if (length == BigInteger::maxLength) return false;
    w[length++] = static_cast<uint32_t>(carry);
    return true;
}

// q = u / d over `length` words; returns the remainder.
uint32_t DivideByWord(uint32_t* q, const uint32_t* u, uint32_t length, uint32_t d) {
    uint64_t remainder = 0;
    for (uint32_t i = length; i-- > 0;) {
        const uint64_t current = (remainder << 32) | u[i];
        q[i] = static_cast<uint32_t>(current / d);
        remainder = current % d;
    }
    return static_cast<uint32_t>(remainder);
}

// Long division of u (m words) by v (n words, 2 <= n <= m, top word non-zero) into q (m - n + 1
// words), with the divisor shifted so its top bit is set: then each estimated quotient word is at
// most two too large.
void DivideLong(uint32_t* q, const uint32_t* u, uint32_t m, const uint32_t* v, uint32_t n) {
    const int shift = std::countl_zero(v[n - 1]);
    const auto shifted = [shift](uint32_t high, uint32_t low) {
        return static_cast<uint32_t>(((static_cast<uint64_t>(high) << 32 | low) << shift) >> 32);
    };
    uint32_t vn[BigInteger::maxLength];
    uint32_t un[BigInteger::maxLength + 1];
    for (uint32_t i = n - 1; i > 0; --i) vn[i] = shifted(v[i], v[i - 1]);
    vn[0] = v[0] << shift;
    un[m] = shifted(0, u[m - 1]);
    for (uint32_t i = m - 1; i > 0; --i) un[i] = shifted(u[i], u[i - 1]);
    un[0] = u[0] << shift;

    const uint64_t base = uint64_t{1} << 32;
    for (uint32_t j = m - n + 1; j-- > 0;) {
        const uint64_t numerator = static_cast<uint64_t>(un[j + n]) << 32 | un[j + n - 1];
        uint64_t qhat = numerator / vn[n - 1];
        uint64_t rhat = numerator % vn[n - 1];
        while (qhat >= base || qhat * vn[n - 2] > (rhat << 32 | un[j + n - 2])) {
            --qhat;
            rhat += vn[n - 1];
            if (rhat >= base) break;
        }
        int64_t borrow = 0;
        for (uint32_t i = 0; i < n; ++i) {
            const uint64_t product = qhat * vn[i];
            const int64_t t =
                static_cast<int64_t>(un[i + j]) - borrow - static_cast<int64_t>(product & 0xFFFFFFFFu);
            un[i + j] = static_cast<uint32_t>(t);
            borrow = static_cast<int64_t>(product >> 32) - (t >> 32);
        }
        const int64_t top = static_cast<int64_t>(un[j + n]) - borrow;
        un[j + n] = static_cast<uint32_t>(top);
        if (top < 0) {
            // The estimate was one too large: add the divisor back.
            --qhat;
            uint64_t carry = 0;
            for (uint32_t i = 0; i < n; ++i) {
                carry += static_cast<uint64_t>(un[i + j]) + vn[i];
                un[i + j] = static_cast<uint32_t>(carry);
                carry >>= 32;
            }
            un[j + n] += static_cast<uint32_t>(carry);
        }
        q[j] = static_cast<uint32_t>(qhat);
    }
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
char* WriteChunk(char* end, uint32_t chunk) {
    for (int i = 0; i < 4; ++i) {
        const auto pair = static_cast<size_t>(chunk % 100) * 2;
        chunk /= 100;
        *--end = DIGIT_PAIRS[pair + 1];
        *--end = DIGIT_PAIRS[pair];
    }
    *--end = static_cast<char>('0' + chunk);
    return end;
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
    length = static_cast<uint32_t>((count + BYTES_PER_WORD - 1) / BYTES_PER_WORD);
    std::fill_n(words, length, 0u);
    for (size_t k = 0; k < count; ++k) {
        words[k / BYTES_PER_WORD] |= static_cast<uint32_t>(bytes[count - 1 - k])
                                     << (8 * (k % BYTES_PER_WORD));
    }
    if (count == MAX_BYTES && (bytes[0] & 0x80)) {
        // A full-width form with the sign bit set: the magnitude is its two's complement.
        uint64_t carry = 1;
        for (auto& word : words) {
            carry += static_cast<uint32_t>(~word);
            word = static_cast<uint32_t>(carry);
            carry >>= 32;
        }
        negative = true;
    }
    Trim();
}

BigInteger::BigInteger(std::string_view text, int radix) : length(0), negative(false) {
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
        uint32_t chunk = 0;
        uint32_t multiplier = 1;
        for (size_t i = at; i < at + chunkSize; ++i) {
            chunk = chunk * 10 + static_cast<uint32_t>(digits[i] - '0');
            multiplier *= 10;
        }
        if (!MultiplyAdd(words, length, multiplier, chunk)) throw OverflowError(CONSTRUCTOR_OVERFLOW);
    }
    negative = minus && length > 0;
    CheckRange(CONSTRUCTOR_OVERFLOW);
}

BigInteger::BigInteger(const BigInteger& other) noexcept : length(other.length), negative(other.negative) {
    std::copy_n(other.words, other.length, words);
}

BigInteger& BigInteger::operator=(const BigInteger& other) noexcept {
    length = other.length;
    negative = other.negative;
    std::copy_n(other.words, other.length, words);
    return *this;
}

void BigInteger::SetMagnitude(uint64_t magnitude) noexcept {
    words[0] = static_cast<uint32_t>(magnitude);
    words[1] = static_cast<uint32_t>(magnitude >> 32);
    length = words[1] != 0 ? 2 : (words[0] != 0 ? 1 : 0);
}

void BigInteger::Trim() noexcept {
    while (length > 0 && words[length - 1] == 0) --length;
    if (length == 0) negative = false;
}

void BigInteger::CheckRange(const char* message) const {
    if (length < maxLength || (words[maxLength - 1] & TOP_BIT) == 0) return;
    // 2^2239 itself is representable only as the most negative value.
    const bool isMostNegative = negative && words[maxLength - 1] == TOP_BIT &&
                                std::all_of(words, words + maxLength - 1, [](uint32_t w) { return w == 0; });
    if (!isMostNegative) throw OverflowError(message);
}

BigInteger BigInteger::AddSigned(const BigInteger& a, const BigInteger& b, bool bNegative,
                                 const char* message) {
    BigInteger r;
    if (a.negative == bNegative) {
        const BigInteger& longer = a.length >= b.length ? a : b;
        const BigInteger& shorter = a.length >= b.length ? b : a;
        r.length = AddMagnitudes(r.words, longer.words, longer.length, shorter.words, shorter.length);
        if (r.length > maxLength) throw OverflowError(message);
        r.negative = bNegative && r.length > 0;
    } else {
        const int order = CompareMagnitudes(a.words, a.length, b.words, b.length);
        if (order == 0) return r;
        const BigInteger& larger = order > 0 ? a : b;
        const BigInteger& smaller = order > 0 ? b : a;
        SubtractMagnitudes(r.words, larger.words, larger.length, smaller.words, smaller.length);
        r.length = larger.length;
        r.negative = order > 0 ? a.negative : bNegative;
        r.Trim();
    }
    r.CheckRange(message);
    return r;
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    return BigInteger::AddSigned(a, b, b.negative, ADDITION_OVERFLOW);
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    return BigInteger::AddSigned(a, b, b.length > 0 && !b.negative, SUBTRACTION_OVERFLOW);
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    BigInteger r;
    if (a.length == 0 || b.length == 0) return r;
    // Each factor is at least 2^(32 (length - 1)), so longer pairs are out of range for sure.
    if (a.length + b.length > BigInteger::maxLength + 1) throw OverflowError(MULTIPLICATION_OVERFLOW);
    const uint32_t bLength = b.length;
    uint32_t* w = r.words;
    for (uint32_t i = 0; i < a.length; ++i) {
        const uint64_t ai = a.words[i];
        uint64_t carry = 0;
        if (i == 0) {
            for (uint32_t j = 0; j < bLength; ++j) {
                carry += ai * b.words[j];
                w[j] = static_cast<uint32_t>(carry);
                carry >>= 32;
            }
        } else {
            for (uint32_t j = 0; j < bLength; ++j) {
                carry += ai * b.words[j] + w[i + j];
                w[i + j] = static_cast<uint32_t>(carry);
                carry >>= 32;
            }
        }
        if (i + bLength < BigInteger::maxLength) {
            w[i + bLength] = static_cast<uint32_t>(carry);
        } else if (carry != 0) {
            throw OverflowError(MULTIPLICATION_OVERFLOW);
        }
    }
    r.length = std::min<uint32_t>(a.length + bLength, BigInteger::maxLength);
    r.negative = a.negative != b.negative;
    r.Trim();
    r.CheckRange(MULTIPLICATION_OVERFLOW);
    return r;
}

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    if (b.length == 0) throw DivideByZeroError(DIVISION_BY_ZERO);
    BigInteger q;
    if (CompareMagnitudes(a.words, a.length, b.words, b.length) < 0) return q;
    if (b.length == 1) {
        DivideByWord(q.words, a.words, a.length, b.words[0]);
        q.length = a.length;
    } else {
        DivideLong(q.words, a.words, a.length, b.words, b.length);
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

bool operator==(const BigInteger& a, const BigInteger& b) noexcept {
    return a.negative == b.negative && a.length == b.length &&
           std::equal(a.words, a.words + a.length, b.words);
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept {
    if (a.negative != b.negative)
        return a.negative ? std::strong_ordering::less : std::strong_ordering::greater;
    const int order = CompareMagnitudes(a.words, a.length, b.words, b.length);
    return (a.negative ? -order : order) <=> 0;
}

std::string BigInteger::ToString() const {
    // 2^2239 has 675 digits.
    char buffer[maxLength * 10 + 1];
    char* const end = buffer + sizeof buffer;
    char* start = end;
    if (length <= 2) {
        start = WriteDigits(end, length == 0 ? 0 : words[0] | (length == 2 ? uint64_t{words[1]} << 32 : 0));
    } else {
        uint32_t rest[maxLength];
        uint32_t restLength = length;
        std::copy_n(words, length, rest);
        // Peel nine digits at a time until the rest fits 64 bits.
        while (restLength > 2) {
            const uint32_t chunk = DivideByWord(rest, rest, restLength, CHUNK);
            if (rest[restLength - 1] == 0) --restLength;
            start = WriteChunk(start, chunk);
        }
        start = WriteDigits(start, rest[0] | (restLength == 2 ? uint64_t{rest[1]} << 32 : 0));
    }
    if (negative) *--start = '-';
    return std::string(start, end);
}

int64_t BigInteger::LongValue() const noexcept {
    uint64_t low = length > 0 ? words[0] : 0;
    if (length > 1) low |= uint64_t{words[1]} << 32;
    return static_cast<int64_t>(negative ? 0 - low : low);
}

std::vector<uint8_t> BigInteger::getBytes() const {
    if (!negative) {
        if (length == 0) return {};
        const uint32_t bits = 32 * (length - 1) + static_cast<uint32_t>(std::bit_width(words[length - 1]));
        const size_t count = (bits + 7) / 8;
        std::vector<uint8_t> bytes(count);
        for (size_t k = 0; k < count; ++k) {
            bytes[count - 1 - k] =
                static_cast<uint8_t>(words[k / BYTES_PER_WORD] >> (8 * (k % BYTES_PER_WORD)));
        }
        return bytes;
    }
    std::vector<uint8_t> bytes(MAX_BYTES);
    uint64_t carry = 1;
    for (uint32_t w = 0; w < maxLength; ++w) {
        carry += static_cast<uint32_t>(~(w < length ? words[w] : 0u));
        const auto word = static_cast<uint32_t>(carry);
        carry >>= 32;
        for (int b = 0; b < BYTES_PER_WORD; ++b) {
            bytes[MAX_BYTES - 1 - (w * BYTES_PER_WORD + b)] = static_cast<uint8_t>(word >> (8 * b));
        }
    }
    return bytes;
}

BigInteger BigInteger::Pow(const BigInteger& number, int32_t power) {
    if (power < 0) throw std::invalid_argument("Negative powers have no integer value.");
    if (power == 0) return BigInteger(1);
    // 0, 1 and -1 never grow: answering them directly keeps huge powers from looping for ages.
    if (number.length == 0 || (number.length == 1 && number.words[0] == 1)) {
        return number.negative && power % 2 == 0 ? BigInteger(1) : number;
    }
    BigInteger result = number;
    for (int32_t i = 1; i < power; ++i) result = result * number;
    return result;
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
