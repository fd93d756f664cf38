/*
 * Computes prices, gains and panel texts from an upgrade record and one constant table, and checks
 * stored lists of records. Price and value lookups pass through RuleOf, which throws for a type
 * the table lacks. Nothing here keeps state or changes a record, so each result follows from the
 * arguments alone; buying and saving stay with Upgrades.
 */
#include "game/boosts/upgrades_rules.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace game {

namespace {

struct UpgradeRule {
    // Counted in crystals or money, whichever GetPriceType gives for the type.
    int32_t startPrice;
    // The price grows by multiplier / 10 per level, in whole numbers.
    int32_t multiplier;
    double gain;
};

// Rows are matched to UpgradeType by position alone, so they must follow the enum's values; a
// missing last row would still compile, filled with zeros.
constexpr std::array<UpgradeRule, UpgradesRules::TYPE_COUNT> RULES = {{
    {300, 17, 0.5},  // PlayersPowerOfDestroyingBlocks
    {8, 15, 1.0},    // ChancesForSuperBlock
    {200, 20, 0.1},  // Experience
    {600, 15, 0.2},  // BetterBlocks
    {14, 15, 0.1},   // RewardForDestroyingSuperBlock
    {16, 15, 0.1},   // TimeOfShowingSuperBlock
}};

const UpgradeRule& RuleOf(UpgradeType type) {
    // Signed, so that a negative type fails the range check instead of wrapping to a huge index.
    const auto index = static_cast<int64_t>(type);
    if (index < 0 || index >= static_cast<int64_t>(RULES.size()))
        throw std::invalid_argument(std::string(UpgradesRules::unknownTypeError));
    return RULES[static_cast<size_t>(index)];
}

BigInteger GetPrice(const UpgradeData& upgradeData, int32_t startPrice, int32_t multiplier) {
    BigInteger price(startPrice);
    const BigInteger factor(multiplier);
    const BigInteger ten(10);
    // Multiplying comes first because 15 / 10 in whole numbers is 1. Dividing at each level sets
    // the price: from 8 with 15 it runs 12, 18, 27, 40, 60, 90, while a single division at the end
    // would give 91.
    for (int32_t level = 0; level < upgradeData.level; ++level) price = price * factor / ten;
    return price;
}

}  // namespace

BigInteger UpgradesRules::GetPriceForBuyingLevel(const UpgradeData& upgradeData) {
    const UpgradeRule& rule = RuleOf(upgradeData.type);
    return GetPrice(upgradeData, rule.startPrice, rule.multiplier);
}

CurrencyType UpgradesRules::GetPriceType(UpgradeType type) {
    // A type not listed, even one outside the enum, counts as money; nothing throws here.
    return std::find(upgradesWithPriceInCrystals.begin(), upgradesWithPriceInCrystals.end(), type) !=
                   upgradesWithPriceInCrystals.end()
               ? CurrencyType::Crystals
               : CurrencyType::Money;
}

double UpgradesRules::GetLevelGain(UpgradeType type) {
    return RuleOf(type).gain;
}

double UpgradesRules::GetCurrentValue(const UpgradeData& upgradeData) {
    return GetLevelGain(upgradeData.type) * upgradeData.level + 1;
}

std::string UpgradesRules::GetCurrentValueInformation(const UpgradeData& upgradeData) {
    const std::string value = FormatNumber(GetCurrentValue(upgradeData));
    return upgradeData.type == UpgradeType::PlayersPowerOfDestroyingBlocks ? value : "x" + value;
}

std::string UpgradesRules::GetUpgradeValue(const UpgradeData& upgradeData) {
    return "+" + FormatNumber(GetLevelGain(upgradeData.type));
}

bool UpgradesRules::DoesUpgradeAffectProfitRate(UpgradeType type) {
    return type == UpgradeType::BetterBlocks;
}

bool UpgradesRules::IsAtMaxLevel(const UpgradeData& upgradeData) {
    return upgradeData.level >= MAX_LEVEL;
}

std::vector<UpgradeData> UpgradesRules::NewGameUpgrades() {
    std::vector<UpgradeData> upgrades;
    upgrades.reserve(TYPE_COUNT);
    for (size_t i = 0; i < TYPE_COUNT; ++i) upgrades.emplace_back(static_cast<UpgradeType>(i));
    return upgrades;
}

std::optional<std::string> UpgradesRules::FindDamage(const UpgradesData& data) {
    // Stops at the first bad level. An empty list passes, and Upgrades::OnStart then fills it as a
    // new game.
    for (size_t i = 0; i < data.upgrades.size(); ++i) {
        const int32_t level = data.upgrades[i].level;
        if (level < 0 || level > MAX_LEVEL) {
            return "upgrades[" + std::to_string(i) + "].level " + std::to_string(level) +
                   " is not between 0 and " + std::to_string(MAX_LEVEL);
        }
    }
    return std::nullopt;
}

std::vector<UpgradeType> UpgradesRules::MissingTypes(const UpgradesData& data) {
    std::vector<UpgradeType> missing;
    for (size_t i = 0; i < TYPE_COUNT; ++i) {
        const auto type = static_cast<UpgradeType>(i);
        const bool present = std::any_of(data.upgrades.begin(), data.upgrades.end(),
                                         [type](const UpgradeData& upgrade) { return upgrade.type == type; });
        if (!present) missing.push_back(type);
    }
    return missing;
}

std::string UpgradesRules::FormatNumber(double value) {
    char text[32];
    // The general format drops trailing zeros, so 2.0 reads "2". Fifteen digits with sign, point
    // and exponent fit the buffer; no terminator is written, hence the end pointer.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    return std::string(text, end);
}

}  // namespace game
