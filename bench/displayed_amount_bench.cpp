// The top bar and every pay button turn amounts into text on each change.

#include <benchmark/benchmark.h>

#include <string>

#include "game/foundation/big_integer.h"
#include "game/foundation/displayed_amount.h"

namespace {

void GetOfA30DigitAmount(benchmark::State& state) {
    const game::BigInteger amount("123456789012345678901234567890", 10);
    for (auto _ : state) {
        std::string text = game::DisplayedAmount::Get(amount);
        benchmark::DoNotOptimize(text);
    }
}

void GetOfAFloat(benchmark::State& state) {
    const float amount = 4.75f;
    for (auto _ : state) {
        std::string text = game::DisplayedAmount::Get(amount);
        benchmark::DoNotOptimize(text);
    }
}

BENCHMARK(GetOfA30DigitAmount)->Name("DisplayedAmount/Get/30Digits");
BENCHMARK(GetOfAFloat)->Name("DisplayedAmount/Get/Float");

}  // namespace
