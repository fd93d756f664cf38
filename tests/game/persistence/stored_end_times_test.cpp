#include "game/persistence/stored_end_times.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr int64_t SECOND = 10'000'000;

DateTime At(int64_t seconds) {
    return DateTime(638700000000000000 + seconds * SECOND, DateTimeKind::Utc);
}

TEST(StoredEndTimesTest, EachEndKeepsTheTimeItHadLeftAtTheLastCommit) {
    TunnelsData tunnels{{{TunnelState::UnlockingInProgress, At(-30), std::nullopt},
                         {TunnelState::Unlocked, At(-500), std::nullopt}}};
    SkillsData skills{{SkillData(SkillType::Bomb), SkillData(SkillType::MidasTouch)}};
    skills.skills[0].endDateOfWaiting = At(60);
    CrystalsData crystals{At(-10)};
    DoubleIncomeData doubleIncome{At(4 * 3600)};
    const DateTime savedAt = At(0), now = At(-86400);

    ASSERT_TRUE(StoredEndTimes::KeepTimeLeftAt(savedAt, now, tunnels, skills, crystals, doubleIncome));
    EXPECT_EQ(tunnels.tunnels[0].unlockingStartedAt, At(-86400 - 30)) << "30 s of unlocking done, as then";
    EXPECT_EQ(tunnels.tunnels[1].unlockingStartedAt, At(-500)) << "an unlocked tunnel has nothing running";
    EXPECT_EQ(skills.skills[0].endDateOfWaiting, At(-86400 + 60));
    EXPECT_EQ(skills.skills[1].endDateOfWaiting, DateTime::MIN_VALUE) << "never set stays never set";
    EXPECT_EQ(crystals.freeCrystalsWaitEndTime, At(-86400 - 10)) << "what had ended stays ended";
    EXPECT_EQ(doubleIncome.endTime, At(-86400 + 4 * 3600)) << "4 hours left, not the twelve of the bank";

    // A clock at or after the commit, or no commit at all, changes nothing.
    for (const DateTime later : {At(0), At(5)}) {
        EXPECT_FALSE(StoredEndTimes::KeepTimeLeftAt(savedAt, later, tunnels, skills, crystals, doubleIncome));
    }
    EXPECT_FALSE(
        StoredEndTimes::KeepTimeLeftAt(DateTime::MIN_VALUE, now, tunnels, skills, crystals, doubleIncome));
    EXPECT_EQ(doubleIncome.endTime, At(-86400 + 4 * 3600));
}

}  // namespace
}  // namespace game
