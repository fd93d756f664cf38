/*
 * Plays the skills panel the way a user does, on a fully booted game: taps open it and buy rows,
 * and the checks read back texts, button states and the crystals left. The fixture boots a fresh
 * harness for each test, which then sets its crystals and calls Open before it reads a row. Skills
 * start cooling down through Use and time moves through Advance, since the refresh button depends
 * on the cool-down as well as on the crystals.
 */
#include "game/ui/skills_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boosts/skill.h"
#include "game/boosts/skills.h"
#include "game/foundation/displayed_amount.h"
#include "game/persistence/player.h"
#include "game/ui/layout_element_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/skills_panel_ui.h"
#include "support/game_harness.h"
#include "support/panel_rows.h"
#include "support/ui_taps.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShownRow;
using testing::ShownRows;

class SkillsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        game->Boot();
    }
    static SkillsPanel& Panel() { return SkillsPanel::Instance(); }
    static bool IsOpen() { return PanelManager::Instance().IsPanelVisible(game::Panel::Skills); }
    static engine::Button& RefreshButton() { return *Panel().skillsPanelUI->refreshSkills; }
    static Skill& Of(SkillType type) { return *Skills::Instance().SkillOf(type); }
    void Open() {
        Tap(*Panel().bottomButton);
        game->Advance(0.6);
        ASSERT_TRUE(IsOpen());
    }
    // The tap lands on the object's centre on the screen, and the callback lets it run the game
    // frame by frame.
    void Tap(const engine::Object& object) {
        testing::Tap(testing::ScreenCentreOf(object), [this] { game->Frames(1); });
    }
    static std::string CrystalsPrice(int64_t price) {
        return DisplayedAmount::Get(BigInteger(price)) + " <sprite name=\"Crystals\">";
    }

    // Held by pointer so that a test can drop the booted game and start another one from saved
    // entries.
    std::unique_ptr<GameHarness> game;
};

TEST_F(SkillsPanelTest, TheBottomButtonOpensTheThreeSkillsUnboughtWithTheRefreshShut) {
    // Enough for each row (10, 20, 30) and for the refresh (20), so a shut refresh button cannot
    // be for want of crystals.
    Player::SetCrystals(BigInteger(1000));
    Open();
    struct Expected {
        const char* name;
        std::string price;
        const char* tooltip;
    };
    // The order matters: row i is compared with entry i here and, for its picture, with the
    // SkillType of value i.
    const Expected expected[] = {
        {"Bomb", CrystalsPrice(10), "Destroy the specified number of blocks immediately"},
        {"Midas Touch", CrystalsPrice(20), "Change the specified number of blocks to super blocks"},
        {"Super Speed", CrystalsPrice(30), "Increase speed of all your drills for a limited time"},
    };
    const std::vector<LayoutElementUI*> rows = ShownRows();
    ASSERT_EQ(rows.size(), 3u) << "the template is hidden";
    for (size_t i = 0; i < rows.size(); ++i) {
        const LayoutElementUI& row = *rows[i];
        EXPECT_EQ(row.name->text, expected[i].name);
        EXPECT_EQ(row.buyText->text, expected[i].price);
        EXPECT_EQ(row.tooltipText->text, expected[i].tooltip);
        EXPECT_EQ(row.currentValue->text, "") << "nothing to show before the first level";
        EXPECT_EQ(row.upgradeValue->text, "");
        EXPECT_TRUE(row.buy->interactable());
        for (const NamedSprite& sprite : Panel().sprites) {
            if (sprite.name == SkillTypeName(static_cast<SkillType>(i))) {
                EXPECT_EQ(row.image->sprite, sprite.sprite);
            }
        }
    }
    EXPECT_EQ(Panel().skillsPanelUI->refreshSkillsPrice->text, CrystalsPrice(20));
    EXPECT_FALSE(RefreshButton().interactable()) << "no skill bought, whatever the crystals";
}

