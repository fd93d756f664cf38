/*
 * Start launches a routine that checks once a frame whether the delay is over and an ad is there.
 */
#include "game/services/scheduled_test_ad.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/services/ads.h"

namespace game {

void ScheduledTestAd::Start() {
    StartRoutine(ShowWhenDue());
}

engine::Routine ScheduledTestAd::ShowWhenDue() {
    float waited = 0;
    // Ads is not asked until the delay has passed, and unscaled time keeps the delay running while
    // the game's clock is stopped.
    while (waited < showAfterSeconds || !Ads::Instance().IsAdAvailable()) {
        co_await engine::NextFrame();
        waited += engine::Time::unscaledDeltaTime();
    }
    engine::Log::Info("Test ad: showing a rewarded ad.");
    Ads::Instance().ShowAd([] { engine::Log::Info("Test ad: the reward was granted."); }, true);
}

}  // namespace game
