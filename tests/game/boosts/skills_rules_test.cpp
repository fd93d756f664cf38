#include "game/boosts/skills_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(SkillsRulesTest, PricesGrowByTheirFactorInTenthsTruncatedAtEveryLevel) {
    struct Case {
        SkillType skill;
        std::vector<const char*> prices;
    };
    const Case cases[] = {
        {SkillType::Bomb, {"10", "15", "22", "33", "49"}},
        {SkillType::MidasTouch, {"20", "40", "80", "160"}},
        {SkillType::SuperSpeed, {"30", "75", "187", "467"}},
    };
    for (const Case& c : cases) {
        for (size_t level = 0; level < c.prices.size(); ++level) {
            EXPECT_EQ(SkillsRules::GetPrice(c.skill, static_cast<int32_t>(level)).ToString(), c.prices[level])
                << SkillTypeName(c.skill) << " at level " << level;
        }
    }
}

TEST(SkillsRulesTest, ThePanelShowsValueAndGainOnlyOnceASkillIsBought) {
    struct Case {
        double start, gain;
        bool inSeconds;
        int32_t level;
        const char* value;
        const char* next;
    };
    const Economy::SkillRow& bomb = SkillsRules::GetRow(SkillType::Bomb);
    const Economy::SkillRow& midas = SkillsRules::GetRow(SkillType::MidasTouch);
    const Economy::SkillRow& speed = SkillsRules::GetRow(SkillType::SuperSpeed);
    const Case cases[] = {
        {bomb.startValue, bomb.levelGain, false, 0, "", ""},
        {bomb.startValue, bomb.levelGain, false, 1, "6", "+1"},
        {midas.startValue, midas.levelGain, false, 4, "6", "+1"},
        {speed.startValue, speed.levelGain, true, 0, "", ""},
        {speed.startValue, speed.levelGain, true, 1, "6s", "+2s"},
        {speed.startValue, speed.levelGain, true, 3, "10s", "+2s"},
    };
    for (const Case& c : cases) {
        const double value = SkillsRules::GetCurrentValue(c.level, c.start, c.gain);
        EXPECT_EQ(SkillsRules::GetCurrentValueText(c.level, value, c.inSeconds), c.value) << c.level;
        EXPECT_EQ(SkillsRules::GetUpgradeValueText(c.level, c.gain, c.inSeconds), c.next) << c.level;
    }
}

TEST(SkillsRulesTest, AStoredCoolDownNeverLocksLongerThanTheSkillCanWait) {
    const DateTime now = *DateTime::ParseIso("2026-12-23T12:00:00Z");
    struct Case {
        const char* stored;
        const char* read;
    };
    const Case cases[] = {
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},    // never used
        {"2026-12-23T11:59:00Z", "2026-12-23T11:59:00Z"},  // over while the game was closed
        {"2026-12-23T12:01:00Z", "2026-12-23T12:01:00Z"},  // a minute still to wait
        {"2026-12-23T12:01:30Z", "2026-12-23T12:01:30Z"},  // just the whole cool-down
        {"2026-12-24T12:00:00Z", "2026-12-23T12:01:30Z"},  // a clock set back by a day
        {"9999-12-31T23:59:59Z", "2026-12-23T12:01:30Z"},  // damage
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkillsRules::ClampEndOfWaiting(*DateTime::ParseIso(c.stored), now,
                                                 SkillsRules::GetRow(SkillType::Bomb).waitTime),
                  *DateTime::ParseIso(c.read))
            << c.stored;
    }
}

// Finite times are held between 0 and the longest run, so 600 becomes 6 and -3 becomes 0. Infinity
// gives 0 and not 6, so a plain minimum with the longest run would not do: values that are not
// finite have to be sorted out first.
TEST(SkillsRulesTest, ADamagedTimeLeftOfSuperSpeedReadsAsNothingToRun) {
    const double longest = 6;
    struct Case {
        double stored, read;
    };
    const Case cases[] = {
        {0, 0},
        {4, 4},
        {6, 6},
        {600, 6},
        {-3, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SkillsRules::ReadTimeLeft(c.stored, longest), c.read) << c.stored;
}

// Below a full step the rest is rounded up to a tenth: 0.42 waits 0.5 and 0.95 waits 1.0, while
// 0.3 stays 0.3. Rounding up keeps the countdown from ending early, and the 0.1 for 0.001 keeps
// the last step from being zero.
TEST(SkillsRulesTest, ACountdownStepsWholeSecondsThenEndsOnTime) {
    struct Case {
        double left;
        float step;
    };
    const Case cases[] = {{90, 1.0f}, {1.0, 1.0f}, {0.95, 1.0f}, {0.42, 0.5f}, {0.3, 0.3f}, {0.001, 0.1f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SkillsRules::NextStep(c.left, 1.0f), c.step) << c.left;
}

TEST(SkillsRulesTest, AStoredListKeepsOneRecordOfEachSkill) {
    SkillsData data;
    data.skills = {SkillData(SkillType::SuperSpeed), SkillData(SkillType::Bomb), SkillData(SkillType::Bomb)};
    // Different levels tell the records apart after the repair: 2 marks super speed and 7 the
    // second bomb, which has to go even though its level is the higher one.
    data.skills[0].level = 2;
    data.skills[2].level = 7;
    const std::vector<std::string> problems = SkillsRules::RepairList(data);
    EXPECT_EQ(problems.size(), 2u) << "the second bomb and the missing Midas touch";
    // The surviving records keep their stored order and the missing skill is added at the end, so
    // the position in a repaired list need not match the number of the type.
    ASSERT_EQ(data.skills.size(), 3u);
    EXPECT_EQ(data.skills[0].type, SkillType::SuperSpeed);
    EXPECT_EQ(data.skills[0].level, 2);
    EXPECT_EQ(data.skills[1].type, SkillType::Bomb);
    EXPECT_EQ(data.skills[1].level, 0) << "the first record of a type counts";
    EXPECT_EQ(data.skills[2].type, SkillType::MidasTouch);

    // A fresh list must pass without a finding, or a healthy save would be reported as damaged.
    SkillsData whole;
    whole.skills = SkillsRules::NewGameSkills();
    EXPECT_TRUE(SkillsRules::RepairList(whole).empty());
}

TEST(SkillsRulesTest, AStoredLevelNoPlayReachesStartsTheSkillUnbought) {
    struct Case {
        int32_t stored, read;
    };
    const Case cases[] = {{0, 0},
                          {7, 7},
                          {SkillsRules::MAX_LEVEL, SkillsRules::MAX_LEVEL},
                          {-4, 0},
                          {SkillsRules::MAX_LEVEL + 1, 0},
                          {std::numeric_limits<int32_t>::max(), 0}};
    for (const Case& c : cases) {
        SkillsData data;
        data.skills = SkillsRules::NewGameSkills();
        data.skills[1].level = c.stored;
        EXPECT_EQ(SkillsRules::RepairList(data).size(), c.stored == c.read ? 0u : 1u) << c.stored;
        EXPECT_EQ(data.skills[1].level, c.read) << c.stored;
    }
    // Every price up to the last level still fits an amount, the steepest one included.
    EXPECT_NO_THROW(SkillsRules::GetPrice(SkillType::SuperSpeed, SkillsRules::MAX_LEVEL));
}

}  // namespace
}  // namespace game
