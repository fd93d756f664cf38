#pragma once

#include "engine/core/ref.h"
#include "game/foundation/panel.h"

namespace game {

// What the game's rules ask of the panels on screen, through the panel manager that has taken
// the questions. Until one has, and once it is gone, no panel is open and there is nothing to
// close or refresh, as with a panel manager that never opened one.
class PanelsOnScreen {
public:
    virtual bool IsPanelVisible(Panel panelType) const = 0;
    virtual void TryToClosePanel(Panel panelType) = 0;
    virtual void TryToRefreshPanel(Panel panelType) = 0;

    static bool IsVisible(Panel panelType);
    static void Close(Panel panelType);
    static void Refresh(Panel panelType);

protected:
    ~PanelsOnScreen() = default;
    // `screen` answers from now on, while `life` says it is alive.
    static void TakeQuestions(PanelsOnScreen& screen, engine::LifeToken life);
};

}  // namespace game
