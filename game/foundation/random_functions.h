#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace game {

// Distinct random picks. Every random draw of the game goes through Generator(), so `--seed`
// makes whole runs repeatable.
class RandomFunctions {
public:
    // `count` distinct elements of `list` in random order: all of them, shuffled, when `count` is at
    // least the list's length; none when it is 0 or less.
    template <class T>
    static std::vector<T> GetRandomElements(const std::vector<T>& list, int count) {
        std::vector<T> result;
        if (count <= 0) return result;
        result = list;
        // A partial Fisher-Yates shuffle: a uniformly random ordered pick of `count` elements.
        const size_t take = std::min(static_cast<size_t>(count), result.size());
        for (size_t i = 0; i < take; ++i) {
            std::uniform_int_distribution<size_t> pick(i, result.size() - 1);
            std::swap(result[i], result[pick(Generator())]);
        }
        result.resize(take);
        return result;
    }

    template <class T, size_t N>
    static std::vector<T> GetRandomElements(const std::array<T, N>& array, int count) {
        return GetRandomElements(std::vector<T>(array.begin(), array.end()), count);
    }

    // A uniform draw from 0 up to 1.
    static float Fraction() {
        std::uniform_real_distribution<float> draw(0.0f, 1.0f);
        return draw(Generator());
    }

    static std::mt19937_64& Generator();
    static void Seed(uint64_t seed);
};

}  // namespace game
