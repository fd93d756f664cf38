#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/boosts/power_up_rules.h"
#include "game/foundation/date_time.h"
#include "game/persistence/power_ups_data.h"

namespace engine {
struct Sprite;
}

namespace game {

// One kind of power-up with its values, set in the scene: how strongly it multiplies its part of
// the game, and for how many seconds (or, for super blocks, how many blocks) taking it gives,
// plainly or after a rewarded ad. A timed kind is on while its end date lies ahead.
class PowerUp : public engine::Component {
public:
    static constexpr std::string_view multiplierString = PowerUpRules::multiplierString;

    int32_t multiplier = 1;
    // Seconds of the run, or for super blocks a number of blocks.
    float amount = 0;
    float amountAfterWatchingAd = 0;
    PowerUpType type = PowerUpType::MoreMoney;
    // The default (never) until the kind first runs.
    DateTime endDate;
    // May hold multiplierString, which stands for the multiplier.
    std::string description;
    // The kind's picture, beside its name on the bar of a running power-up.
    std::shared_ptr<const engine::Sprite> picture;

    // "More Money".
    std::string GetName() const;
    std::string GetDescription() const;
    // What taking gives, as its button says it: "30s", or "3" blocks.
    std::string GetTakeText(bool more) const;
    // Starts the run: `more` after a rewarded ad.
    virtual void Take(bool more);
    bool IsOn() const;
    int32_t GetMultiplier() const;

    // Runs the kind for `seconds` from now, shown on the bar: a take, or a run resumed after a restart.
    void Run(double seconds);
    // A run's end may never lie further ahead than its length from now, so a clock set back does
    // not lengthen it.
    void KeepEndWithinRun();

    void Start() override;
    void OnDestroy() override;

protected:
    float GetAmount(bool more) const { return more ? amountAfterWatchingAd : amount; }

private:
    // A running kind keeps its seconds left, to run them again at the next start.
    void OnApplicationPauseOrQuit();

    double _runSeconds = 0;
};

}  // namespace game
