/*
 * Plays the upgrades panel through a booted game, from the bottom button that opens it to the
 * purchases, tabs and tooltips inside. A test calls Boot with an empty or stored save, opens the
 * panel, then clicks widgets and compares the rows' texts with the player's wallet and the levels
 * kept by Upgrades. Prices grow with the level, so the expected amounts in a test build on the
 * purchases before them.
 */
#include "game/ui/upgrades_panel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boosts/upgrades.h"
#include "game/foundation/displayed_amount.h"
#include "game/mine/camera_settings.h"
#include "game/persistence/player.h"
#include "game/ui/bottom_panel_background_ui.h"
#include "game/ui/layout_element_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/upgrades_panel_ui.h"
#include "support/game_harness.h"
#include "support/panel_rows.h"
#include "support/ui_taps.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShownRow;
using testing::ShownRows;

// The harness sits behind a pointer because a test picks the stored entries before the engine
// starts, so Boot must come before the other helpers that use the game.
class UpgradesPanelTest : public ::testing::Test {
protected:
    void Boot(const engine::MemoryPreferences::Table& stored = {}) {
        // Call this once per test. On a second call the new harness would be built before the old
        // one is destroyed, and the old destructor would reset the engine under it.
        game = std::make_unique<GameHarness>(stored);
        game->Boot();
        // A stored game greets the player with the offline-income panel; these tests look behind it.
        PanelManager::Instance().TryToClosePanel(game::Panel::OfflineIncome);
    }
    static UpgradesPanel& Panel() { return UpgradesPanel::Instance(); }
    static PanelManager& Manager() { return PanelManager::Instance(); }
    static bool IsOpen() { return Manager().IsPanelVisible(game::Panel::Upgrades); }
    // Opens the panel with its bottom button and lets it slide into place.
    void Open() {
        Tap(*Panel().bottomButton);
        // 0.6 s is 36 frames, enough for the slide to end, so that later taps land on the widgets'
        // final places.
        game->Advance(0.6);
        ASSERT_TRUE(IsOpen());
    }
    void Tap(const engine::Object& object) {
        testing::Tap(testing::ScreenCentreOf(object), [this] { game->Frames(1); });
    }
    // The number is written by the game's own formatter, so the price checks cover the amount and
    // the currency, not the notation.
    static std::string MoneyPrice(int64_t price) {
        return DisplayedAmount::Get(BigInteger(price)) + " <sprite name=\"Money\">";
    }
    static std::string CrystalsPrice(int64_t price) {
        return DisplayedAmount::Get(BigInteger(price)) + " <sprite name=\"Crystals\">";
    }

    std::unique_ptr<GameHarness> game;
};

TEST_F(UpgradesPanelTest, ANewGameListsTheSixUpgradesEachUnderItsOwnNameAndPicture) {
    Boot();
    Open();
    struct Expected {
        const char* name;
        const char* value;
        const char* gain;
        std::string price;
        const char* tooltip;
    };
    // Rows are compared by position, so this table must keep the order in which the game lists its
    // upgrades.
    const Expected expected[] = {
        {"Players Power Of Destroying Blocks", "1", "+0.5", MoneyPrice(300),
         "Increase the power of the player swap"},
        {"Chances For Super Block", "x1", "+1", CrystalsPrice(8), "Increase chances for super block appear"},
        {"Experience", "x1", "+0.1", MoneyPrice(200), "Increase the experience gained for destroying blocks"},
        {"Better Blocks", "x1", "+0.2", MoneyPrice(600), "Increase chances for better block appear"},
        {"Reward For Destroying Super Block", "x1", "+0.1", CrystalsPrice(14),
         "Increase reward for destroying super blocks"},
        {"Time Of Showing Super Block", "x1", "+0.1", CrystalsPrice(16),
         "Super blocks appear for longer time"},
    };
    const std::vector<LayoutElementUI*> rows = ShownRows();
    // Asserted before the loop, which uses the row's index to reach into the six expected entries.
    ASSERT_EQ(rows.size(), 6u) << "the template is hidden";
    // The set keeps distinct pointers, so two rows sharing a picture would leave fewer than six.
    std::set<const engine::Sprite*> pictures;
    for (size_t i = 0; i < rows.size(); ++i) {
        const LayoutElementUI& row = *rows[i];
        const Expected& e = expected[i];
        EXPECT_EQ(row.object().name(), e.name);
        EXPECT_EQ(row.name->text, e.name);
        EXPECT_EQ(row.currentValue->text, e.value) << e.name;
        EXPECT_EQ(row.upgradeValue->text, e.gain) << e.name;
        EXPECT_EQ(row.buyText->text, e.price) << e.name;
        EXPECT_EQ(row.tooltipText->text, e.tooltip) << e.name;
        EXPECT_FALSE(row.buy->interactable()) << "nothing is affordable with an empty wallet: " << e.name;
        ASSERT_TRUE(row.image->sprite);
        pictures.insert(row.image->sprite.get());
        // The picture is the one named as the type.
        const UpgradeType type = Upgrades::Instance().data().upgrades[i].type;
        for (const NamedSprite& sprite : Panel().sprites) {
            if (sprite.name == UpgradeTypeName(type)) {
                EXPECT_EQ(row.image->sprite, sprite.sprite) << e.name;
            }
        }
    }
    EXPECT_EQ(pictures.size(), 6u);
}

