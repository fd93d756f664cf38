#pragma once

#include "game/foundation/singleton.h"
#include "game/ui/tutorial_data.h"

namespace game {

// The guided first steps.
class Tutorial : public Singleton<Tutorial> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();

    // The tutorial's steps arrive with its own work; until then none is shown or hidden.
    void TryToShow(TutorialStepName /*name*/) {}
    void TryToHide(TutorialStepName /*name*/) {}
};

}  // namespace game
