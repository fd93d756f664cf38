// BigInteger against GMP's mpz on the same operands, from 1 word of 32 bits to the full 70. Each
// operation and size is measured twice in a row, ours then GMP's, so the pairs read side by side:
// "Add/8w/Stratum" against "Add/8w/Gmp". The GMP side gets its fastest form: results go into a
// variable allocated once, outside the timed loop, and small operands use its single-word calls.

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <random>
#include <string>
#include <vector>

#include "game/foundation/big_integer.h"

namespace {

using game::BigInteger;

// A positive value of exactly `words` words with its GMP twin. The top byte lies in 0x10..0x3f, so
// sums of two full-width values stay in range.
struct Value {
    BigInteger big;
    mpz_t gmp;

    explicit Value(const std::vector<uint8_t>& bytes) : big(bytes) {
        mpz_init(gmp);
        mpz_import(gmp, bytes.size(), 1, 1, 1, 0, bytes.data());
    }
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    ~Value() { mpz_clear(gmp); }
};

std::vector<uint8_t> RandomBytes(int words, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<uint8_t> bytes(static_cast<size_t>(words) * 4);
    for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
    bytes[0] = static_cast<uint8_t>((bytes[0] & 0x2f) | 0x10);
    return bytes;
}

std::vector<uint8_t> FlipLowestBit(std::vector<uint8_t> bytes) {
    bytes.back() ^= 1;
    return bytes;
}

// a and b of `words` words; the divisor of half as many (at least one); the neighbour differs from a
// only in its lowest bit, so comparing them reads every word.
struct Operands {
    explicit Operands(int words)
        : a(RandomBytes(words, 1)),
          b(RandomBytes(words, 2)),
          divisor(RandomBytes((words + 1) / 2, 3)),
          aNeighbour(FlipLowestBit(RandomBytes(words, 1))),
          word(RandomBytes(1, 4)) {}

    Value a, b, divisor, aNeighbour, word;
};

// Sizes in words of 32 bits. Products of two full factors reach 70 words at 35 words each.
const std::vector<int> SIZES = {1, 2, 4, 8, 16, 35, 70};
const std::vector<int> FACTOR_SIZES = {1, 2, 4, 8, 16, 35};
// An amount of 69 words times one word is the largest such product in range.
const std::vector<int> SCALED_SIZES = {1, 2, 4, 8, 16, 35, 69};

template <class Ours, class Theirs>
void Register(const char* operation, const std::vector<int>& sizes, Ours ours, Theirs theirs) {
    for (const int words : sizes) {
        const std::string name = std::string(operation) + "/" + std::to_string(words) + "w/";
        benchmark::RegisterBenchmark((name + "Stratum").c_str(), [=](benchmark::State& state) {
            const Operands o(words);
            for (auto _ : state) {
                auto result = ours(o);
                benchmark::DoNotOptimize(result);
            }
        });
        benchmark::RegisterBenchmark((name + "Gmp").c_str(), [=](benchmark::State& state) {
            const Operands o(words);
            mpz_t r;
            mpz_init2(r, 4096);
            for (auto _ : state) {
                auto result = theirs(r, o);
                benchmark::DoNotOptimize(result);
            }
            mpz_clear(r);
        });
    }
}

const bool REGISTERED = [] {
    Register(
        "Add", SIZES, [](const Operands& o) { return o.a.big + o.b.big; },
        [](mpz_ptr r, const Operands& o) {
            mpz_add(r, o.a.gmp, o.b.gmp);
            return r;
        });
    Register(
        "Subtract", SIZES, [](const Operands& o) { return o.a.big - o.b.big; },
        [](mpz_ptr r, const Operands& o) {
            mpz_sub(r, o.a.gmp, o.b.gmp);
            return r;
        });
    Register(
        "Multiply", FACTOR_SIZES, [](const Operands& o) { return o.a.big * o.b.big; },
        [](mpz_ptr r, const Operands& o) {
            mpz_mul(r, o.a.gmp, o.b.gmp);
            return r;
        });
    // An amount times a factor of one word: prices, rewards and Multiply by a fraction.
    Register(
        "MultiplyByWord", SCALED_SIZES, [](const Operands& o) { return o.a.big * o.word.big; },
        [](mpz_ptr r, const Operands& o) {
            mpz_mul_ui(r, o.a.gmp, mpz_get_ui(o.word.gmp));
            return r;
        });
    Register(
        "Divide", SIZES, [](const Operands& o) { return o.a.big / o.divisor.big; },
        [](mpz_ptr r, const Operands& o) {
            mpz_tdiv_q(r, o.a.gmp, o.divisor.gmp);
            return r;
        });
    // The game's most common division: by a small constant such as 10 or 10000.
    Register(
        "DivideBySmall", SIZES, [](const Operands& o) { return o.a.big / BigInteger(10000); },
        [](mpz_ptr r, const Operands& o) {
            mpz_tdiv_q_ui(r, o.a.gmp, 10000);
            return r;
        });
    Register(
        "Compare", SIZES, [](const Operands& o) { return o.a.big < o.aNeighbour.big; },
        [](mpz_ptr, const Operands& o) { return mpz_cmp(o.a.gmp, o.aNeighbour.gmp) < 0; });
    // Both sides end with a std::string, the form the game uses.
    Register(
        "ToString", SIZES, [](const Operands& o) { return o.a.big.ToString(); },
        [](mpz_ptr, const Operands& o) {
            char buffer[700];
            return std::string(mpz_get_str(buffer, 10, o.a.gmp));
        });
    return true;
}();

}  // namespace