TEST_F(UpgradesPanelTest, BuyingTakesThePriceInItsCurrencyAndTheRowShowsTheNextLevelAtOnce) {
    Boot();
    // The wallet covers one level of power and not two: 700 - 300 = 400, short of the next price
    // of 510.
    Player::SetMoney(BigInteger(700));
    Player::SetCrystals(BigInteger(20));
    Open();
    LayoutElementUI& power = ShownRow("Players Power Of Destroying Blocks");
    ASSERT_TRUE(power.buy->interactable());
    Tap(power.buy->object());
    EXPECT_EQ(Player::money(), 400);
    EXPECT_EQ(Player::crystals(), 20);
    EXPECT_EQ(Upgrades::Instance().data().upgrades[0].level, 1);
    EXPECT_EQ(power.currentValue->text, "1.5");
    EXPECT_EQ(power.buyText->text, MoneyPrice(510));
    EXPECT_FALSE(power.buy->interactable()) << "510 is more than the 400 left";

    LayoutElementUI& chances = ShownRow("Chances For Super Block");
    // The purchase leaves 20 - 8 = 12 crystals, exactly the next price, and the button stays on: a
    // price equal to the wallet is affordable.
    Tap(chances.buy->object());
    EXPECT_EQ(Player::money(), 400) << "a crystal price takes no money";
    EXPECT_EQ(Player::crystals(), 12);
    EXPECT_EQ(chances.currentValue->text, "x2");
    EXPECT_EQ(chances.buyText->text, CrystalsPrice(12));
    EXPECT_TRUE(chances.buy->interactable());

    // The buttons follow the wallet without the panel doing anything.
    Player::AddMoney(BigInteger(110));
    // 400 + 110 = 510 meets the price exactly, while one crystal less, 11 against 12, falls short.
    EXPECT_TRUE(power.buy->interactable());
    Player::SubtractCrystals(BigInteger(1));
    EXPECT_FALSE(chances.buy->interactable());

    // Closed and opened again, the rows are built from the levels bought.
    Tap(Manager().GetCloseButton(game::Panel::Upgrades).object());
    EXPECT_FALSE(IsOpen());
    Open();
    EXPECT_EQ(ShownRow("Players Power Of Destroying Blocks").buyText->text, MoneyPrice(510));
    EXPECT_EQ(ShownRow("Chances For Super Block").currentValue->text, "x2");
}

TEST_F(UpgradesPanelTest, TwoTapsInOneFrameBuyOneLevel) {
    Boot();
    Player::SetMoney(BigInteger(10000));
    Open();
    engine::Button& buy = *ShownRow("Experience").buy;
    // Invoke runs the click handlers directly, so both calls fall in the same frame and the second
    // must buy nothing: 10000 - 200 = 9800.
    buy.onClick.Invoke();
    buy.onClick.Invoke();
    EXPECT_EQ(Upgrades::Instance().data().upgrades[2].level, 1);
    EXPECT_EQ(Player::money(), 9800);
    game->Frames(1);
    buy.onClick.Invoke();  // the next frame's tap is a purchase of its own
    EXPECT_EQ(Upgrades::Instance().data().upgrades[2].level, 2);
    EXPECT_EQ(Player::money(), 9400);

    // Two fingers on the button, down together and lifted together.
    game->Frames(1);
    const engine::Vector2 centre = testing::ScreenCentreOf(buy.object());
    engine::Input::PressPointer(1, centre);
    engine::Input::PressPointer(2, centre);
    game->Frames(1);
    engine::Input::ReleasePointer(1, centre);
    engine::Input::ReleasePointer(2, centre);
    game->Frames(1);
    // The two lifted fingers bought a single level at 800, so 9400 falls to 8600.
    EXPECT_EQ(Upgrades::Instance().data().upgrades[2].level, 3);
    EXPECT_EQ(Player::money(), 8600);
}

