#include "game/boosts/super_block.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/sprite_renderer.h"
#include "game/boosts/block.h"
#include "game/boosts/block_sprites.h"
#include "game/boosts/upgrades.h"
#include "game/mine/camera_settings.h"
#include "game/mine/core_loop_fixture.h"
#include "game/mine/tunnel.h"
#include "game/ui/testing.h"
#include "game/ui/top_bar_payment_animation.h"
#include "game/ui/ui_animations_container.h"
#include "support/game_harness.h"

namespace game {
namespace {

TEST(SuperBlockRulesTest, FiguresByTunnelAndUpgrades) {
    struct Case {
        int32_t tunnel;
        double chancesValue, timeValue;
        float chancePercent;
        int32_t multiplier, moneyUnits, crystalsUnits;
        float seconds;
    };
    for (const Case& c : {
             Case{1, 1.0, 1.0, 0.2f, 100, 15, 25, 30},
             Case{2, 1.0, 1.0, 0.4f, 110, 30, 50, 32},
             Case{4, 1.0, 1.0, 0.8f, 130, 60, 100, 36},
             Case{10, 1.0, 1.0, 2.0f, 190, 150, 250, 48},
             // One level of the chances upgrade doubles the base chance; one of the time
             // upgrade lengthens the life by a tenth, kept to tenths of a second.
             Case{1, 2.0, 1.1, 0.4f, 100, 15, 25, 33},
             Case{7, 4.0, 1.3, 5.6f, 160, 105, 175, 54.6f},
         }) {
        SCOPED_TRACE("tunnel " + std::to_string(c.tunnel));
        EXPECT_FLOAT_EQ(SuperBlock::GetChancesForSuperBlock(c.tunnel, c.chancesValue), c.chancePercent);
        EXPECT_EQ(SuperBlock::GetMultiplierForNumberOfUnitsOfWorkRequiredToDestroyBlock(c.tunnel),
                  c.multiplier);
        EXPECT_EQ(SuperBlock::GetNumberOfUnitsOfWorkRequiredToDestroyBlock(CurrencyType::Money, c.tunnel),
                  c.moneyUnits);
        EXPECT_EQ(SuperBlock::GetNumberOfUnitsOfWorkRequiredToDestroyBlock(CurrencyType::Crystals, c.tunnel),
                  c.crystalsUnits);
        EXPECT_FLOAT_EQ(SuperBlock::GetDuration(c.tunnel, c.timeValue), c.seconds);
    }
}

// The requirement of a normal block drawn many times, against the rule: a draw r from 1 to the
// tunnel's largest m, times the better-blocks value, rounded and capped at m.
TEST(BlockTierTest, BetterBlocksMoveTheDrawTowardsTheTunnelsLargestAsTheRuleSays) {
    testing::GameHarness game;
    game.Boot();
    UpgradeData* better = nullptr;
    for (UpgradeData& upgrade : Upgrades::Instance().data().upgrades) {
        if (upgrade.type == UpgradeType::BetterBlocks) better = &upgrade;
    }
    ASSERT_NE(better, nullptr);
    struct Case {
        int32_t tunnel, level;
        // Of the m draws r = 1..m, how many give each requirement (index 0 unused).
        std::vector<int> ofDraws;
    };
    for (const Case& c : {
             Case{2, 5, {0, 1}},                        // tunnels 1 to 3: always one unit
             Case{10, 1, {0, 1, 1, 0, 2}},              // 1.2, 2.4, 3.6, 4.8: 1, 2, 4, 4
             Case{22, 0, {0, 1, 1, 1, 1, 1, 1, 1, 1}},  // uniform
             Case{22, 1, {0, 1, 1, 0, 1, 1, 1, 1, 2}},  // x1.2
             Case{22, 3, {0, 0, 1, 1, 0, 1, 1, 0, 4}},  // x1.6
             Case{22, 5, {0, 0, 1, 0, 1, 0, 1, 0, 5}},  // x2: the even ones and the cap
         }) {
        better->level = c.level;
        const int max = static_cast<int>(c.ofDraws.size()) - 1;
        constexpr int DRAWS = 8000;
        std::vector<int> seen(c.ofDraws.size(), 0);
        for (int i = 0; i < DRAWS; ++i) {
            const int32_t units = Block::GetUnitsOfWorkRequired(false, c.tunnel);
            ASSERT_TRUE(units >= 1 && units <= max) << units;
            ++seen[static_cast<size_t>(units)];
        }
        for (size_t units = 1; units < seen.size(); ++units) {
            const double p = static_cast<double>(c.ofDraws[units]) / max;
            const double sigma = std::sqrt(p * (1 - p) / DRAWS);
            EXPECT_NEAR(static_cast<double>(seen[units]) / DRAWS, p, 4 * sigma)
                << "tunnel " << c.tunnel << ", level " << c.level << ", " << units << " units";
        }
    }
}

class SuperBlockTest : public testing::CoreLoopTest {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        // A routine that could not start, say, is only logged.
        if (game) {
            EXPECT_EQ(game->log().Count(engine::LogLevel::Error), 0u);
        }
    }

