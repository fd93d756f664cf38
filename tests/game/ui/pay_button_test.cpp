/*
 * Checks that a PayButton enables itself when the wallet covers its price and follows later
 * changes of the wallet unasked. The harness boots a game so that Player has a wallet. Each test
 * makes its buttons through one helper and then changes money or crystals through Player, reading
 * the buttons directly afterwards without a frame.
 */
#include "game/ui/pay_button.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "game/persistence/player.h"
#include "support/game_harness.h"

namespace game {
namespace {

class PayButtonTest : public ::testing::Test {
protected:
    void SetUp() override { game.Boot(); }

    // Each call makes its own canvas, so destroying one button's parent leaves other buttons
    // alone.
    PayButton* MakeButton(CurrencyType type, const BigInteger& price) {
        engine::Canvas* canvas = engine::Ui::CreateCanvas("Panel");
        engine::Button* button =
            engine::Ui::CreateButton(&canvas->object(), "Buy", "ui/button_buy", {360, 96});
        auto* pay = button->object().AddComponent<PayButton>();
        pay->SetTypeAndPrice(type, price);
        return pay;
    }

    testing::GameHarness game;
};

TEST_F(PayButtonTest, APriceTheWalletCoversEnablesTheButtonAndSpendingElsewhereDisablesIt) {
    Player::SetMoney(100);
    // A price equal to the wallet counts as covered. The wallet goes 100, 101, 51: at 100 only the
    // first button is on, at 101 both are, at 51 neither is.
    PayButton* exact = MakeButton(CurrencyType::Money, 100);
    PayButton* dearer = MakeButton(CurrencyType::Money, 101);
    EXPECT_TRUE(exact->button->interactable());
    EXPECT_FALSE(dearer->button->interactable());
    Player::AddMoney(1);
    EXPECT_TRUE(dearer->button->interactable());
    Player::SubtractMoney(50);
    EXPECT_FALSE(exact->button->interactable());
    EXPECT_FALSE(dearer->button->interactable());
}

TEST_F(PayButtonTest, ARepricedButtonFollowsItsNewCurrencyOnly) {
    Player::SetMoney(10);
    PayButton* pay = MakeButton(CurrencyType::Money, 5);
    pay->SetTypeAndPrice(CurrencyType::Crystals, 3);
    EXPECT_FALSE(pay->button->interactable());
    Player::SetCrystals(3);
    EXPECT_TRUE(pay->button->interactable());
    Player::SetCrystals(2);
    Player::SetMoney(1000);
    EXPECT_FALSE(pay->button->interactable()) << "money no longer matters";
    pay->SetTypeAndPrice(CurrencyType::Crystals, 2);
    // Setting the same price twice must leave the button working; two crystals cover a price of
    // two.
    pay->SetTypeAndPrice(CurrencyType::Crystals, 2);
    EXPECT_TRUE(pay->button->interactable());
}

TEST_F(PayButtonTest, ADestroyedButtonIgnoresLaterChanges) {
    PayButton* pay = MakeButton(CurrencyType::Money, 5);
    engine::Object* panel = pay->object().parent();
    engine::Object::Destroy(panel);
    game.Frames(1);  // freed
    // A call that reached the freed button would read freed memory (the sanitizer build sees it).
    Player::SetMoney(1000);
    Player::SetMoney(0);
    EXPECT_EQ(game.log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
