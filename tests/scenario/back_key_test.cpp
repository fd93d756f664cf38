#include <SDL_events.h>
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/ui/crystals_panel.h"
#include "game/ui/level_panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/settings_panel.h"
#include "support/game_harness.h"

namespace game {
namespace {

template <class T>
T& Only() {
    auto found = engine::Runtime::FindObjectsOfType<T>();
    if (found.size() != 1) throw std::logic_error("expected one of a kind in the game scene");
    return *found.front();
}

bool Open(Panel kind) {
    return PanelManager::Instance().IsPanelVisible(kind);
}

class BackKeyTest : public ::testing::TestWithParam<SDL_Keycode> {
protected:
    void SetUp() override { game.Boot(); }

    // The key as SDL hands it over: pressed, then held long enough to repeat, then let go.
    void PressKey() {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = GetParam();
        engine::Input::HandleSdlEvent(down);
        game.Frames(1);
        down.key.repeat = 1;
        engine::Input::HandleSdlEvent(down);
        game.Frames(1);
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        engine::Input::HandleSdlEvent(up);
        game.Advance(0.5);
    }

    testing::GameHarness game;
};

TEST_P(BackKeyTest, ClosesOnlyThePanelOnTopThenNothing) {
    Only<CrystalsPanel>().ShowOrClosePanel(true);
    game.Advance(0.5);
    Only<SettingsPanel>().ShowPanel();
    game.Advance(0.5);

    PressKey();
    EXPECT_FALSE(Open(Panel::Settings));
    EXPECT_TRUE(Open(Panel::Crystals));
    PressKey();
    EXPECT_FALSE(Open(Panel::Crystals));
    // With no panel open the key does nothing, and the next panel opens as ever.
    PressKey();
    Only<SettingsPanel>().ShowPanel();
    game.Advance(0.5);
    EXPECT_TRUE(Open(Panel::Settings));
}

TEST_P(BackKeyTest, LeavesATopPanelWithoutACloseButtonToItsOwnButtons) {
    Only<CrystalsPanel>().ShowOrClosePanel(true);
    game.Advance(0.5);
    // The offline-income and power-up panels open this way: only a choice closes them.
    PanelManager::Instance().ShowPanel(
        {.container = &Only<LevelPanel>().object(), .panelType = Panel::Level, .disableCloseButton = true});
    game.Frames(1);

    PressKey();
    EXPECT_TRUE(Open(Panel::Level));
    EXPECT_TRUE(Open(Panel::Crystals));
}

INSTANTIATE_TEST_SUITE_P(EscapeAndBack, BackKeyTest, ::testing::Values(SDLK_ESCAPE, SDLK_AC_BACK));

}  // namespace
}  // namespace game
