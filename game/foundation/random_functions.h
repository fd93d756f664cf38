#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace game {

// Random draws. Every random draw of the game goes through Generator(), so `--seed` makes whole
// runs repeatable. The draws are worked out here from the engine's raw 64-bit output instead of
// through <random>'s distributions: the engine's output is the same in every standard library, the
// distributions' are not, and one seed must give one game in every build.
class RandomFunctions {
public:
    using Engine = std::mt19937_64;

    // A uniform draw from 0 up to `count` (excluded); 0 when `count` is 0. Draws in the top
    // sliver of the engine's range that would favour the low values are drawn again.
    static uint64_t Below(Engine& engine, uint64_t count) {
        if (count == 0) return 0;
        const uint64_t fair =
            std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % count;
        uint64_t bits = engine();
        while (bits >= fair) bits = engine();
        return bits % count;
    }

    // A uniform whole number from `low` to `high`, both included; `low` when `high` is below it.
    static int32_t Between(Engine& engine, int32_t low, int32_t high) {
        if (high <= low) return low;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
        return static_cast<int32_t>(static_cast<int64_t>(low) + static_cast<int64_t>(Below(engine, span)));
    }
    static int32_t Between(int32_t low, int32_t high) { return Between(Generator(), low, high); }

    // A uniform draw from 0 up to 1 (excluded), from the engine's top 53 bits.
    static double Unit(Engine& engine) { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }

    // A uniform draw from `low` up to `high`.
    static float Between(float low, float high) {
        return static_cast<float>(low + (static_cast<double>(high) - low) * Unit(Generator()));
    }

    // True with the chance `chance` (0 never, 1 always).
    static bool Chance(Engine& engine, double chance) { return Unit(engine) < chance; }

    // `count` distinct elements of `list` in random order: all of them, shuffled, when `count` is at
    // least the list's length; none when it is 0 or less.
    template <class T>
    static std::vector<T> GetRandomElements(const std::vector<T>& list, int count) {
        std::vector<T> result;
        if (count <= 0) return result;
        result = list;
        // A partial Fisher-Yates shuffle: a uniformly random ordered pick of `count` elements.
        const size_t take = std::min(static_cast<size_t>(count), result.size());
        for (size_t i = 0; i < take; ++i)
            std::swap(result[i], result[i + Below(Generator(), result.size() - i)]);
        result.resize(take);
        return result;
    }

    template <class T, size_t N>
    static std::vector<T> GetRandomElements(const std::array<T, N>& array, int count) {
        return GetRandomElements(std::vector<T>(array.begin(), array.end()), count);
    }

    // A uniform draw from 0 up to 1 (excluded), from the engine's top 24 bits: every float it
    // gives is exact.
    static float Fraction() { return static_cast<float>(Generator()() >> 40) * 0x1.0p-24f; }

    static Engine& Generator();
    static void Seed(uint64_t seed);
};

}  // namespace game