TEST_F(SkillsPanelTest, BuyingTakesTheCrystalsShowsTheButtonAndTheNextLevelAtOnce) {
    // 45 - 10 leaves 35, and 35 - 30 leaves 5, which is below the next prices of 15 and 75, so
    // both bought rows end up shut.
    Player::SetCrystals(BigInteger(45));
    Open();
    // Looked up once and read again after the tap, so the purchase has to update this same row in
    // place.
    LayoutElementUI& bomb = ShownRow("Bomb");
    Tap(bomb.buy->object());
    EXPECT_EQ(Player::crystals(), 35);
    EXPECT_EQ(bomb.currentValue->text, "6");
    EXPECT_EQ(bomb.upgradeValue->text, "+1");
    EXPECT_EQ(bomb.buyText->text, CrystalsPrice(15));
    EXPECT_TRUE(Of(SkillType::Bomb).button->object().activeInHierarchy());

    LayoutElementUI& speed = ShownRow("Super Speed");
    Tap(speed.buy->object());
    EXPECT_EQ(Player::crystals(), 5);
    EXPECT_EQ(speed.currentValue->text, "6s");
    EXPECT_EQ(speed.upgradeValue->text, "+2s");
    EXPECT_EQ(speed.buyText->text, CrystalsPrice(75));
    EXPECT_FALSE(speed.buy->interactable()) << "75 is more than the 5 left";
    EXPECT_FALSE(bomb.buy->interactable());
    EXPECT_FALSE(Of(SkillType::MidasTouch).button->object().activeInHierarchy());
}

TEST_F(SkillsPanelTest, TheRefreshCanBePressedOnlyWhileABoughtSkillCoolsDownAndTheCrystalsAreThere) {
    Player::SetCrystals(BigInteger(60));
    Open();
    Tap(ShownRow("Bomb").buy->object());
    EXPECT_FALSE(RefreshButton().interactable()) << "50 crystals, but nothing is cooling down";
    Player::AddCrystals(BigInteger(5));
    EXPECT_FALSE(RefreshButton().interactable()) << "a change of crystals alone opens nothing";

    // The bomb used while the panel is open.
    Of(SkillType::Bomb).Use();
    game->Advance(1);
    EXPECT_TRUE(RefreshButton().interactable());
    Player::AddCrystals(BigInteger(5));
    EXPECT_TRUE(RefreshButton().interactable()) << "a crystal reward during the cool-down";

    // Two taps in one frame refresh once.
    RefreshButton().onClick.Invoke();
    RefreshButton().onClick.Invoke();
    // 60 - 10 for the bomb + 5 + 5 - 20 for one refresh = 40; a second charge would leave 20.
    EXPECT_EQ(Player::crystals(), 40);
    EXPECT_FALSE(RefreshButton().interactable());
    Player::AddCrystals(BigInteger(5));
    EXPECT_FALSE(RefreshButton().interactable()) << "and it stays shut until a skill is used again";
    game->Advance(1);
    EXPECT_TRUE(Of(SkillType::Bomb).IsReady());

    Of(SkillType::Bomb).Use();
    game->Advance(1);
    EXPECT_TRUE(RefreshButton().interactable());
    Player::SetCrystals(BigInteger(19));
    EXPECT_FALSE(RefreshButton().interactable()) << "one crystal short";
    // Exactly the price is enough, and the button follows the change without a frame in between.
    Player::SetCrystals(BigInteger(20));
    EXPECT_TRUE(RefreshButton().interactable());
    // The cool-down running out by itself shuts it too.
    game->Advance(90);
    EXPECT_TRUE(Of(SkillType::Bomb).IsReady());
    // The 20 crystals would still pay for a refresh, so only the end of the cool-down can have
    // shut it.
    EXPECT_FALSE(RefreshButton().interactable());
    EXPECT_EQ(Player::crystals(), 20);
}

TEST_F(SkillsPanelTest, ARowAtTheHighestLevelSellsNothingMore) {
    // Destroyed first on purpose: assigning directly would build the new harness while the old one
    // was still alive.
    game.reset();
    game = std::make_unique<GameHarness>(GameHarness::Entries(
        {{"savedAt", "12/23/2026 08:00:00"},
         {"skills",
          R"({"skills":[{"type":0,"level":1000,"endDateOfWaiting":"0001-01-01T00:00:00","timeLeft":0.0}]})"}}));
    game->Boot();
    PanelManager::Instance().TryToClosePanel(game::Panel::OfflineIncome);
    Player::SetCrystals(BigInteger(5));
    Open();
    LayoutElementUI& bomb = ShownRow("Bomb");
    EXPECT_EQ(bomb.buyText->text, "Max");
    // Level 1 shows 6 and each level adds 1, so level 1000 shows 6 + 999 = 1005.
    EXPECT_EQ(bomb.currentValue->text, "1005");
    // 10 to the power of 200, so that the row stays shut because of its level and not its price.
    Player::SetCrystals(BigInteger("1" + std::string(200, '0'), 10));
    EXPECT_FALSE(bomb.buy->interactable());
    // Calls the click handler without a tap, so the purchase itself has to refuse to go past level
    // 1000.
    bomb.buy->onClick.Invoke();
    EXPECT_EQ(Skills::Instance().data().skills[0].level, 1000);
    EXPECT_TRUE(ShownRow("Midas Touch").buy->interactable());
}

}  // namespace
}  // namespace game
