/*
 * Keeps one shared generator, seeded from std::random_device on first use until Seed restarts it.
 */
#include "game/foundation/random_functions.h"

namespace game {

std::mt19937_64& RandomFunctions::Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

void RandomFunctions::Seed(uint64_t seed) {
    Generator().seed(seed);
}

}  // namespace game
