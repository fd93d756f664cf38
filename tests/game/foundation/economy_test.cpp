#include "game/foundation/economy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/boosts/skills_rules.h"
#include "game/boosts/upgrades_rules.h"
#include "game/mine/tunnel_economy.h"
#include "game/mine/worker_statistics.h"

namespace game {
namespace {

uint64_t Fnv1a(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
    return hash;
}

// The game plays the economy built into it from assets/economy.json. A change of any number there
// changes the game for every player: it has to be meant, and this checksum is changed with it.
TEST(Economy, TheGamePlaysTheShippedFileAsItWasChecked) {
    std::ifstream file(std::string(STRATUM_TEST_FIXTURES_DIR) + "/../../assets/economy.json",
                       std::ios::binary);
    std::stringstream source;
    source << file.rdbuf();
    EXPECT_EQ(Economy::ShippedText(), source.str())
        << "the build holds another copy than assets/economy.json";
    EXPECT_EQ(Fnv1a(Economy::ShippedText()), 0x24da2d6b9ea73a0dull)
        << std::hex << Fnv1a(Economy::ShippedText());
}

// The rules read the economy in force: the shipped numbers give the prices players know, and a
// what-if changes them where it says and nowhere else.
TEST(Economy, TheRulesFollowTheEconomyInForce) {
    EXPECT_EQ(TunnelEconomy::GetMoneyPriceForStartingUnlocking(5).ToString(), "337");
    EXPECT_EQ(TunnelEconomy::GetLevelRequired(25), 45);
    EXPECT_EQ(WorkerStatistics::GetWorkerPrice(12).ToString(), "28800");
    EXPECT_EQ(SkillsRules::GetPrice(SkillType::SuperSpeed, 2).ToString(), "187");

    const Economy shipped = Economy::Current();
    Economy::Use(Economy::Parse(Economy::ShippedText(), "what-if",
                                {"tunnels.secondTunnelPrice=50", "tunnels.levelGate.1.levelsPerTunnel=4",
                                 "drills.priceGrowth.0.factor=3", "upgrades.BetterBlocks.startPrice=700",
                                 "skills.SuperSpeed.priceMultiplier=30"}));
    EXPECT_EQ(TunnelEconomy::GetMoneyPriceForStartingUnlocking(5).ToString(), "168");
    EXPECT_EQ(TunnelEconomy::GetLevelRequired(10), 10);
    EXPECT_EQ(TunnelEconomy::GetLevelRequired(25), 10 + 40 + 15);
    EXPECT_EQ(WorkerStatistics::GetWorkerPrice(3).ToString(), "225");
    UpgradeData betterBlocks(UpgradeType::BetterBlocks);
    EXPECT_EQ(UpgradesRules::GetPriceForBuyingLevel(betterBlocks).ToString(), "700");
    EXPECT_EQ(SkillsRules::GetPrice(SkillType::SuperSpeed, 1).ToString(), "90");
    EXPECT_EQ(SkillsRules::GetPrice(SkillType::Bomb, 1).ToString(), "15");
    Economy::Use(shipped);
    EXPECT_EQ(TunnelEconomy::GetMoneyPriceForStartingUnlocking(5).ToString(), "337");
    EXPECT_EQ(WorkerStatistics::GetWorkerPrice(12).ToString(), "28800");
}

TEST(Economy, AFileWithFaultsIsRefusedNamingEachOfThem) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"tunnels.secondTunnelPrice=-100"}, "'tunnels.secondTunnelPrice' is negative"},
        {{"tunnels.priceGrowth=\"fast\""}, "'tunnels.priceGrowth' is not a number"},
        {{"drills.firstPrice=true"}, "'drills.firstPrice' is not a number"},
        {{"upgrades.Experience.startPrice=3e9"},
         "'upgrades.Experience.startPrice' is too large for an amount"},
        {{"skills.Bomb.startPrice=2.5"}, "'skills.Bomb.startPrice' is not a whole number"},
        {{"drills.powerPriceFactor=1e6"}, "'drills.powerPriceFactor' is too large"},
        {{"skills.MidasTouch.waitTime=1e6"}, "'skills.MidasTouch.waitTime' is too large"},
        {{"powerUps.ExpEvent.amount=-30"}, "'powerUps.ExpEvent.amount' is negative"},
        {{"tunnels.levelGate.1.untilTunnel=5"}, "'tunnels.levelGate.1.untilTunnel' does not lie beyond"},
        {{"tunnels.boom=1"}, "there is no member 'tunnels.boom' to set"},
        {{"tunnels"}, "the change 'tunnels' is not NAME=VALUE"},
        {{"boosts.doubleIncomeHoursPerAd=13"}, "'boosts.doubleIncomeHoursPerAd' is more than"},
        {{"tunnels.secondTunnelPrice=-1", "skills.Bomb.priceMultiplier=-2"},
         "'tunnels.secondTunnelPrice' is negative; 'skills.Bomb.priceMultiplier' is negative"},
    };
    for (const auto& [changes, message] : cases) {
        SCOPED_TRACE(message);
        try {
            Economy::Parse(Economy::ShippedText(), "mine.json", changes);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("economy 'mine.json': " + message), std::string::npos)
                << e.what();
        }
    }
    // A member missing or misspelt in the file itself.
    std::string text(Economy::ShippedText());
    text.replace(text.find("\"firstPrice\""), 12, "\"firstPrise\"");
    try {
        Economy::Parse(text, "mine.json");
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(
            std::string(e.what()).find("'drills.firstPrice' is missing; unknown member 'drills.firstPrise'"),
            std::string::npos)
            << e.what();
    }
    EXPECT_THROW(Economy::Parse("[1]", "mine.json"), std::invalid_argument);
}

}  // namespace
}  // namespace game
