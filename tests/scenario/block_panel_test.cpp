#include "game/ui/block_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/image.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnel_view.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/ui/block_panel_ui.h"
#include "game/ui/panel_manager.h"
#include "support/analytics_recorder.h"
#include "support/game_harness.h"
#include "support/ui_taps.h"

namespace game {
namespace {

class BlockPanelTest : public ::testing::Test {
protected:
    void SetUp() override { game.Boot(); }

    static bool Open() { return PanelManager::Instance().IsPanelVisible(Panel::Block); }
    // The ore of every block panel on screen.
    static std::vector<std::shared_ptr<const engine::Sprite>> Shown() {
        std::vector<std::shared_ptr<const engine::Sprite>> ores;
        // One entry per live panel, so comparing with a one-element vector also fails when an old
        // panel was left beside the new one.
        for (const BlockPanelUI* ui : engine::Runtime::FindObjectsOfType<BlockPanelUI>())
            ores.push_back(ui->block->sprite);
        return ores;
    }
    static void Unlock(int tunnels) {
        for (int i = 0; i < tunnels; ++i) TunnelsManager::Instance().UnlockLastTunnel();
    }

    testing::GameHarness game;
};

TEST_F(BlockPanelTest, TheFirstTunnelOfEachNewOreShowsItAndTheNextReplacesAnOpenPanel) {
    testing::AnalyticsRecorder analytics;
    Unlock(2);  // tunnels 2 and 3
    EXPECT_FALSE(Open());
    Unlock(1);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Shown(), std::vector{engine::SpriteAtlas::Get("blocks/block_2")});
    Unlock(2);  // 5 and 6 bring nothing new
    EXPECT_EQ(Shown(), std::vector{engine::SpriteAtlas::Get("blocks/block_2")});
    Unlock(1);
    game.Frames(1);
    EXPECT_EQ(Shown(), std::vector{engine::SpriteAtlas::Get("blocks/block_3")}) << "one panel, the new ore";
    const auto& events = analytics.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Block panel was shown"), 2);
}

TEST_F(BlockPanelTest, PastTheLastLookNoTunnelShowsANewOre) {
    testing::AnalyticsRecorder analytics;
    auto shown = [&] {
        const auto& events = analytics.events();
        return std::count(events.begin(), events.end(), "Block panel was shown");
    };
    // Seven shows are the ones at tunnels 4, 7, 10, 13, 16, 19 and 22; tunnel 1 brings none.
    Unlock(21);  // up to tunnel 22, the first of the eighth and last look
    EXPECT_EQ(shown(), 7);
    EXPECT_EQ(Shown(), std::vector{engine::SpriteAtlas::Get("blocks/block_8")});
    Unlock(6);  // 25 and 28 start deeper ores that look the same
    EXPECT_EQ(shown(), 7);
}

TEST_F(BlockPanelTest, AnyTapClosesItAndReachesNothingBelow) {
    Player::SetLevel(10);
    Player::SetMoney(BigInteger(1000));
    Unlock(3);
    ASSERT_TRUE(Open());
    game.Advance(0.5);
    // Where tunnel 5's buy button lies under the panel's backdrop.
    engine::Object* buy =
        TunnelsManager::Instance().tunnels[4]->view->lockedContainer->Find("Buy with money");
    ASSERT_NE(buy, nullptr);
    testing::Tap(testing::ScreenCentreOf(*buy), [this] { game.Frames(1); });
    EXPECT_FALSE(Open());
    EXPECT_EQ(Player::money(), BigInteger(1000));
    EXPECT_EQ(Player::tunnelsData().tunnels[4].state, TunnelState::LockedOrTooLowLevel);
}

}  // namespace
}  // namespace game
