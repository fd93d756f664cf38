#include "game/persistence/wallet.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace game {
namespace {

// The wallet needs no game scene: an object only owns the listener.
class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        owner = engine::Object::Create("owner");
        told.clear();
        wallet.changed.Subscribe(WalletListener::Of(&Hear, owner->Token()));
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static void Hear(WalletAmount amount, const BigInteger& value) { told.emplace_back(amount, value); }

    static inline std::vector<std::pair<WalletAmount, BigInteger>> told;
    engine::Object* owner = nullptr;
    Wallet wallet;
};

TEST_F(WalletTest, EveryChangeIsToldOnceWithItsNewAmount) {
    wallet.Add(CurrencyType::Money, 100);
    wallet.Spend(CurrencyType::Money, 30);
    wallet.Add(CurrencyType::Crystals, 5);
    wallet.Spend(CurrencyType::Crystals, 2);
    wallet.SetExperience(40);
    wallet.SetLevel(3);
    wallet.SetFractionalPartOfExperience(0.5f);
    const std::vector<std::pair<WalletAmount, BigInteger>> expected = {
        {WalletAmount::Money, 100},  {WalletAmount::Money, 70},      {WalletAmount::Crystals, 5},
        {WalletAmount::Crystals, 3}, {WalletAmount::Experience, 40}, {WalletAmount::Level, 3}};
    EXPECT_EQ(told, expected) << "the carried fraction goes with the next experience";
    EXPECT_EQ(wallet.moneySpent(), 30);
    EXPECT_EQ(wallet.crystalsSpent(), 2);
}

TEST_F(WalletTest, RestoringWhatWasStoredTellsNobody) {
    wallet.Restore(BigInteger(9), BigInteger(4), BigInteger(45), 0.25f, 2);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(wallet.money(), 9);
    EXPECT_EQ(wallet.crystals(), 4);
    EXPECT_EQ(wallet.experience(), 45);
    EXPECT_EQ(wallet.fractionalPartOfExperience(), 0.25f);
    EXPECT_EQ(wallet.level(), 2);
}

}  // namespace
}  // namespace game
