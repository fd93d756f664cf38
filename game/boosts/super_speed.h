#pragma once

#include "engine/core/component.h"

namespace game {

// The skill that runs the workers and the return of blocks four times faster.
class SuperSpeed : public engine::Component {
public:
    // The last step of Skills.OnStart, once every skill record is bound.
    void OnStart();
};

}  // namespace game
