// The top bar and every pay button turn amounts into text on each change.

#include <benchmark/benchmark.h>

#include <string>

#include "game/foundation/big_integer.h"
#include "game/foundation/displayed_amount.h"

namespace {

// The player's notation is the benchmark's argument: 0 letters, 1 scientific.
void GetOfA30DigitAmount(benchmark::State& state) {
    game::DisplayedAmount::SetNotation(static_cast<game::NumberNotation>(state.range(0)));
    const game::BigInteger amount("123456789012345678901234567890", 10);
    for (auto _ : state) {
        std::string text = game::DisplayedAmount::Get(amount);
        benchmark::DoNotOptimize(text);
    }
    game::DisplayedAmount::SetNotation(game::NumberNotation::Letters);
}

void GetOfAFloat(benchmark::State& state) {
    const float amount = 4.75f;
    for (auto _ : state) {
        std::string text = game::DisplayedAmount::Get(amount);
        benchmark::DoNotOptimize(text);
    }
}

BENCHMARK(GetOfA30DigitAmount)->Name("DisplayedAmount/Get/30Digits")->ArgName("scientific")->Arg(0)->Arg(1);
BENCHMARK(GetOfAFloat)->Name("DisplayedAmount/Get/Float");

}  // namespace
