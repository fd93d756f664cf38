#include "game/mine/tunnel_simulation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core_loop_fixture.h"
#include "game/mine/camera_settings.h"
#include "game/mine/tunnel.h"
#include "support/event_recorder.h"

namespace game {
namespace {

using TunnelSimulationTest = testing::CoreLoopTest;

// Sixteen open tunnels on a 16:9 screen, a drill hired in tunnel 1 and the view taken to the
// bottom: tunnel 1 lies above the widened band (9 − 1 − 4 = 4 is its top).
class SimulatedFirstTunnel : public TunnelSimulationTest {
protected:
    void SetUp() override {
        Boot(540, 960, {}, {{"tunnels", "16"}});
        game->Frames(20);
        Move(true);
        TunnelOf(1).EmployWorker(BigInteger(0));
        Move(false);
    }
    void Move(bool up) {
        CameraSettings& camera = CameraSettings::Instance();
        while (up ? camera.tunnelOnTop > 1 : camera.moveDown->interactable()) {
            camera.Move(up);
            game->Frames(1);
        }
    }
};

TEST_F(SimulatedFirstTunnel, ATunnelOutOfViewPaysItsRateOnceAGameSecond) {
    ASSERT_EQ(TunnelOf(1).object().ChildCount(), 0u) << "stripped";
    const TunnelSimulation& simulation = *TunnelOf(1).simulation();
    EXPECT_TRUE(simulation.work);
    EXPECT_EQ(Mine().GetRecord(1)->incomeOfMoneyPerSecond.ToString(), "0.3076");

    const int64_t money = Money();
    game->Advance(1000);
    // 0.3076 a tick: 307 whole coins over a thousand ticks, the rest still unpaid.
    EXPECT_NEAR(static_cast<double>(Money() - money), 307.6, 1.0);
    // The level bar fills from the same payments, up to its threshold.
    EXPECT_EQ(Experience(), 50);
}

TEST_F(TunnelSimulationTest, TunnelsOutOfViewPayTheirRatesAtAnyFrameRate) {
    for (const int framesPerSecond : {10, 30, 60}) {
        Boot(540, 960, {}, {{"tunnels", "16"}});
        game->Frames(20);
        for (int number = 1; number <= 3; ++number) TunnelOf(number).EmployWorker(BigInteger(0));
        CameraSettings& camera = CameraSettings::Instance();
        while (camera.moveDown->interactable()) {
            camera.Move(false);
            game->Frames(1);
        }
        double rates = 0;
        for (int number = 1; number <= 3; ++number) {
            ASSERT_EQ(TunnelOf(number).object().ChildCount(), 0u) << "tunnel " << number << " in view";
            rates += std::stod(Mine().GetRecord(number)->incomeOfMoneyPerSecond.ToString());
        }
        // Frames as a device runs them: their lengths wander about the rate's, by half a frame.
        std::minstd_rand lengths(static_cast<unsigned>(framesPerSecond));
        std::uniform_real_distribution<double> share(0.5, 1.5);
        const int64_t money = Money();
        for (double elapsed = 0; elapsed < 600;) {
            const double seconds = share(lengths) / framesPerSecond;
            game->Frame(seconds);
            elapsed += seconds;
        }
        // Each tunnel keeps less than a coin unpaid, and the last second may or may not have ticked.
        EXPECT_NEAR(static_cast<double>(Money() - money), rates * 600, 2.0)
            << framesPerSecond << " frames a second";
    }
}

TEST_F(TunnelSimulationTest, TunnelsOutOfViewThatPayInOneFramePayTheirSumWithinThatFrame) {
    // Twenty-four open tunnels, the first twelve with drills: built at once from the store, the
    // twelve above the widened band start their payments together and tick in the same frames.
    // The tunnels in view have no drill, so only the simulations pay.
    std::string records;
    for (int i = 0; i < 24; ++i) {
        records += std::string(R"({"state":0,"unlockingStartedAt":"2026-03-01T10:00:00Z","worker":)") +
                   (i < 12 ? R"({"powerLevel":3,"speedLevel":2})" : "null") + "},";
    }
    records += R"({"state":2,"unlockingStartedAt":"0001-01-01T00:00:00","worker":null})";
    Boot(540, 960,
         {{"savedAt", "12/23/2026 08:00:00"},
          {"tunnels", R"({"tunnels":[)" + records + "]}"},
          {"level", "40"}});
    std::vector<Decimal> rates;
    for (int number = 1; number <= 12; ++number) {
        ASSERT_TRUE(TunnelOf(number).simulation()->work) << "tunnel " << number << " in view";
        rates.push_back(Mine().GetRecord(number)->incomeOfMoneyPerSecond);
    }
    // What the tunnels have paid after `ticks` payments each: every one keeps its own fraction.
    auto paidAfter = [&rates](int ticks) {
        BigInteger paid;
        for (const Decimal& rate : rates) {
            Decimal earned;
            for (int i = 0; i < ticks; ++i) earned = earned + rate;
            paid = paid + BigInteger::ConvertFromDecimal(earned.Truncate());
        }
        return paid;
    };
    const BigInteger atBoot = Player::money() - paidAfter(1);
    const auto* changes = testing::EventRecorder::ListenToWallet(WalletAmount::Money);
    for (int second = 1; second <= 10; ++second) {
        game->Frames(59);
        EXPECT_EQ(Player::money() - atBoot, paidAfter(second)) << "paid early, at second " << second;
        game->Frames(1);
        EXPECT_EQ(Player::money() - atBoot, paidAfter(second + 1))
            << "not paid in its frame, second " << second;
    }
    EXPECT_EQ(changes->heard, 10) << "one change of the wallet for each frame that paid";
}

TEST_F(SimulatedFirstTunnel, ARatePastTheDecimalRangeIsPaidWhole) {
    // What a drill hundreds of tunnels deep earns: 10^76 coins a second, far past a decimal.
    TunnelData& record = *Mine().GetRecord(1);
    record.SetIncomePerSecond({BigInteger("1" + std::string(80, '0'), 10), BigInteger(0)});
    const BigInteger money = Player::money();
    game->Advance(10);
    const BigInteger paid = Player::money() - money;
    EXPECT_GE(paid, BigInteger("9" + std::string(76, '0'), 10));
    EXPECT_LE(paid, BigInteger("11" + std::string(76, '0'), 10));
}

TEST_F(SimulatedFirstTunnel, ATunnelComingBackIsRebuiltWithItsDrillAheadAndTheCoveredBlocksAway) {
    const Tunnel* stripped = &TunnelOf(1);
    game->Advance(10);
    Move(true);
    Tunnel& rebuilt = TunnelOf(1);
    EXPECT_NE(&rebuilt, stripped);
    ASSERT_EQ(rebuilt.blocks.size(), 8u);
    EXPECT_TRUE(Shown("Tunnel 1/Unlocked/Worker"));
    const int step = DrillOf(1).step();
    EXPECT_GE(step, 1);
    EXPECT_LE(step, 9);
    // With the blocks it covers away, the drill may already be walking on from where it landed.
    const int landed = DrillOf(1).isMoving() ? step - 1 : step;
    if (landed > 1) {
        EXPECT_TRUE(BlockOf(1, landed - 1).WasDestroyed());
        if (landed < 9) {
            EXPECT_TRUE(BlockOf(1, landed).WasDestroyed());
        }
    }
    // Only the drill pays now: the old payments died with the old object.
    const int64_t money = Money();
    game->Advance(52);
    EXPECT_NEAR(static_cast<double>(Money() - money), 16, 3);
}

}  // namespace
}  // namespace game
