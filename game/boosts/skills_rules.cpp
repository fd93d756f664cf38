#include "game/boosts/skills_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/boosts/upgrades_rules.h"
#include "game/foundation/economy.h"

namespace game {

BigInteger SkillsRules::GetPrice(int32_t level, const BigInteger& startPrice, const BigInteger& multiplier) {
    static const BigInteger TEN(10);
    BigInteger price = startPrice;
    // The truncation carries into the next level, so this cannot become one power: 5 with
    // multiplier 15 gives 7, 10, 15, where 5 × 1.5³ would give 16. Multiplying first matters too,
    // as 5 / 10 is already 0.
    for (int32_t i = 0; i < level; ++i) price = price * multiplier / TEN;
    return price;
}

BigInteger SkillsRules::GetPrice(SkillType type, int32_t level) {
    const Economy::SkillRow& row = GetRow(type);
    return GetPrice(level, BigInteger(row.startPrice), BigInteger(row.priceMultiplier));
}

const Economy::SkillRow& SkillsRules::GetRow(SkillType type) {
    return Economy::Current().skills.at(static_cast<size_t>(type));
}

double SkillsRules::GetCurrentValue(int32_t level, double startValue, double levelGain) {
    // The first level already adds a gain: start 5 and gain 1 make 6 at level 1.
    return level * levelGain + startValue;
}

std::string SkillsRules::GetCurrentValueText(int32_t level, double value, bool inSeconds) {
    if (level == 0) return "";
    return UpgradesRules::FormatNumber(value) + (inSeconds ? "s" : "");
}

std::string SkillsRules::GetUpgradeValueText(int32_t level, double levelGain, bool inSeconds) {
    if (level == 0) return "";
    return "+" + UpgradesRules::FormatNumber(levelGain) + (inSeconds ? "s" : "");
}

std::vector<SkillData> SkillsRules::NewGameSkills() {
    std::vector<SkillData> skills;
    skills.reserve(TYPE_COUNT);
    for (size_t i = 0; i < TYPE_COUNT; ++i) skills.emplace_back(static_cast<SkillType>(i));
    return skills;
}

// Bomb at 3, Bomb at 7 and SuperSpeed at 1200 become Bomb at 3, SuperSpeed at 0 and a new
// MidasTouch, with three problems returned. Added types go to the end, so look records up by type,
// not by position.
std::vector<std::string> SkillsRules::RepairList(SkillsData& data) {
    std::vector<std::string> problems;
    std::vector<SkillData> kept;
    std::array<bool, TYPE_COUNT> seen{};
    for (const SkillData& skill : data.skills) {
        const auto index = static_cast<size_t>(skill.type);
        if (seen[index]) {
            problems.push_back("a second record of " + std::string(SkillTypeName(skill.type)) +
                               " is dropped");
            continue;
        }
        seen[index] = true;
        kept.push_back(skill);
        if (skill.level < 0 || skill.level > MAX_LEVEL) {
            problems.push_back("the level " + std::to_string(skill.level) + " of " +
                               std::string(SkillTypeName(skill.type)) + " is not between 0 and " +
                               std::to_string(MAX_LEVEL) + ": it starts unbought");
            kept.back().level = 0;
        }
    }
    for (size_t i = 0; i < TYPE_COUNT; ++i) {
        if (seen[i]) continue;
        const auto type = static_cast<SkillType>(i);
        problems.push_back("no record of " + std::string(SkillTypeName(type)) + ": it starts unbought");
        kept.emplace_back(type);
    }
    data.skills = std::move(kept);
    return problems;
}

bool SkillsRules::IsAtMaxLevel(const SkillData& skillData) {
    return skillData.level >= MAX_LEVEL;
}

bool SkillsRules::IsWaiting(const SkillData& skillData, DateTime now) {
    return skillData.endDateOfWaiting > now;
}

double SkillsRules::SecondsLeft(DateTime end, DateTime now) {
    return end > now ? (end - now).TotalSeconds() : 0.0;
}

DateTime SkillsRules::ClampEndOfWaiting(DateTime end, DateTime now, double longestSeconds) {
    const DateTime latest = now.AddSeconds(std::max(longestSeconds, 0.0));
    return end > latest ? latest : end;
}

double SkillsRules::ReadTimeLeft(double stored, double longestSeconds) {
    // Infinity reads as 0, not as the longest run. With a limit of 10, 25 reads as 10 and -3 as 0.
    if (!std::isfinite(stored) || stored < 0) return 0;
    return std::min(stored, std::max(longestSeconds, 0.0));
}

float SkillsRules::NextStep(double secondsLeft, float frequency) {
    if (!(secondsLeft < frequency)) return frequency;
    // Rounded up so that the countdown wakes after the end, not just before it: 0.34 s left waits
    // 0.4, and 0.02 waits 0.1.
    const double tenths = std::max(std::ceil(secondsLeft * 10), 1.0);
    return static_cast<float>(tenths / 10);
}

}  // namespace game
