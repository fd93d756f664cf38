#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

// On a grid of buttons that centres its row: screens taller than 16:9 give the mine more rows of
// tunnels, so the buttons shrink towards childMinScale, draw closer and move down by up to
// positionOffset, in proportion to how far the screen is beyond 16:9 (all of it at the tallest
// screen the mine is laid out for). Screens at 16:9 or wider keep the grid as designed.
class UpdateGridLayoutGroup : public engine::Component {
public:
    static constexpr engine::Vector2 cellSizeSubtrahend{58, 10};
    // Only down: the grid centres its row itself, however close the buttons draw.
    static constexpr float positionOffset = -30.9f;
    float childMinScale = 0.8f;

    void Start() override;
};

}  // namespace game