TEST_F(UpgradesPanelTest, TheMainScreenMakesWayForTheOpenPanelAndComesBackWhenItCloses) {
    Boot();
    CameraSettings& camera = CameraSettings::Instance();
    engine::Object& bottomButton = *Panel().bottomButton;
    // Open is not used here, since its 0.6 s would run past the moment when the bottom button is
    // still visible.
    Tap(bottomButton);
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(camera.moveUp->object().activeSelf());
    EXPECT_FALSE(camera.moveDown->object().activeSelf());
    EXPECT_TRUE(bottomButton.activeSelf()) << "the buttons go 0.1 s after the panel opened";
    game->Advance(0.2);
    EXPECT_FALSE(bottomButton.activeSelf());

    // The panel's own tab on the frame closes it.
    const PanelContainer* record = nullptr;
    // The tabs belong to the panel's background object, which is reached through the manager's
    // record of this panel.
    for (const PanelContainer& r : Manager().instantiatedPanels())
        if (r.type == game::Panel::Upgrades) record = &r;
    Tap(record->panelObjectsContainer.panelBackground->GetComponent<BottomPanelBackgroundUI>()
            ->upgrades->object());
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(bottomButton.activeSelf());
    EXPECT_TRUE(camera.moveUp->object().activeSelf());
    EXPECT_TRUE(ShownRows().empty());
    Tap(bottomButton);
    EXPECT_TRUE(IsOpen()) << "and it opens the panel again";
}

TEST_F(UpgradesPanelTest, TheSkillsTabSwitchesToTheSkillsPanel) {
    Boot();
    Open();
    const PanelContainer* record = nullptr;
    for (const PanelContainer& r : Manager().instantiatedPanels())
        if (r.type == game::Panel::Upgrades) record = &r;
    Tap(record->panelObjectsContainer.panelBackground->GetComponent<BottomPanelBackgroundUI>()
            ->skills->object());
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(Manager().IsPanelVisible(game::Panel::Skills));
    EXPECT_EQ(ShownRows().size(), 3u) << "the skills' rows in place of the upgrades'";
}

TEST_F(UpgradesPanelTest, TheInfoButtonOpensItsRowsTooltip) {
    Boot();
    Open();
    LayoutElementUI& better = ShownRow("Better Blocks");
    Tap(better.tooltipButton->object());
    // Comparing each row's address with the tapped one checks both sides: its tooltip is shown and
    // those of the other rows stay hidden.
    for (LayoutElementUI* row : ShownRows())
        EXPECT_EQ(row->tooltip->activeSelf(), row == &better) << row->object().name();
}

TEST_F(UpgradesPanelTest, ARowAtTheHighestLevelSellsNothingMore) {
    // The save is dated 08:00 and the harness clock starts at 09:00 on the same day, so the player
    // was away for an hour. The stored list holds a single upgrade, type 1, which is why the level
    // is read at index 0 below, although this row comes second in a new game.
    Boot(GameHarness::Entries(
        {{"savedAt", "12/23/2026 08:00:00"}, {"upgrades", R"({"upgrades":[{"type":1,"level":1000}]})"}}));
    Player::SetCrystals(BigInteger(5));
    Open();
    LayoutElementUI& chances = ShownRow("Chances For Super Block");
    EXPECT_EQ(chances.buyText->text, "Max");
    // The multiplier starts at x1 and gains 1 a level, so level 1000 reads x1001.
    EXPECT_EQ(chances.currentValue->text, "x1001");
    // With 10^200 crystals in the wallet, the price cannot be what keeps the button off.
    Player::SetCrystals(BigInteger("1" + std::string(200, '0'), 10));
    EXPECT_FALSE(chances.buy->interactable());
    // Raising the click directly, past the disabled button, checks that the purchase itself
    // refuses another level.
    chances.buy->onClick.Invoke();
    EXPECT_EQ(Upgrades::Instance().data().upgrades[0].level, 1000);
}

// This is a plain TEST without the fixture, as the lookup is a static call that runs without a
// booted game.
TEST(UpgradesPanelTooltips, ATypeOutsideTheTableIsAnError) {
    try {
        (void)UpgradesPanel::GetTooltipMessage(static_cast<UpgradeType>(6));
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Unknown upgrade type");
    }
}

}  // namespace
}  // namespace game
