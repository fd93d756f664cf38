#include "game/foundation/panels_on_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace game {
namespace {

// A screen with one panel open, which records what it was asked to close and refresh.
class OneOpenPanel : public engine::Component, public PanelsOnScreen {
public:
    Panel open = Panel::Crystals;
    std::vector<Panel> closed, refreshed;

    bool IsPanelVisible(Panel panelType) const override { return panelType == open; }
    void TryToClosePanel(Panel panelType) override { closed.push_back(panelType); }
    void TryToRefreshPanel(Panel panelType) override { refreshed.push_back(panelType); }
    void Answer() { TakeQuestions(*this, Token()); }
};

class PanelsOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
};

// The rules may ask before the panel manager wakes and after the scene that held it is gone: no
// panel is open then, and nothing is closed or refreshed.
TEST_F(PanelsOnScreenTest, TheScreenThatTookTheQuestionsAnswersThemUntilItIsDestroyed) {
    auto* screen = engine::Object::Create("Screen")->AddComponent<OneOpenPanel>();
    EXPECT_FALSE(PanelsOnScreen::IsVisible(Panel::Crystals)) << "not answering yet";
    screen->Answer();
    EXPECT_TRUE(PanelsOnScreen::IsVisible(Panel::Crystals));
    EXPECT_FALSE(PanelsOnScreen::IsVisible(Panel::PowerUp));
    PanelsOnScreen::Close(Panel::OfflineIncome);
    PanelsOnScreen::Refresh(Panel::Crystals);
    EXPECT_EQ(screen->closed, std::vector<Panel>{Panel::OfflineIncome});
    EXPECT_EQ(screen->refreshed, std::vector<Panel>{Panel::Crystals});

    engine::Object::Destroy(&screen->object());
    EXPECT_FALSE(PanelsOnScreen::IsVisible(Panel::Crystals)) << "a destroyed screen is never asked";
    PanelsOnScreen::Close(Panel::Crystals);
    PanelsOnScreen::Refresh(Panel::Crystals);
}

}  // namespace
}  // namespace game
