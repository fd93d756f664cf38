#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/foundation/big_integer.h"

namespace engine {
class Object;
}

namespace game {

// The level-up panel: the level about to be reached and its money reward, taken as it is or
// doubled by a rewarded ad. Either way the level is added and the panel closes. Sits on the
// object under which the panel is created.
class LevelPanel : public engine::Component {
public:
    // Opens the panel; the top bar's level button calls it.
    void ShowPanel();
    // The doubling ad was watched to its reward.
    void AdCallback();

    const BigInteger& reward() const { return _reward; }

private:
    void FillContent(engine::Object& panel);
    void Take();
    void DoubleIt();
    engine::Routine AdCallbackCo();
    // Whether this opening's reward may still be granted: once per opening, however many taps,
    // taps on both buttons or ads arrive.
    bool ClaimReward();

    BigInteger _reward;
    bool _rewardClaimed = true;
};

}  // namespace game
