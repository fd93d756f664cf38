#pragma once

#include "game/foundation/notification.h"
#include "game/persistence/tutorial_data.h"

namespace game {

// The tutorial's steps that play has just done, told by the rules that do them (the mine's
// purchases and hires) and heard by the tutorial, which hides the step if it is showing.
struct TutorialSteps {
    static inline Notification<TutorialStepName> done;
};

}  // namespace game
