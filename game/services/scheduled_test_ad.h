#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

// Offers a rewarded ad by itself a set time after the game starts (`--set showAdAfter=SECONDS`),
// so that unattended runs and screenshots can watch one before any screen offers it. It waits for
// an ad to be available and shows it once; its reward is a line in the log.
class ScheduledTestAd : public engine::Component {
public:
    static constexpr const char* SHOW_AD_AFTER_SETTING = "showAdAfter";

    // Real seconds after the start.
    float showAfterSeconds = 0;

    void Start() override;

private:
    engine::Routine ShowWhenDue();
};

}  // namespace game
