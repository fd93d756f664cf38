#pragma once

#include "game/foundation/singleton.h"

namespace game {

// Money, crystals, profit rate, level and experience at the top of the screen.
class TopBar : public Singleton<TopBar> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();

    // The top bar's widgets arrive with its own work; until then these change nothing.
    void UpdateMoney() {}
    void UpdateCrystals() {}
    void UpdateLevel() {}
    void UpdateExperience(float /*progress*/) {}
    void ShowLevelButton() {}
    void HideLevelButton() {}
};

}  // namespace game
