#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The numbers the economy is tuned with: the tunnels' prices, level gates, unlocking times and
// block rewards, the drills' prices, the upgrades' and skills' tables, what a power-up gives and
// how long double income runs. They live in
// assets/economy.json, which is built into the game and read at start, so the game always plays
// the shipped values; the simulator can play a changed copy instead (a what-if, no rebuild).
struct Economy {
    // A coefficient that holds for the tunnels up to `untilTunnel`, or for all the rest (0).
    struct Step {
        int32_t untilTunnel = 0;
        double value = 0;
    };
    struct Tunnels {
        int64_t secondTunnelPrice = 0;
        // Each tunnel's money price is the one before times this, truncated at each step.
        double priceGrowth = 0;
        int64_t crystalsPricePerTunnel = 0;
        // Levels a tunnel needs over the one before.
        std::vector<Step> levelGate;
        // Below this tunnel unlocking takes quickUnlockSecondsPerTunnel a tunnel number; from it on,
        // unlockSecondsPerTunnel a tunnel number less unlockSecondsLess.
        int32_t quickUnlockBelowTunnel = 0;
        int64_t quickUnlockSecondsPerTunnel = 0;
        int64_t unlockSecondsPerTunnel = 0;
        int64_t unlockSecondsLess = 0;
        // The reward of a block of one unit of work, of two, and the factor for each unit beyond.
        int64_t firstBlockReward = 0;
        int64_t secondBlockReward = 0;
        int64_t blockRewardGrowth = 0;
    };
    struct Drills {
        int64_t firstPrice = 0;
        // The price of a tunnel's drill is the one above it times the step's factor, truncated.
        std::vector<Step> priceGrowth;
        double powerPriceFactor = 0;
        // Each level of a drill's upgrade costs this many times the one before.
        int64_t levelPriceGrowth = 0;
    };
    // A price of `startPrice` that grows by priceMultiplier / 10 a level, in whole numbers.
    struct PriceRow {
        int64_t startPrice = 0;
        int64_t priceMultiplier = 0;
        // An upgrade's gain a level.
        double gain = 0;
    };

    // A skill's price table, its strength at a level (startValue + levelGain × level: blocks, or
    // seconds of super speed) and how many seconds its button stays locked after use.
    struct SkillRow {
        int64_t startPrice = 0;
        int64_t priceMultiplier = 0;
        double startValue = 0;
        double levelGain = 0;
        double waitTime = 0;
    };
    // What taking a power-up gives, plainly and after a rewarded ad: seconds of its run, or for
    // super blocks a number of blocks.
    struct PowerUpRow {
        double amount = 0;
        double amountAfterWatchingAd = 0;
    };

    struct Boosts {
        // Each ad watched adds this much double income, up to the most that can be banked.
        double doubleIncomeHoursPerAd = 0;
        double doubleIncomeMostHours = 0;
    };

    Tunnels tunnels;
    Drills drills;
    Boosts boosts;
    // In the order of the upgrade, skill and power-up types.
    std::array<PriceRow, 6> upgrades{};
    std::array<SkillRow, 3> skills{};
    std::array<PowerUpRow, 5> powerUps{};

    // The values in force: the shipped ones unless the simulator chose others.
    static const Economy& Current();
    static void Use(const Economy& economy);
    // The shipped values, read from the built-in copy of assets/economy.json.
    static Economy Shipped();
    static std::string_view ShippedText();

    // Reads a file of the shipped file's form. `changes` are NAME=VALUE pairs applied first, NAME
    // the members' path with dots ("tunnels.secondTunnelPrice", "upgrades.BetterBlocks.gain").
    // Throws std::invalid_argument naming every member that is missing, unknown, not a number,
    // negative or too large for an amount; `name` is what messages call the file.
    static Economy Parse(std::string_view json, const std::string& name,
                         const std::vector<std::string>& changes = {});

    // The step that holds for `tunnel`.
    static double StepFor(const std::vector<Step>& steps, int32_t tunnel);
};

}  // namespace game
