#pragma once

#include "game/foundation/singleton.h"

namespace game {

// The parent of the coins and crystals that fly to the top bar. Its space is the one the flight's
// ends and the map from mine points are laid out in: 1080 units wide up to a 16:9 screen and 1920
// units tall on taller ones, centred on the screen.
class UIAnimationsContainer : public Singleton<UIAnimationsContainer> {
public:
    // Units of the screen canvas per unit of this space on the current screen.
    static float FrameScale();

    void Awake() override;
    void Update() override;

private:
    void Fit();
};

}  // namespace game
