#include "game/boosts/upgrades_rules.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "game/foundation/economy.h"

namespace game {

namespace {

const Economy::PriceRow& RuleOf(UpgradeType type) {
    const auto index = static_cast<int64_t>(type);
    const auto& rules = Economy::Current().upgrades;
    if (index < 0 || index >= static_cast<int64_t>(rules.size()))
        throw std::invalid_argument(std::string(UpgradesRules::unknownTypeError));
    return rules[static_cast<size_t>(index)];
}

// The price grows by multiplier / 10 a level, in whole numbers.
BigInteger GetPrice(const UpgradeData& upgradeData, int64_t startPrice, int64_t multiplier) {
    BigInteger price(startPrice);
    const BigInteger factor(multiplier);
    const BigInteger ten(10);
    for (int32_t level = 0; level < upgradeData.level; ++level) price = price * factor / ten;
    return price;
}

}  // namespace

BigInteger UpgradesRules::GetPriceForBuyingLevel(const UpgradeData& upgradeData) {
    const Economy::PriceRow& rule = RuleOf(upgradeData.type);
    return GetPrice(upgradeData, rule.startPrice, rule.priceMultiplier);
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
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

}  // namespace game