    // Each change draws the reward anew, so change until it is the one asked for.
    static void MakeSuper(Block& block, CurrencyType reward) {
        for (int i = 0; i < 200 && !(block.isSuper && block.superBlockReward == reward); ++i)
            block.ChangeToSuperBlock();
        ASSERT_TRUE(block.isSuper && block.superBlockReward == reward);
    }
    static std::string TimeLeft(const Block& block) {
        return block.superBlockTimeLeft->object().activeSelf() ? block.superBlockTimeLeft->text : "hidden";
    }
    // The payment streams launched so far.
    static int Streams() {
        int streams = 0;
        for (engine::Object* child : UIAnimationsContainer::Instance().object().children())
            streams += child->GetComponent<TopBarPaymentAnimation>() ? 1 : 0;
        return streams;
    }
    static int64_t Crystals() { return Player::crystals().LongValue(); }
};

TEST_F(SuperBlockTest, ASuperLifeNeedsItsUnitsAndPaysAMultipleOfTheMinesBestRewardOrFiveCrystals) {
    // Four open tunnels: the mine's best block is tunnel 4's of two units, which pays 5.
    Boot(540, 960, {}, {{"tunnels", "4"}});
    game->Advance(1);
    struct Case {
        int tunnel;
        CurrencyType reward;
        int32_t units;
        const char* timeLeft;
        int64_t money, crystals, experience;
    };
    for (const Case& c : {
             Case{1, CurrencyType::Money, 15, "30s", 100 * 5, 0, 20},
             Case{1, CurrencyType::Crystals, 25, "30s", 0, 5, 20},
             Case{4, CurrencyType::Money, 60, "36s", 130 * 5, 0, 40},
             Case{4, CurrencyType::Crystals, 100, "36s", 0, 5, 40},
         }) {
        SCOPED_TRACE("tunnel " + std::to_string(c.tunnel) +
                     (c.reward == CurrencyType::Money ? " money" : " crystals"));
        Block& block = BlockOf(c.tunnel, 8);
        MakeSuper(block, c.reward);
        EXPECT_EQ(block.spriteRenderer->sprite, BlockSprites::Instance().GetSuperBlock(c.reward));
        EXPECT_EQ(block.unitsOfWorkRequired(), c.units);
        EXPECT_EQ(TimeLeft(block), c.timeLeft);
        Player::SetMoney(BigInteger(0));
        Player::SetCrystals(BigInteger(0));
        Player::SetExperience(BigInteger(0));
        const int streams = Streams();

        for (int32_t i = 1; i < c.units; ++i) block.AddUnitsOfWork(true);
        EXPECT_TRUE(block.isSuper);
        EXPECT_EQ(block.workProgress->text, std::to_string(c.units - 1) + "/" + std::to_string(c.units));
        EXPECT_EQ(Money(), 0);
        block.AddUnitsOfWork(true);
        EXPECT_TRUE(block.WasDestroyed());
        EXPECT_EQ(Money(), c.money);
        EXPECT_EQ(Crystals(), c.crystals);
        EXPECT_EQ(Experience(), c.experience);
        EXPECT_EQ(Streams(), streams + 1) << "the coins or crystals fly from the block";
        EXPECT_EQ(TimeLeft(block), "hidden");
        game->Advance(3);
        EXPECT_FALSE(block.isSuper) << "back as a normal block";
    }

    // A super block taken away unearned (a drill catching up, a change to a new super life)
    // pays nothing and sends nothing flying.
    for (CurrencyType reward : {CurrencyType::Money, CurrencyType::Crystals}) {
        Block& block = BlockOf(1, 7);
        MakeSuper(block, reward);
        const int64_t money = Money(), crystals = Crystals(), experience = Experience();
        const int streams = Streams();
        block.DestroyBlock(false, false);
        EXPECT_EQ(Money(), money);
        EXPECT_EQ(Crystals(), crystals);
        EXPECT_EQ(Experience(), experience);
        EXPECT_EQ(Streams(), streams);
        game->Advance(3);
    }
}

TEST_F(SuperBlockTest, TheDeepestTunnelsProgressStaysOverItsBlock) {
    // Tunnel 754's super blocks need 11310 units; the countdown of one that lasts hours fits too.
    Boot();
    Block& block = BlockOf(1, 4);
    block.workProgress->text = "11309/11310";
    block.superBlockTimeLeft->text = "16830s";
    for (const engine::Text* label : {block.workProgress.Get(), block.superBlockTimeLeft.Get()}) {
        EXPECT_LE(label->FittedSize().x, engine::RectOf(label->object()).rect().width) << label->text;
    }
}

TEST_F(SuperBlockTest, ASuperBlockNotBrokenInTimeTurnsNormalWithNothingPaidAndItsWorkLost) {
    Boot();
    Block& block = BlockOf(1, 8);
    MakeSuper(block, CurrencyType::Money);
    for (int i = 0; i < 5; ++i) block.AddUnitsOfWork(true);
    const int64_t money = Money(), experience = Experience();
    game->Advance(10);
    EXPECT_EQ(TimeLeft(block), "20s");
    game->Advance(19.9);
    EXPECT_TRUE(block.isSuper);
    game->Advance(0.2);
    EXPECT_FALSE(block.isSuper);
    EXPECT_FALSE(block.WasDestroyed()) << "it stays where it is";
    EXPECT_EQ(block.unitsOfWorkRequired(), 1) << "a new requirement of tunnel 1";
    EXPECT_EQ(block.unitsOfWork(), 0);
    EXPECT_EQ(block.workProgress->text, "");
    EXPECT_EQ(block.spriteRenderer->sprite, BlockSprites::Instance().GetBlock(1));
    EXPECT_EQ(TimeLeft(block), "hidden");
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(Experience(), experience);
}

TEST_F(SuperBlockTest, AnEarlierLifesEndLeavesALaterSuperLifeAlone) {
    Boot();
    Block& block = BlockOf(1, 8);
    MakeSuper(block, CurrencyType::Money);
    game->Advance(10);
    // Ended and back super at once, as Midas touch does: nothing paid for the first life.
    const int64_t money = Money();
    block.ChangeToSuperBlock();
    EXPECT_TRUE(block.isSuper);
    EXPECT_EQ(Money(), money);
    game->Advance(20.2);
    EXPECT_TRUE(block.isSuper) << "the first life's end at 30 s";
    EXPECT_EQ(TimeLeft(block), "10s");
    game->Advance(10);
    EXPECT_FALSE(block.isSuper);

    // A block that is away comes back super at its return.
    block.DestroyBlock(true, false);
    ASSERT_TRUE(block.WasDestroyed());
    block.ChangeToSuperBlock();
    EXPECT_TRUE(block.WasDestroyed());
    game->Advance(2.6);
    EXPECT_TRUE(block.isSuper);
}

// Super speed raises the time scale. A life is counted in game seconds at the scale of its start,
// so a change of scale during it moves its end; the label counts the wall clock down.
TEST_F(SuperBlockTest, ALifeFollowsTheTimeScaleWhileItsLabelFollowsTheWallClock) {
    Boot();
    struct Case {
        const char* name;
        float scaleAtStart;
        double changeAt;
        float scaleAfter;
        double labelAt;
        const char* label;
        double endsAt;
    };
    for (const Case& c : {
             Case{"all within super speed", 4, 0, 4, 20, "10s", 30},
             // 10 game seconds, then the other 20 at four a second.
             Case{"super speed starts at 10 s", 1, 10, 4, 14, "16s", 15},
             // 120 game seconds: 20 of them in the first 5 s, the other 100 at one a second.
             Case{"super speed ends at 5 s", 4, 5, 1, 60, "0s", 105},
         }) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.scaleAtStart);
        Block& block = BlockOf(1, 8);
        MakeSuper(block, CurrencyType::Money);
        game->Advance(c.changeAt);
        engine::Time::SetTimeScale(c.scaleAfter);
        game->Advance(c.labelAt - c.changeAt);
        EXPECT_EQ(TimeLeft(block), c.label);
        game->Advance(c.endsAt - 0.1 - c.labelAt);
        EXPECT_TRUE(block.isSuper);
        game->Advance(0.2);
        EXPECT_FALSE(block.isSuper);
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(SuperBlockTest, WithTheBiggerChancesSwitchAboutHalfTheReturningBlocksInViewTurnSuper) {
    Boot(540, 960, {}, {{"tunnels", "12"}, {Testing::CHANCES_ARE_BIGGER_SETTING, "true"}});
    game->Advance(1);
    const CameraSettings& camera = CameraSettings::Instance();
    int inView = 0, superInView = 0, outOfView = 0, superOutOfView = 0;
    for (int round = 0; round < 40; ++round) {
        for (const engine::Ref<Tunnel>& tunnel : Mine().tunnels) {
            if (!tunnel) continue;
            for (const engine::Ref<Block>& block : tunnel->blocks) {
                if (block) block->DestroyBlock(false, false);
            }
        }
        game->Advance(2.6);
        for (const engine::Ref<Tunnel>& tunnel : Mine().tunnels) {
            if (!tunnel) continue;
            const bool shown = camera.IsTunnelVisibleOnScreen(tunnel->GetTunnelNumber(), false);
            for (const engine::Ref<Block>& block : tunnel->blocks) {
                if (!block) continue;
                ASSERT_FALSE(block->WasDestroyed());
                (shown ? inView : outOfView) += 1;
                (shown ? superInView : superOutOfView) += block->isSuper ? 1 : 0;
            }
        }
    }
    ASSERT_GT(outOfView, 0) << "some tunnels above the view keep their blocks";
    const double share = static_cast<double>(superInView) / inView;
    EXPECT_NEAR(share, 0.5, 4 * std::sqrt(0.25 / inView)) << superInView << " of " << inView;
    EXPECT_EQ(superOutOfView, 0) << "never in a tunnel out of view";
}

}  // namespace
}  // namespace game
