// BigInteger against GMP's mpz on the same operands of 1, 2, 4 and 8 words of 32 bits. The GMP side
// gets its fastest form: results go into a variable allocated once, outside the timed loop. Compare
// the Stratum/... and Gmp/... lines of the same operation and size.

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <random>
#include <string>
#include <vector>

#include "game/foundation/big_integer.h"

namespace {

using game::BigInteger;

// A positive value whose top 32-bit word is non-zero, with its GMP twin.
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
    bytes[0] |= 0x10;
    return bytes;
}

// a and b of `words` words; the divisor of half as many (at least one); the neighbour differs from a
// only in its lowest bit, so comparing them reads every word.
struct Operands {
    explicit Operands(int words)
        : a(RandomBytes(words, 1)),
          b(RandomBytes(words, 2)),
          divisor(RandomBytes((words + 1) / 2, 3)),
          aNeighbour(FlipLowestBit(RandomBytes(words, 1))) {}

    static std::vector<uint8_t> FlipLowestBit(std::vector<uint8_t> bytes) {
        bytes.back() ^= 1;
        return bytes;
    }

    Value a, b, divisor, aNeighbour;
};

// Runs `operation` on the operands of `state.range(0)` words, keeping each result alive.
template <class Operation>
void Stratum(benchmark::State& state, Operation operation) {
    const Operands o(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto result = operation(o);
        benchmark::DoNotOptimize(result);
    }
}

// The same for GMP, with one result variable allocated before the loop.
template <class Operation>
void Gmp(benchmark::State& state, Operation operation) {
    const Operands o(static_cast<int>(state.range(0)));
    mpz_t r;
    mpz_init2(r, 1024);
    for (auto _ : state) {
        auto result = operation(r, o);
        benchmark::DoNotOptimize(result);
    }
    mpz_clear(r);
}

#define WORD_SIZES Arg(1)->Arg(2)->Arg(4)->Arg(8)

BENCHMARK_CAPTURE(Stratum, Add, [](const Operands& o) { return o.a.big + o.b.big; })->WORD_SIZES;
BENCHMARK_CAPTURE(Gmp, Add, [](mpz_ptr r, const Operands& o) {
    mpz_add(r, o.a.gmp, o.b.gmp);
    return r;
})->WORD_SIZES;

BENCHMARK_CAPTURE(Stratum, Subtract, [](const Operands& o) { return o.a.big - o.b.big; })->WORD_SIZES;
BENCHMARK_CAPTURE(Gmp, Subtract, [](mpz_ptr r, const Operands& o) {
    mpz_sub(r, o.a.gmp, o.b.gmp);
    return r;
})->WORD_SIZES;

BENCHMARK_CAPTURE(Stratum, Multiply, [](const Operands& o) { return o.a.big * o.b.big; })->WORD_SIZES;
BENCHMARK_CAPTURE(Gmp, Multiply, [](mpz_ptr r, const Operands& o) {
    mpz_mul(r, o.a.gmp, o.b.gmp);
    return r;
})->WORD_SIZES;

BENCHMARK_CAPTURE(Stratum, Divide, [](const Operands& o) { return o.a.big / o.divisor.big; })->WORD_SIZES;
BENCHMARK_CAPTURE(Gmp, Divide, [](mpz_ptr r, const Operands& o) {
    mpz_tdiv_q(r, o.a.gmp, o.divisor.gmp);
    return r;
})->WORD_SIZES;

// The game's most common division: by a small constant such as 10 or 10000 (GMP's own form for it).
BENCHMARK_CAPTURE(Stratum, DivideBySmall, [](const Operands& o) {
    return o.a.big / BigInteger(10000);
})->WORD_SIZES;
BENCHMARK_CAPTURE(Gmp, DivideBySmall, [](mpz_ptr r, const Operands& o) {
    mpz_tdiv_q_ui(r, o.a.gmp, 10000);
    return r;
})->WORD_SIZES;

BENCHMARK_CAPTURE(Stratum, Compare, [](const Operands& o) { return o.a.big < o.aNeighbour.big; })->WORD_SIZES;
BENCHMARK_CAPTURE(Gmp, Compare, [](mpz_ptr, const Operands& o) {
    return mpz_cmp(o.a.gmp, o.aNeighbour.gmp) < 0;
})->WORD_SIZES;

// Both sides end with a std::string, the form the game uses.
BENCHMARK_CAPTURE(Stratum, ToString, [](const Operands& o) { return o.a.big.ToString(); })->WORD_SIZES;
BENCHMARK_CAPTURE(Gmp, ToString, [](mpz_ptr, const Operands& o) {
    char buffer[128];
    return std::string(mpz_get_str(buffer, 10, o.a.gmp));
})->WORD_SIZES;

}  // namespace
